/*
 * Turns the coded settings a verification records into display texts. Six kinds go straight to
 * GetSettingName with their setting kind. The range kind indexes a text-id table, and the trigger
 * control folds every nonzero code to 1. The flow unit is picked from metric or inch unit tables
 * and needs no context.
 */
#include "verification/verification_names.h"

#include "context.h"
#include "desktop/setting_names.h"
#include "link/range_lists.h"
#include "link/unit_names.h"

namespace qv {
namespace {

namespace K = SettingKind;

// This entry of both length-unit tables is what FlowUnitName returns for a velocity range,
// whatever the index.
constexpr std::size_t kVelocityUnit = 1;  // of kLengthUnitsMetric and kLengthUnitsInch

}  // namespace

std::string PipeMaterialName(const Context& cx, std::int32_t code) { return GetSettingName(cx, K::PipeMaterial, code); }
std::string LiningMaterialName(const Context& cx, std::int32_t code) { return GetSettingName(cx, K::LiningMaterial, code); }
std::string RangeTypeName(const Context& cx, std::int32_t code) { return GetSettingName(cx, K::RangeType, code); }
std::string MeasMethodName(const Context& cx, std::int32_t code) { return GetSettingName(cx, K::MeasureMethod, code); }
std::string BurnoutName(const Context& cx, std::int32_t code) { return GetSettingName(cx, K::RangeBurnout, code); }
std::string FluidKindName(const Context& cx, std::int32_t code) { return GetSettingName(cx, K::Fluid, code); }

std::string RangeKindName(const Context& cx, std::int32_t kind)
{
    if (kind < 0 || static_cast<std::size_t>(kind) >= RangeKindTextIds.size()) return "???";
    return cx.Text(RangeKindTextIds[static_cast<std::size_t>(kind)]);
}

std::string TriggerControlName(const Context& cx, std::int32_t code)
{
    // Every nonzero code maps to entry 1, so 2 or -1 give the same text as 1.
    return GetSettingName(cx, K::AutoManual, code == 0 ? 0 : 1);
}

std::string FlowUnitName(std::int32_t unitSystem, std::int32_t rangeKind, std::int32_t index)
{
    const bool metric = unitSystem == 0;
    // A velocity range ignores `index` entirely; only the unit system chooses, and any nonzero
    // unitSystem counts as inch.
    if (rangeKind == VelocityRangeKind) return metric ? kLengthUnitsMetric[kVelocityUnit] : kLengthUnitsInch[kVelocityUnit];
    // Only the metric table's size is checked, so the inch table must be at least as long.
    if (index < 0 || static_cast<std::size_t>(index) >= kFlowUnitsMetric.size()) return {};
    const auto i = static_cast<std::size_t>(index);
    return metric ? kFlowUnitsMetric[i] : kFlowUnitsInch[i];
}

}  // namespace qv
