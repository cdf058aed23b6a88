#include "verification/verification_names.h"

#include "context.h"
#include "desktop/setting_names.h"
#include "link/range_lists.h"
#include "link/unit_names.h"

namespace qv {
namespace {

// The setting kinds of GetSettingName whose texts a verification shares with the pages.
constexpr std::int16_t kPipeMaterialKind = 1;
constexpr std::int16_t kLiningMaterialKind = 2;
constexpr std::int16_t kFluidKind = 3;
constexpr std::int16_t kRangeTypeKind = 8;
constexpr std::int16_t kBurnoutKind = 9;
constexpr std::int16_t kMeasureMethodKind = 25;
constexpr std::int16_t kAutoManualKind = 27;  // 0 AUTO, 1 MANUAL

constexpr std::size_t kVelocityUnit = 1;  // of kLengthUnitsMetric and kLengthUnitsInch

}  // namespace

std::string PipeMaterialName(const Context& cx, std::int32_t code) { return GetSettingName(cx, kPipeMaterialKind, code); }
std::string LiningMaterialName(const Context& cx, std::int32_t code) { return GetSettingName(cx, kLiningMaterialKind, code); }
std::string RangeTypeName(const Context& cx, std::int32_t code) { return GetSettingName(cx, kRangeTypeKind, code); }
std::string MeasMethodName(const Context& cx, std::int32_t code) { return GetSettingName(cx, kMeasureMethodKind, code); }
std::string BurnoutName(const Context& cx, std::int32_t code) { return GetSettingName(cx, kBurnoutKind, code); }
std::string FluidKindName(const Context& cx, std::int32_t code) { return GetSettingName(cx, kFluidKind, code); }

std::string RangeKindName(const Context& cx, std::int32_t kind)
{
    if (kind < 0 || static_cast<std::size_t>(kind) >= RangeKindTextIds.size()) return "???";
    return cx.Text(RangeKindTextIds[static_cast<std::size_t>(kind)]);
}

std::string TriggerControlName(const Context& cx, std::int32_t code)
{
    return GetSettingName(cx, kAutoManualKind, code == 0 ? 0 : 1);
}

std::string FlowUnitName(std::int32_t unitSystem, std::int32_t rangeKind, std::int32_t index)
{
    const bool metric = unitSystem == 0;
    if (rangeKind == VelocityRangeKind) return metric ? kLengthUnitsMetric[kVelocityUnit] : kLengthUnitsInch[kVelocityUnit];
    if (index < 0 || static_cast<std::size_t>(index) >= kFlowUnitsMetric.size()) return {};
    const auto i = static_cast<std::size_t>(index);
    return metric ? kFlowUnitsMetric[i] : kFlowUnitsInch[i];
}

}  // namespace qv
