/*
 * Sets the totalizer block's power-up values and checks writes to its coded fields. The total unit
 * gets its own write hook, which checks the new value against the unit system currently held in
 * the system block. The set of allowed units therefore follows whichever unit system was written
 * last, while the other coded fields use fixed list sizes.
 */
#include "total_registers.h"

#include <optional>
#include <span>

#include "block_values.h"
#include "link/blocks/system_block.h"
#include "link/blocks/total_block.h"
#include "link/range_lists.h"
#include "link/unit_proc.h"

namespace qv::sim {

using namespace TotalSettingBlock;

void MapTotalRegisters(Converter& converter)
{
    // Totals in m3, counting, one pulse per cubic metre of 50 ms.
    SetField(converter, TOTAL_UNIT, 2);  // m3
    SetField(converter, TOTAL_MODE, 0);  // start
    SetField(converter, TOTAL_RATE, 1.0);
    SetField(converter, F_TOTAL_PRESET, 0.0);
    SetField(converter, TOTAL_PULSE_WIDTH1, 2);  // 50.0 ms
    SetField(converter, TOTAL_BURNOUT, 0);       // hold
    SetField(converter, TOTAL_BURNOUT_TIMER, 10);

    converter.OnWrite(TOTAL_UNIT.address, 2,
                      [](Converter& c, std::uint16_t, std::span<const std::uint8_t>) -> std::optional<std::uint8_t> {
                          const auto unitSystem =
                              static_cast<std::int16_t>(c.Word(Space::Holding, SystemSettingBlock::UNIT_SYSTEM.address));
                          // The hook reads the word after the write has put it there. Under unit
                          // system 0 (metric, eight units), 7 is accepted and 8 is refused.
                          if (c.Word(Space::Holding, TOTAL_UNIT.address) >= TotalUnitCount(unitSystem)) return kValueRefused;
                          return std::nullopt;
                      });
    RefuseFrom(converter, TOTAL_MODE, TotalModeTextIds.size());
    RefuseFrom(converter, TOTAL_PULSE_WIDTH1, PulseWidthNames.size());
    RefuseFrom(converter, TOTAL_BURNOUT, TotalBurnoutTextIds.size());
}

}  // namespace qv::sim
