#pragma once
// The converter's two status (contact) outputs DO1 and DO2: what each output signals (its
// kind), the one parameter some kinds need (an alarm kind, a flow-switch limit, a total-switch
// value) and the contact action. The status-output page reads it whole and writes it field by
// field; the all-settings listing reads it too.

#include <cstdint>

#include "link/register_block.h"

namespace qv {

// Holding 90-153, 32 words, no gaps: DO1 at 90-121, DO2 at 122-153 with the same layout. The
// flow-switch limits are in the range unit (RangeUnitName, desktop/converter_units.h), the
// total-switch value in the total unit; the side says which limit applies.
namespace StatusSettingBlock {
inline constexpr auto H = RegisterSpace::Holding;
inline constexpr std::uint16_t kDo2Offset = 32;  // every DO2 field lies this far above its DO1 twin

inline constexpr Field DO1_OUTPUT{"DO1_OUTPUT", H, 90, FieldKind::List};          // output kind 0-9
inline constexpr Field DO1_ALARM{"DO1_ALARM", H, 92, FieldKind::List};            // alarm kind 0-2 (kind 4)
inline constexpr Field DO1_FLOW_SW{"DO1_FLOW_SW", H, 94, FieldKind::List};        // 0 high, 1 low limit (kind 5)
inline constexpr Field DO1_FLOW_SW_HIGH{"DO1_FLOW_SW_HIGH", H, 96, FieldKind::Float64};
inline constexpr Field DO1_FLOW_SW_LOW{"DO1_FLOW_SW_LOW", H, 104, FieldKind::Float64};
inline constexpr Field DO1_TOTAL_SW{"DO1_TOTAL_SW", H, 112, FieldKind::Float64};  // kind 6
inline constexpr Field DO1_CONTACT_ACTION{"DO1_CONTACT_ACTION", H, 120, FieldKind::List};  // 0 active on, 1 off

inline constexpr Field DO2_OUTPUT{"DO2_OUTPUT", H, 122, FieldKind::List};
inline constexpr Field DO2_ALARM{"DO2_ALARM", H, 124, FieldKind::List};
inline constexpr Field DO2_FLOW_SW{"DO2_FLOW_SW", H, 126, FieldKind::List};
inline constexpr Field DO2_FLOW_SW_HIGH{"DO2_FLOW_SW_HIGH", H, 128, FieldKind::Float64};
inline constexpr Field DO2_FLOW_SW_LOW{"DO2_FLOW_SW_LOW", H, 136, FieldKind::Float64};
inline constexpr Field DO2_TOTAL_SW{"DO2_TOTAL_SW", H, 144, FieldKind::Float64};
inline constexpr Field DO2_CONTACT_ACTION{"DO2_CONTACT_ACTION", H, 152, FieldKind::List};

// One output's fields, for code that treats both outputs alike.
struct Output {
    Field OUTPUT, ALARM, FLOW_SW, FLOW_SW_HIGH, FLOW_SW_LOW, TOTAL_SW, CONTACT_ACTION;
};
inline constexpr Output kDo1{DO1_OUTPUT,      DO1_ALARM,    DO1_FLOW_SW,       DO1_FLOW_SW_HIGH,
                             DO1_FLOW_SW_LOW, DO1_TOTAL_SW, DO1_CONTACT_ACTION};
inline constexpr Output kDo2{DO2_OUTPUT,      DO2_ALARM,    DO2_FLOW_SW,       DO2_FLOW_SW_HIGH,
                             DO2_FLOW_SW_LOW, DO2_TOTAL_SW, DO2_CONTACT_ACTION};

constexpr bool IsTwinOfDo1(const Field& do2, const Field& do1)
{
    return do2.address == do1.address + kDo2Offset && do2.kind == do1.kind;
}
static_assert(IsTwinOfDo1(DO2_OUTPUT, DO1_OUTPUT) && IsTwinOfDo1(DO2_ALARM, DO1_ALARM) &&
              IsTwinOfDo1(DO2_FLOW_SW, DO1_FLOW_SW) && IsTwinOfDo1(DO2_FLOW_SW_HIGH, DO1_FLOW_SW_HIGH) &&
              IsTwinOfDo1(DO2_FLOW_SW_LOW, DO1_FLOW_SW_LOW) && IsTwinOfDo1(DO2_TOTAL_SW, DO1_TOTAL_SW) &&
              IsTwinOfDo1(DO2_CONTACT_ACTION, DO1_CONTACT_ACTION));

inline constexpr Field kFields[] = {DO1_OUTPUT,      DO1_ALARM,       DO1_FLOW_SW,  DO1_FLOW_SW_HIGH,
                                    DO1_FLOW_SW_LOW, DO1_TOTAL_SW,    DO1_CONTACT_ACTION,
                                    DO2_OUTPUT,      DO2_ALARM,       DO2_FLOW_SW,  DO2_FLOW_SW_HIGH,
                                    DO2_FLOW_SW_LOW, DO2_TOTAL_SW,    DO2_CONTACT_ACTION};
inline constexpr RegisterBlock kBlock{"StatusSettingBlock", H, 90, 32, kFields};
}  // namespace StatusSettingBlock

}  // namespace qv
