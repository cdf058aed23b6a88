/*
 * Seeds the calibration counts and the check registers, then hooks writes across the maintenance
 * range. Each written word in that range goes, in address order, to Drive, which either returns a
 * refusal code or sets the shared OutputTests to what the outputs now do. The release command
 * clears every forced output unless releaseRefused holds.
 */
#include "maintenance_registers.h"

#include <span>

#include "block_values.h"
#include "link/blocks/maintenance_block.h"

namespace qv::sim {
namespace {

constexpr std::uint16_t kFirst = AoAdjustCounts::ADJUSTMENT_4MA.address;
// The end is one word past the release command, so the hook covers it. Addresses count two per
// word.
constexpr std::uint16_t kEnd = ReleaseCommand.address + 2;

// For example 0xFFEC reads as -20, the lowest AO check taken.
std::int16_t Signed(std::uint16_t word) { return static_cast<std::int16_t>(word); }

double CountToMa(std::uint16_t count) { return count / OutputTests::kCountsPerMa; }

// What the word just written at `address` makes the outputs do; a refusal code for a value the
// converter does not take.
std::optional<std::uint8_t> Drive(Converter& c, OutputTests& out, std::uint16_t address, std::uint16_t word)
{
    namespace T = MaintenanceTestBlock;
    const std::int16_t value = Signed(word);
    const auto count = [&c](const Field& field) { return c.Word(Space::Holding, field.address); };
    if (address == AoAdjustCounts::ADJUSTMENT_4MA.address || address == AoAdjustCounts::ADJUSTMENT_20MA.address) {
        out.currentMa = CountToMa(word);  // the point under calibration
    } else if (address == T::AO_DEFINITION.address) {
        if (value < -20 || value > 120) return kValueRefused;
        const double c4 = count(AoAdjustCounts::ADJUSTMENT_4MA), c20 = count(AoAdjustCounts::ADJUSTMENT_20MA);
        // The percentage maps linearly between the calibration counts as they stand now, so a
        // recalibration moves the check. At 50 % with the power-up counts, 3120 + 12480 × 0.5 =
        // 9360, which is 12 mA.
        out.currentMa = (c4 + (c20 - c4) * value / 100.0) / OutputTests::kCountsPerMa;
    } else if (address == T::SEKISAN_PULSE.address) {
        if (value < 0) return kValueRefused;
        out.pulsesPerSecond = value;
    } else if (address == T::OUTPUT_DO.address) {
        if (value != 0 && value != 1) return kValueRefused;
        out.contactOn = value == 0;
    } else if (address == T::TEST_MODE.address) {
        if (value != 0 && value != 1) return kValueRefused;
        out.testMode = value == 1;
    } else if (address == ReleaseCommand.address) {
        if (value != 0) return kValueRefused;
        if (out.releaseRefused) {
            // The quirk writes 1 back to the command word and leaves every output forced.
            c.SetWord(Space::Holding, ReleaseCommand.address, 1);
            return std::nullopt;
        }
        out.currentMa.reset();
        out.contactOn.reset();
        out.pulsesPerSecond.reset();
        out.testMode = false;
        // The register is cleared as well, so a read of test mode agrees with the released
        // outputs.
        SetField(c, T::TEST_MODE, 0);
    }
    return std::nullopt;
}

}  // namespace

void MapMaintenanceRegisters(Converter& converter, std::shared_ptr<OutputTests> outputs)
{
    SetField(converter, AoAdjustCounts::ADJUSTMENT_4MA, 4 * OutputTests::kCountsPerMa);    // 3120
    SetField(converter, AoAdjustCounts::ADJUSTMENT_20MA, 20 * OutputTests::kCountsPerMa);  // 15600
    SetField(converter, MaintenanceTestBlock::OUTPUT_DO, 1);                              // off
    SetField(converter, MaintenanceTestBlock::TEST_MODE, 0);

    converter.OnWrite(kFirst, kEnd - kFirst,
                      [outputs](Converter& c, std::uint16_t address, std::span<const std::uint8_t> data)
                          -> std::optional<std::uint8_t> {
                          // A write may start before the hooked range or run past it, so words
                          // outside it are skipped. The first refusal ends the loop, and the words
                          // after it are not driven.
                          for (std::uint32_t a = address; a + 2 <= address + data.size(); a += 2) {
                              if (a < kFirst || a >= kEnd) continue;
                              const auto at = static_cast<std::uint16_t>(a);
                              if (auto refused = Drive(c, *outputs, at, c.Word(Space::Holding, at))) return refused;
                          }
                          return std::nullopt;
                      });
}

}  // namespace qv::sim
