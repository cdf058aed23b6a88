/*
 * Reads single words from the station of the link settings and keeps each in its global only when
 * the transaction succeeds, with range checks on the flow-rate and total units so those globals
 * keep indexing the unit-name tables. The unit-name tables are filled per unit system, and the
 * name getters index them by the kept units. RefreshConverterUnits puts those reads between clears
 * of the page stores' unit captions, and ReadUnitSystemAndLanguage opens the port and reads the
 * unit system and language in one transaction.
 */
#include "desktop/converter_units.h"

#include <array>
#include <optional>
#include <vector>

#include "context.h"
#include "desktop/status_bar.h"
#include "link/blocks/range_block.h"
#include "link/blocks/system_block.h"
#include "link/blocks/total_block.h"
#include "link/comm_port.h"
#include "link/range_lists.h"
#include "link/register_block.h"
#include "link/station_no.h"
#include "link/unit_names.h"
#include "link/unit_proc.h"

namespace qv {
namespace {

using RangeSettingBlock::OPERATION_MODE;
using RangeSettingBlock::RANGE_KIND;
using RangeSettingBlock::RANGE_UNIT;
using SystemSettingBlock::UNIT_SYSTEM;
using TotalSettingBlock::TOTAL_UNIT;

// The one word of `field`, read signed, from the station of the link settings; nothing when
// the transaction failed.
std::optional<std::int16_t> ReadOwnWord(Context& ctx, const Field& field, std::int16_t mode)
{
    // The cast to signed 16 bits makes a word of 65535 (FFFFh) read as -1.
    const auto data = ReadField(ctx.link, field, mode);
    if (!data) return std::nullopt;
    return static_cast<std::int16_t>(data->Int(field));
}

// A read into `global`, which keeps its value when the read fails.
std::optional<std::int16_t> ReadInto(Context& ctx, const Field& field, std::int16_t mode, std::int16_t& global)
{
    const auto value = ReadOwnWord(ctx, field, mode);
    // Only a successful read overwrites the global; the value, or nothing, is returned either way.
    if (value) global = *value;
    return value;
}

template <std::size_t N>
void Fill(std::vector<std::string>& table, const std::array<const char*, N>& names)
{
    // assign replaces the whole table, so its size becomes N, the count of names given.
    table.assign(names.begin(), names.end());
}

}  // namespace

std::optional<std::int16_t> ReadUnitWord(Context& ctx, UnitWord word)
{
    switch (word) {
    case UnitWord::UnitSystem: {
        // gUnitFlag takes any word read, even one outside 0 and 1; a failed read compares unequal
        // to both, so it never reaches ShowUnitSystem.
        const auto value = ReadInto(ctx, UNIT_SYSTEM, CommModeStationRead, ctx.app.gUnitFlag);
        // Only the two known systems are shown; any other value leaves panel 3 as it was.
        if (value == 0 || value == 1) ShowUnitSystem(ctx);
        return value;
    }
    case UnitWord::RangeKind: return ReadInto(ctx, RANGE_KIND, CommModeNormal, ctx.units.gRangeKind);
    case UnitWord::RangeUnit: {
        const auto value = ReadOwnWord(ctx, RANGE_UNIT, CommModeNormal);
        // A word outside the table, FFFFh (-1) among them, is returned to the caller but not kept,
        // so gRangeUnit goes on naming a known unit.
        if (value && *value >= 0 && *value < kFlowUnitCount) ctx.units.gRangeUnit = *value;
        return value;
    }
    case UnitWord::TotalUnit: {
        const auto read = ReadOwnWord(ctx, TOTAL_UNIT, CommModeNormal);
        if (!read) return std::nullopt;
        // The raw word passes through MetricTotalUnitRule with the current unit system before the
        // range check against that system's total-unit count; the returned value is the ruled one,
        // not the raw word.
        const auto value = static_cast<std::int16_t>(MetricTotalUnitRule(ctx.app.gUnitFlag, *read));
        if (value >= 0 && value < TotalUnitCount(ctx.app.gUnitFlag)) ctx.units.gTotalUnit = value;
        return value;
    }
    case UnitWord::OperationMode: return ReadInto(ctx, OPERATION_MODE, CommModeNormal, ctx.units.gOpMode);
    }
    return std::nullopt;
}

// These wrappers fold a failed transaction into -1, the same as a word of FFFFh; only ReadUnitWord
// tells the two apart.
std::int16_t ReadUnitSystem(Context& ctx) { return ReadUnitWord(ctx, UnitWord::UnitSystem).value_or(-1); }

std::int16_t ReadRangeKind(Context& ctx) { return ReadUnitWord(ctx, UnitWord::RangeKind).value_or(-1); }

std::int16_t ReadRangeUnit(Context& ctx) { return ReadUnitWord(ctx, UnitWord::RangeUnit).value_or(-1); }

std::int16_t ReadTotalUnit(Context& ctx) { return ReadUnitWord(ctx, UnitWord::TotalUnit).value_or(-1); }

std::int16_t ReadOperationMode(Context& ctx) { return ReadUnitWord(ctx, UnitWord::OperationMode).value_or(-1); }

void SetFlowUnitTable(Context& ctx, std::int16_t unitSystem)
{
    Fill(ctx.units.gFlowUnitNames, unitSystem == 0 ? kFlowUnitsMetric : kFlowUnitsInch);
}

void SetTotalUnitTable(Context& ctx, std::int16_t unitSystem)
{
    // An if/else rather than a conditional expression: the metric and inch tables are arrays of
    // different sizes (8 and 9), so they have different types.
    if (unitSystem == 0)
        Fill(ctx.units.gTotalUnitNames, kTotalUnitsMetric);
    else
        Fill(ctx.units.gTotalUnitNames, kTotalUnitsInch);
}

void SetLengthUnitTable(Context& ctx, std::int16_t unitSystem)
{
    Fill(ctx.units.gLengthUnitNames, unitSystem == 0 ? kLengthUnitsMetric : kLengthUnitsInch);
}

std::string FlowUnitName(const Context& ctx) { return UnitName(ctx.units.gFlowUnitNames, ctx.units.gRangeUnit); }

std::string TotalUnitName(const Context& ctx) { return UnitName(ctx.units.gTotalUnitNames, ctx.units.gTotalUnit); }

// Any unit system other than 1 gives m/s, whereas the unit tables pick metric only for 0.
std::string VelocityUnitName(const Context& ctx) { return ctx.app.gUnitFlag == 1 ? "ft/s" : "m/s"; }

std::string RangeUnitName(const Context& ctx)
{
    return ctx.units.gRangeKind == VelocityRangeKind ? VelocityUnitName(ctx) : FlowUnitName(ctx);
}

bool ReadUnitSystemAndLanguage(Context& ctx)
{
    // A station text that names no station fails before the port is touched.
    if (!LinkStation(ctx.link) || !OpenLinkPort(ctx.link)) return false;
    // Both fields come in one transaction, and the globals are written only after the success
    // check.
    const auto data = ReadFields(ctx.link, UNIT_SYSTEM, SystemSettingBlock::LANGUAGE);
    if (!data) return false;
    ctx.app.gUnitFlag = static_cast<std::int16_t>(data->Int(UNIT_SYSTEM));
    ctx.app.gConvLang = static_cast<std::int16_t>(data->Int(SystemSettingBlock::LANGUAGE));
    return true;
}

void RefreshConverterUnits(Context& ctx)
{
    // Each set of captions is cleared beside the read of its unit; the results are ignored, so a
    // failed read keeps the old unit while its captions are still cleared. The unit system itself
    // is not read here.
    ClearLengthUnitLabels(ctx);
    ReadRangeUnit(ctx);
    ClearRangeUnitLabels(ctx);
    ReadTotalUnit(ctx);
    ClearTotalUnitLabels(ctx);
    ReadOperationMode(ctx);
}

void ClearRangeUnitLabels(Context& ctx)
{
    RangeStore& range = ctx.gRangeStore;
    StatusStore& status = ctx.gStatusStore;
    for (std::string* caption : {&range.FullScale1Unit, &range.FullScale2Unit, &range.RateLimitUnit,
                                 &range.LowFlowOutputCutUnit, &range.ZeroUnit, &status.Do1FlowSwHighUnit,
                                 &status.Do1FlowSwLowUnit, &status.Do2FlowSwHighUnit, &status.Do2FlowSwLowUnit})
        caption->clear();
}

void ClearTotalUnitLabels(Context& ctx)
{
    for (std::string* caption : {&ctx.gTotalStore.TotalRateUnit, &ctx.gTotalStore.FTotalPresetUnit,
                                 &ctx.gStatusStore.Do1TotalSwUnit, &ctx.gStatusStore.Do2TotalSwUnit})
        caption->clear();
}

void ClearLengthUnitLabels(Context& ctx)
{
    ProcessStore& p = ctx.gProcessStore;
    for (std::string* caption : {&p.SensorSpacingUnit, &p.OuterDiameterUnit, &p.PipeSVUnit, &p.WallThicknessUnit,
                                 &p.LiningSVUnit, &p.LiningThicknessUnit, &p.FluidSVUnit, &p.ViscosityUnit})
        caption->clear();
}

}  // namespace qv
