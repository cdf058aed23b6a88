/*
 * Maps a setting kind and a value to the value's display name: each kind picks a table of names,
 * either string-table ids read in the current language or fixed texts, and the value indexes it.
 * The tables are built at compile time from the id lists of the link headers, with the total and
 * pulse items marked for a leading apostrophe where a list needs it. An index outside its table
 * gives an empty string, as does an unknown kind; unit names follow gUnitFlag and send counts
 * follow gOpMode.
 */
#include "desktop/setting_names.h"

#include <array>
#include <span>
#include <string_view>

#include "context.h"
#include "link/number_text.h"
#include "link/process_lists.h"
#include "link/range_lists.h"
#include "desktop/ras_status.h"
#include "link/status_lists.h"
#include "link/system_lists.h"
#include "link/tdelta_lists.h"
#include "link/unit_names.h"
#include "resources/text_ids.h"

namespace qv {
namespace {

// One value's name: a string-table text (by id, in the current language) or a fixed text.
struct Name {
    int textId = 0;             // 0: the fixed text
    std::string_view fixed;
    // Only names built from text ids ever carry it; F and FixedNames leave it false.
    bool apostrophe = false;    // the text starts with "'" in lists (pulse and total items)
};

constexpr Name T(int id) { return Name{id, {}, false}; }
constexpr Name F(std::string_view text) { return Name{0, text, false}; }

template <std::size_t N>
constexpr std::array<Name, N> TextNames(const std::array<int, N>& ids)
{
    std::array<Name, N> names{};
    // Every entry becomes a string-table name; the apostrophe stays false until QuotedTotalNames
    // sets it.
    for (std::size_t i = 0; i < N; ++i) names[i] = T(ids[i]);
    return names;
}

// In the lists of the status outputs and the display lines the totals and the pulse counts
// start with "'".
constexpr bool IsTotalOrPulse(int id)
{
    // Matched by text id, so any list that holds one of these four ids marks it, wherever it
    // stands.
    return id == kPlusTotalText || id == kMinusTotalText || id == kPlusPulseText || id == kMinusPulseText;
}

template <std::size_t N>
constexpr std::array<Name, N> QuotedTotalNames(const std::array<int, N>& ids)
{
    std::array<Name, N> names = TextNames(ids);
    // Every entry's flag is set from its own id, so ids other than the four stay unmarked.
    for (Name& name : names) name.apostrophe = IsTotalOrPulse(name.textId);
    return names;
}

template <std::size_t N>
constexpr std::array<Name, N> FixedNames(const std::array<std::string_view, N>& texts)
{
    std::array<Name, N> names{};
    for (std::size_t i = 0; i < N; ++i) names[i] = F(texts[i]);
    return names;
}

template <std::size_t N>
constexpr std::array<Name, N + 1> Appended(const std::array<Name, N>& names, Name last)
{
    std::array<Name, N + 1> all{};
    for (std::size_t i = 0; i < N; ++i) all[i] = names[i];
    // The extra name goes at index N, after all of `names`, so it is value N of the new table.
    all[N] = last;
    return all;
}

// The lists that only the setting-value names show.
constexpr std::array<int, 3> kResetChoiceTextIds = {kNotUsedText, 1591, kZeroAdjustmentText};  // 1591: TOTAL RESET
constexpr std::array<int, 2> kConverterClassTextIds = {4950, 4951};  // STANDARD, MIDDLE CLASS

constexpr auto kPipeMaterial = TextNames(PipeMaterialTextIds);
constexpr auto kLiningMaterial = TextNames(LiningMaterialTextIds);
constexpr auto kFluid = TextNames(FluidKindTextIds);
constexpr auto kMountingMethod = TextNames(MountingMethodTextIds);
constexpr Name kFourNumbers[] = {F("20"), F("40"), F("80"), F("160")};
constexpr auto kRangeType = TextNames(RangeTypeTextIds);
constexpr auto kRangeBurnout = TextNames(RangeBurnoutTextIds);
constexpr auto kTotalMode = TextNames(TotalModeTextIds);
// Pulse widths, decimal points and peak levels are fixed texts, the same in every language.
constexpr auto kPulseWidth = FixedNames(PulseWidthNames);
constexpr auto kTotalBurnout = TextNames(TotalBurnoutTextIds);
constexpr auto kStatusFunction = QuotedTotalNames(OutputKindTextIds);
constexpr auto kAlarmKind = TextNames(AlarmKindTextIds);
constexpr auto kContactAction = TextNames(ContactActionTextIds);
constexpr auto kResetChoice = TextNames(kResetChoiceTextIds);
constexpr auto kDisplayItem = QuotedTotalNames(DisplaySelectionTextIds);
constexpr auto kDecimalPoint = FixedNames(DecimalPointNames);
constexpr auto kConverterLanguage = TextNames(ConverterLanguageTextIds);
constexpr auto kUnitSystem = TextNames(UnitSystemTextIds);
constexpr auto kConverterClass = TextNames(kConverterClassTextIds);
constexpr auto kSendPattern = TextNames(SendPatternTextIds);
constexpr Name kSendCountHighSpeed[] = {F("4"), F("8"), F("16"), F("32"), F("64"), F("128")};
constexpr Name kSendCountNormal[] = {F(""), F("8"), F("16"), F("32"), F("64"), F("128"), F("256")};
constexpr auto kMeasureMethod = TextNames(MeasureMethodTextIds);
constexpr auto kPeakLevel = FixedNames(SignalPeakNames);
constexpr Name kAutoManual[] = {T(kAutoText), T(kManualText)};
constexpr auto kFlowSwitchSide = TextNames(FlowSwitchSideTextIds);
constexpr auto kOpMode = TextNames(OperationModeTextIds);
// The process-value list is the display selections with the RAS info text as its last value,
// without the apostrophes the display-item list adds.
constexpr auto kProcessValue = Appended(TextNames(DisplaySelectionTextIds), T(kRasInfoText));

constexpr auto kErrorBits = TextNames(ErrorBitTextIds);

constexpr int kOpModeHighSpeed = 1;
constexpr std::int32_t kMetricOnlyTotalUnit = 8;  // "mL" again; kind 11 leaves it unnamed

std::string Text(const Context& ctx, const Name& name)
{
    // Fixed texts are returned as they are, never with the apostrophe.
    if (name.textId == 0) return std::string(name.fixed);
    std::string text = ctx.Text(name.textId);
    return name.apostrophe ? "'" + text : text;
}

std::string Lookup(const Context& ctx, std::span<const Name> table, std::int32_t value)
{
    // Negative values and values at or past the table's end give an empty string rather than
    // indexing out of bounds.
    if (value < 0 || static_cast<std::size_t>(value) >= table.size()) return {};
    return Text(ctx, table[static_cast<std::size_t>(value)]);
}

// Entry `value` of a table of names that are the same in every language.
template <class Table>
std::string FixedLookup(const Table& table, std::int32_t value)
{
    if (value < 0 || static_cast<std::size_t>(value) >= table.size()) return {};
    return std::string(table[static_cast<std::size_t>(value)]);
}

std::string MetricTotalUnit(std::int32_t value)
{
    // Value 8, one past the last of the eight metric names, gives entry 0's name; every other
    // value goes through the bounded lookup.
    return value == kMetricOnlyTotalUnit ? kTotalUnitsMetric[0] : FixedLookup(kTotalUnitsMetric, value);
}

}  // namespace

std::string GetSettingName(const Context& ctx, std::int16_t kind, std::int32_t value)
{
    namespace K = SettingKind;
    // Metric only for unit system 0; any other value of gUnitFlag picks the inch tables.
    const bool metric = ctx.app.gUnitFlag == 0;
    switch (kind) {
    case K::PipeMaterial: return Lookup(ctx, kPipeMaterial, value);
    case K::LiningMaterial: return Lookup(ctx, kLiningMaterial, value);
    case K::Fluid: return Lookup(ctx, kFluid, value);
    case K::SensorMount: return Lookup(ctx, kMountingMethod, value);
    case K::FourNumbers: return Lookup(ctx, kFourNumbers, value);
    // The sensor-type names depend on gEdition and are the same in every language.
    case K::SensorType: return FixedLookup(SensorTypeNames(ctx.app.gEdition), value);
    case K::FlowUnit: return metric ? FixedLookup(kFlowUnitsMetric, value) : FixedLookup(kFlowUnitsInch, value);
    case K::RangeType: return Lookup(ctx, kRangeType, value);
    case K::RangeBurnout: return Lookup(ctx, kRangeBurnout, value);
    case K::TotalMode: return Lookup(ctx, kTotalMode, value);
    case K::TotalUnit: return metric ? FixedLookup(kTotalUnitsMetric, value) : FixedLookup(kTotalUnitsInch, value);
    case K::PulseWidth: return Lookup(ctx, kPulseWidth, value);
    case K::TotalBurnout: return Lookup(ctx, kTotalBurnout, value);
    case K::StatusOutput: return Lookup(ctx, kStatusFunction, value);
    case K::AlarmKind: return Lookup(ctx, kAlarmKind, value);
    case K::ContactAction: return Lookup(ctx, kContactAction, value);
    case K::ResetChoice: return Lookup(ctx, kResetChoice, value);
    case K::DisplayItem: return Lookup(ctx, kDisplayItem, value);
    case K::DecimalPoint: return Lookup(ctx, kDecimalPoint, value);
    case K::Language: return Lookup(ctx, kConverterLanguage, value);
    case K::UnitSystem: return Lookup(ctx, kUnitSystem, value);
    case K::ConverterClass: return Lookup(ctx, kConverterClass, value);
    case K::SendPattern: return Lookup(ctx, kSendPattern, value);
    case K::SendCount:
        // The std::span is spelled out because the two arrays differ in length and so in type, and
        // the conditional needs one type. Value 6 gives "256" in normal mode but an empty string
        // at high speed (mode 1), whose list has six entries.
        return Lookup(ctx,
                      ctx.units.gOpMode == kOpModeHighSpeed ? std::span<const Name>(kSendCountHighSpeed)
                                                            : kSendCountNormal,
                      value);
    case K::MeasureMethod: return Lookup(ctx, kMeasureMethod, value);
    case K::PeakLevel: return Lookup(ctx, kPeakLevel, value);
    case K::AutoManual: return Lookup(ctx, kAutoManual, value);
    case K::FlowSwitchSide: return Lookup(ctx, kFlowSwitchSide, value);
    case K::OperationMode: return Lookup(ctx, kOpMode, value);
    case K::ProcessValue: return Lookup(ctx, kProcessValue, value);
    // These four kinds name units of a fixed system, whatever gUnitFlag holds.
    case K::MetricFlowUnit: return FixedLookup(kFlowUnitsMetric, value);
    case K::InchFlowUnit: return FixedLookup(kFlowUnitsInch, value);
    case K::MetricTotalUnit: return MetricTotalUnit(value);
    case K::InchTotalUnit: return FixedLookup(kTotalUnitsInch, value);
    // The value is formatted with the pattern "0000" rather than looked up in a table.
    case K::FourDigits: return FormatNumber(value, "0000");
    // Kinds with no case give an empty string, like an out-of-range value.
    default: return {};
    }
}

std::string GetErrorBitName(const Context& ctx, std::int32_t position)
{
    // Positions 0 to 15, most significant bit first; any other position gives an empty string.
    return Lookup(ctx, kErrorBits, position);
}

}  // namespace qv
