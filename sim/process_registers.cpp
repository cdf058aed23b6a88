#include "process_registers.h"

#include <array>
#include <optional>
#include <span>

#include "link/convert.h"

namespace qv::sim {
namespace {

constexpr std::uint8_t kValueRefused = 0x03;

// The list settings of the block: address and the number of entries of the tool's list.
struct ListWord {
    std::uint16_t address;
    std::uint16_t entries;
};
constexpr std::array<ListWord, 5> kListWords = {{
    {208, 12},  // sensor type
    {214, 13},  // pipe material
    {222, 8},   // lining material
    {230, 18},  // kind of fluid
    {242, 2},   // sensor mount
}};

}  // namespace

void MapProcessRegisters(Converter& converter)
{
    // A 100 mm carbon-steel pipe without lining, water, V mounting, in metric counts.
    converter.SetWord(Space::Holding, 208, 2);                          // sensor type
    converter.SetBytes(Space::Holding, 210, LngToBytes(11430));         // outer diameter 114.30 mm
    converter.SetWord(Space::Holding, 214, 0);                          // carbon steel
    converter.SetWord(Space::Holding, 216, 3230);                       // pipe sound velocity
    converter.SetBytes(Space::Holding, 218, LngToBytes(600));           // wall thickness 6.00 mm
    converter.SetWord(Space::Holding, 222, 0);                          // no lining
    converter.SetWord(Space::Holding, 224, 2500);                       // lining sound velocity
    converter.SetBytes(Space::Holding, 226, LngToBytes(0));             // lining thickness
    converter.SetWord(Space::Holding, 230, 0);                          // water
    converter.SetWord(Space::Holding, 232, 1500);                       // fluid sound velocity
    converter.SetBytes(Space::Holding, 234, DblToBytes(1.0038));        // kinematic viscosity
    converter.SetWord(Space::Holding, 242, 0);                          // V method

    const std::uint8_t spacing[] = {0x00, 0x00, 0x11, 0xD7, 0x00, 0x02};  // 45.67 mm, second value 2
    converter.SetBytes(Space::Input, kSensorSpacingStart, spacing);

    for (const ListWord list : kListWords) {
        converter.OnWrite(list.address, 2, [list](Converter& c, std::uint16_t, std::span<const std::uint8_t>) -> std::optional<std::uint8_t> {
            if (c.Word(Space::Holding, list.address) >= list.entries) return kValueRefused;
            return std::nullopt;
        });
    }
    converter.OnWrite(kZeroAdjustAddress, 2, [](Converter& c, std::uint16_t, std::span<const std::uint8_t>) -> std::optional<std::uint8_t> {
        if (c.Word(Space::Holding, kZeroAdjustAddress) > 1) return kValueRefused;
        return std::nullopt;
    });
}

}  // namespace qv::sim
