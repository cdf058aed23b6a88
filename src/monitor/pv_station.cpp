/*
 * Turns one polled station's row into the texts the page and the log show: a value for each
 * display kind, that kind's unit, and the status bits. The values are formatted through RecordOf,
 * as on the measurement page, and the units come from the three reads taken at Start.
 */
#include "monitor/pv_station.h"

#include "context.h"
#include "desktop/ras_status.h"
#include "desktop/setting_names.h"
#include "resources/text_ids.h"
#include "ui/utf8.h"

namespace qv {
namespace {

// The text without its first and last character: "PULSE" of "[PULSE]".
std::string WithoutBrackets(const std::string& text)
{
    // Counted in characters, not bytes, so a multibyte bracket is dropped whole; for "[PULSE]" the
    // count is 7, the cut runs from offset 1 to offset 6 and gives "PULSE".
    const int count = ui::CharCount(text);
    if (count < 2) return {};
    const std::size_t first = ui::ByteOffset(text, 1);
    return text.substr(first, ui::ByteOffset(text, count - 1) - first);
}

}  // namespace

// A failed row has no bits, which is why its log field is a lone apostrophe.
std::string PvRasBits(const PvStationRow& row) { return row.failed ? std::string() : RasBitString(row.values.status); }

std::string PvValueText(const Context& ctx, const PvStationRow& row, std::int32_t kind)
{
    const MeasureRecord record = RecordOf(row.values);
    switch (kind) {
    case kPvVelocity: return record.velocity;
    case kPvFlowRate: return record.flowRate;
    case kPvFlowPercent: return record.flowPercent;
    case kPvPlusTotal: return record.plusTotal;
    case kPvPlusPulse: return record.plusPulse;
    case kPvMinusTotal: return record.minusTotal;
    case kPvMinusPulse: return record.minusPulse;
    case kPvRasInfo: return RasSummary(ctx, PvRasBits(row));
    default: return {};
    }
}

std::string PvUnitText(const Context& ctx, const PvStationRow& row, std::int32_t kind)
{
    switch (kind) {
    case kPvFlowPercent: return "%";
    case kPvPlusPulse:
    case kPvMinusPulse: return WithoutBrackets(ctx.Text(kPulseUnitText));
    case kPvVelocity:
    case kPvFlowRate:
    case kPvPlusTotal:
    case kPvMinusTotal: break;
    default: return {};
    }
    // Percent and pulse need no read, but the other four do: 0 is metric and 1 is inch, and any
    // other value read gives the unit-error text.
    if (row.unitSystem != 0 && row.unitSystem != 1) return ctx.Text(kUnitErrorText);
    const bool inch = row.unitSystem == 1;
    if (kind == kPvVelocity) return inch ? "ft/s" : "m/s";
    namespace K = SettingKind;
    // The unit codes read at Start are looked up in the flow or total table of the row's unit
    // system.
    if (kind == kPvFlowRate) return GetSettingName(ctx, inch ? K::InchFlowUnit : K::MetricFlowUnit, row.flowUnit);
    return GetSettingName(ctx, inch ? K::InchTotalUnit : K::MetricTotalUnit, row.totalUnit);
}

}  // namespace qv
