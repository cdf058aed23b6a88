// The seven reads of the all-settings listing. Each fills its record's values in the order of
// the section's lines in the file (all_settings_listing.cpp lays them out), and its units where
// the section's rules say.

#include <algorithm>
#include <tuple>

#include "context.h"
#include "desktop/converter_units.h"
#include "desktop/port_failure.h"
#include "desktop/setting_names.h"
#include "desktop/status_bar.h"
#include "link/blocks/display_block.h"
#include "link/blocks/process_block.h"
#include "link/blocks/range_block.h"
#include "link/blocks/status_block.h"
#include "link/blocks/system_block.h"
#include "link/blocks/tdelta_block.h"
#include "link/blocks/total_block.h"
#include "link/blocks/version_text_block.h"
#include "link/comm_port.h"
#include "link/number_text.h"
#include "link/range_lists.h"
#include "link/register_block.h"
#include "link/unit_proc.h"
#include "pages/system/all_settings_listing.h"
#include "platform/csv.h"
#include "resources/text_ids.h"

namespace qv {
namespace {

namespace K = SettingKind;

// Plain base-10 text with a leading minus for negatives: -12 gives "-12".
std::string Decimal(std::int32_t value) { return std::to_string(value); }

// Clears the texts from `from` up to, but not including, `to`, and keeps the vector's size so that
// later writes by index stay in range. The end is clamped to the size, so Empty(v, 2) clears from
// index 2 to the last entry, and Empty(v, 2, 4) clears only v[2] and v[3].
void Empty(std::vector<std::string>& texts, std::size_t from = 0, std::size_t to = std::string::npos)
{
    for (std::size_t i = from; i < std::min(to, texts.size()); ++i) texts[i].clear();
}

// The names in the current language, the unit system and operation mode as they stand.
class Names {
public:
    // Holds only a reference, so each call reads the context as it stands at that moment; an
    // update made after construction shows in later names. A Names must not outlive the Context it
    // refers to.
    explicit Names(const Context& cx) : cx_(cx) {}
    std::string operator()(std::int16_t kind, std::int32_t value) const { return GetSettingName(cx_, kind, value); }

private:
    const Context& cx_;
};

}  // namespace

// Keeps only the first failure text of a ReadAll pass, so later failures do not replace it. It
// copies the link's message as it stands at the call, which is why each caller calls it straight
// after its failed read.
void AllSettingsListing::Failed(const Context& cx)
{
    if (firstFailure_.empty()) firstFailure_ = cx.link.state.gCommErrMsg;
}

// On a failed read the section's values are all blanked but keep their count, and the empty
// optional is returned so that the caller stops. Units a caller set before the call stay as they
// were.
std::optional<BlockData> AllSettingsListing::ReadSection(Context& cx, const RegisterBlock& block, SectionId section)
{
    auto data = ReadBlock(cx.link, block);
    if (!data) {
        Failed(cx);
        Empty(records_[section].values);
    }
    return data;
}

// The order matters. The system read sets the unit system and the total unit, which the process,
// range and total reads use. The range and total reads set the range and total units that the
// status read names. The result is the first text noted by Failed, or "" when none was noted. The
// port failure in ReadAllProcess is reported on its own and is not noted here.
std::string AllSettingsListing::ReadAll(Context& cx)
{
    // Clearing first keeps an earlier pass's failure from being returned again.
    firstFailure_.clear();
    ReadAllSystem(cx);
    ReadAllProcess(cx);
    ReadAllRange(cx);
    ReadAllTotal(cx);
    ReadAllStatus(cx);
    ReadAllDisplay(cx);
    ReadAllTdelta(cx);
    return firstFailure_;
}

// Values: LANGUAGE, UNIT, the type and the version, SPECIFICATION, the ID number.
void AllSettingsListing::ReadAllSystem(Context& cx)
{
    namespace S = SystemSettingBlock;
    const Names name(cx);
    // The values are written by index, so the section must already hold at least six entries.
    std::vector<std::string>& v = records_[kSystem].values;
    // The converter's own texts stay texts when a spreadsheet program opens the file.
    if (const auto texts = ReadBlock(cx.link, VersionTextBlock::kBlock)) {
        v[2] = platform::CsvLiteral(texts->Text(VersionTextBlock::TYPE));
        v[3] = platform::CsvLiteral(texts->Text(VersionTextBlock::VERSION));
    } else {
        Failed(cx);
        // Only the type and the version (v[2] and v[3]) are blanked; the system block's values are
        // read next, on their own.
        Empty(v, 2, 4);
    }
    if (const auto data = ReadBlock(cx.link, S::kBlock)) {
        const std::int32_t unitSystem = data->Int(S::UNIT_SYSTEM);
        const std::int32_t language = data->Int(S::LANGUAGE);
        v[0] = name(K::Language, language);
        v[1] = name(K::UnitSystem, unitSystem);
        // The read ID is padded to four digits and prefixed with an apostrophe so it stays text;
        // an ID of 42 gives "'0042".
        v[5] = "'" + FormatNumber(data->Int(S::ID_NUMBER), "0000");
        AppState& app = cx.app;
        // The unit system read here becomes the tool's current one, which the later reads in
        // ReadAll use for their lengths and unit tables. Only 0 and 1 update the status bar.
        app.gUnitFlag = static_cast<std::int16_t>(unitSystem);
        if (unitSystem == 0 || unitSystem == 1) ShowUnitSystem(cx);
        // The total unit is brought in line with the new unit system before the total read runs.
        cx.units.gTotalUnit = static_cast<std::int16_t>(MetricTotalUnitRule(app.gUnitFlag, cx.units.gTotalUnit));
        app.gConvLang = static_cast<std::int16_t>(language);
        ShowConverterLanguage(cx);
    } else {
        Failed(cx);
        Empty(v, 0, 2);
        // On failure the ID column keeps a lone apostrophe instead of going empty.
        v[5] = "'";
    }
    // The spec code is read as a single field, apart from the block, so its failure blanks only
    // v[4].
    if (const auto code = ReadField(cx.link, SpecCode)) {
        v[4] = name(K::FourDigits, code->Int(SpecCode));
    } else {
        Failed(cx);
        v[4].clear();
    }
}

// Values: the two sensor spacings, then the process block's fields in line order.
void AllSettingsListing::ReadAllProcess(Context& cx)
{
    namespace P = ProcessSettingBlock;
    namespace Spacing = SensorSpacingBlock;
    // If the port does not open, the whole section is blanked and the failure is reported at once
    // with no icon. Failed is not called, so the failure is not in ReadAll's result, and ReadAll
    // goes on with the next read.
    if (!OpenLinkPort(cx.link)) {
        // No values of an earlier listing pass for this converter's; the units stay and the
        // run goes on.
        Empty(records_[kProcess].values);
        ReportPortFailure(cx, {.icon = ui::MsgIcon::None});
        return;
    }
    const Names name(cx);
    // Taken from the tool's state as ReadAllSystem left it. Only 0 counts as metric; any other
    // value gives the inch and feet units below.
    const std::int16_t unitSystem = cx.app.gUnitFlag;
    const bool metric = unitSystem == 0;
    std::vector<std::string>& v = records_[kProcess].values;
    if (const auto data = ReadBlock(cx.link, P::kBlock)) {
        // Each length field is scaled for the current unit system and returned as text.
        const auto length = [&data, unitSystem](const Field& field) { return data->ScaledText(field, unitSystem); };
        const std::vector<std::string> fields = {length(P::OUTER_DIAMETER),
                                                 name(K::PipeMaterial, data->Int(P::PIPE_MATERIAL)),
                                                 Decimal(data->Int(P::PIPE_S_V)),
                                                 length(P::WALL_THICKNESS),
                                                 name(K::LiningMaterial, data->Int(P::LINING_MATERIAL)),
                                                 Decimal(data->Int(P::LINING_S_V)),
                                                 length(P::LINING_THICKNESS),
                                                 name(K::Fluid, data->Int(P::KIND_OF_FLUID)),
                                                 Decimal(data->Int(P::FLUID_S_V)),
                                                 DoubleToText(data->Dbl(P::VISCOSITY)),
                                                 name(K::SensorMount, data->Int(P::SENSOR_MOUNT)),
                                                 name(K::SensorType, data->Int(P::SENSOR_TYPE))};
        // The twelve process values go after the two spacings, so the section must hold at least
        // fourteen entries.
        std::ranges::copy(fields, v.begin() + 2);
    } else {
        Failed(cx);
        // Only the process values from index 2 on are blanked; the spacings come from their own
        // block below.
        Empty(v, 2);
    }
    if (const auto data = ReadBlock(cx.link, Spacing::kBlock)) {
        v[0] = data->ScaledText(Spacing::SENSOR_SPACING, unitSystem);
        // The second spacing is shown as the raw word in decimal, without scaling.
        v[1] = Decimal(data->Word(Spacing::SENSOR_SPACING2));
    } else {
        Failed(cx);
        Empty(v, 0, 2);
    }
    const std::string len = metric ? "mm" : "inch";
    const std::string vel = metric ? "m/s" : "ft/s";
    // Eight units, one for each line that has one. A unit system of 0 gives "mm", "mm", "m/s" and
    // so on; any other value gives "inch", "inch", "ft/s".
    records_[kProcess].units = {len, len, vel, len, vel, len, vel, metric ? "E-6m2/s" : "E-6ft2/s"};
}

// Values in line order; units: the range unit, "%" and "sec" where the lines have them.
void AllSettingsListing::ReadAllRange(Context& cx)
{
    namespace R = RangeSettingBlock;
    const auto data = ReadSection(cx, R::kBlock, kRange);
    // The flow unit table follows the current unit system even when the read failed, because this
    // runs before the early return.
    SetFlowUnitTable(cx, cx.app.gUnitFlag);
    if (!data) return;
    const Names name(cx);
    const std::int32_t kind = data->Int(R::RANGE_KIND);
    const std::int32_t unit = data->Int(R::RANGE_UNIT);
    UnitState& units = cx.units;
    // The range kind and the operation mode are taken as read, without a range check.
    units.gRangeKind = static_cast<std::int16_t>(kind);
    // Only a unit inside the flow unit table replaces the tool's range unit. An out-of-range
    // value, such as kFlowUnitCount itself, is still passed to the names but leaves gRangeUnit as
    // it was.
    if (unit >= 0 && unit < kFlowUnitCount) units.gRangeUnit = static_cast<std::int16_t>(unit);
    units.gOpMode = static_cast<std::int16_t>(data->Int(R::OPERATION_MODE));

    const std::string unitName = name(K::FlowUnit, unit);
    std::string kindText = Decimal(kind);
    // A kind that is neither velocity nor flow shows as its number: a kind of 5 gives "5".
    if (kind == VelocityRangeKind) kindText = cx.Text(RangeKindTextIds[0]);
    if (kind == FlowRangeKind) kindText = cx.Text(RangeKindTextIds[1]);
    // The seventeen values replace the vector whole, so the section's size comes from this list.
    records_[kRange].values = {kindText,
                     unitName,
                     name(K::RangeType, data->Int(R::RANGE_TYPE)),
                     DoubleToText(data->Dbl(R::FULL_SCALE1)),
                     DoubleToText(data->Dbl(R::FULL_SCALE2)),
                     DoubleToText(data->Scaled(R::RANGE_HYSTERISIS)),
                     name(K::RangeBurnout, data->Int(R::OUTPUT_BURNOUT)),
                     Decimal(data->Int(R::RANGE_BURNOUT_TIMER)),
                     Decimal(data->Int(R::OUTPUT_LIMIT_High)),
                     Decimal(data->Int(R::OUTPUT_LIMIT_Low)),
                     DoubleToText(data->Dbl(R::RATE_LIMIT)),
                     Decimal(data->Int(R::RATE_LIMIT_TIMER)),
                     data->ScaledText(R::DUMPING),
                     DoubleToText(data->Dbl(R::LOW_FLOW_OUTPUT_CUT)),
                     DoubleToText(data->Dbl(R::ZERO)),
                     data->ScaledText(R::SPAN),
                     name(K::OperationMode, data->Int(R::OPERATION_MODE))};
    // A velocity range takes the velocity unit's name; every other kind takes the read unit's
    // name.
    const std::string u = kind != VelocityRangeKind ? unitName : VelocityUnitName(cx);
    records_[kRange].units = {u, u, "%", "sec", "%", "%", u, "sec", "sec", u, u, "%"};
}

// Values in line order; units: the total unit twice, "msec", "sec".
void AllSettingsListing::ReadAllTotal(Context& cx)
{
    namespace T = TotalSettingBlock;
    const auto data = ReadSection(cx, T::kBlock, kTotal);
    if (!data) return;
    const Names name(cx);
    const std::int16_t unitSystem = cx.app.gUnitFlag;
    // The read unit is first passed through MetricTotalUnitRule for the current unit system, so
    // the name, the stored unit and the unit column all use the same number.
    const std::int32_t unit = MetricTotalUnitRule(unitSystem, data->Int(T::TOTAL_UNIT));
    // Unlike the range read, the total unit table is set only after a successful read.
    SetTotalUnitTable(cx, unitSystem);
    // The bound depends on the unit system; a unit outside it still shows, but leaves gTotalUnit
    // unchanged.
    if (unit >= 0 && unit < TotalUnitCount(unitSystem)) cx.units.gTotalUnit = static_cast<std::int16_t>(unit);
    records_[kTotal].values = {name(K::TotalMode, data->Int(T::TOTAL_MODE)),
                     name(K::TotalUnit, unit),
                     DoubleToText(data->Dbl(T::TOTAL_RATE)),
                     DoubleToText(data->Dbl(T::F_TOTAL_PRESET)),
                     name(K::PulseWidth, data->Int(T::TOTAL_PULSE_WIDTH1)),
                     name(K::TotalBurnout, data->Int(T::TOTAL_BURNOUT)),
                     Decimal(data->Int(T::TOTAL_BURNOUT_TIMER))};
    const std::string t = UnitName(cx.units.gTotalUnitNames, unit);
    records_[kTotal].units = {t, t, "msec", "sec"};
}

// Values: DO1's seven fields, then DO2's; units: the range unit twice and the total unit, each
// output.
void AllSettingsListing::ReadAllStatus(Context& cx)
{
    namespace S = StatusSettingBlock;
    const auto data = ReadSection(cx, S::kBlock, kStatus);
    if (!data) return;
    const Names name(cx);
    std::vector<std::string>& v = records_[kStatus].values;
    // The vector is rebuilt by appending, so it ends with fourteen entries (seven per output)
    // whatever its earlier size.
    v.clear();
    // Each tuple holds one output's seven fields in line order, so the loop appends DO1's values
    // and then DO2's.
    for (const auto& [output, alarm, side, high, low, total, contact] :
         {std::tuple{S::DO1_OUTPUT, S::DO1_ALARM, S::DO1_FLOW_SW, S::DO1_FLOW_SW_HIGH, S::DO1_FLOW_SW_LOW,
                     S::DO1_TOTAL_SW, S::DO1_CONTACT_ACTION},
          std::tuple{S::DO2_OUTPUT, S::DO2_ALARM, S::DO2_FLOW_SW, S::DO2_FLOW_SW_HIGH, S::DO2_FLOW_SW_LOW,
                     S::DO2_TOTAL_SW, S::DO2_CONTACT_ACTION}})
        v.insert(v.end(), {name(K::StatusOutput, data->Int(output)), name(K::AlarmKind, data->Int(alarm)),
                           name(K::FlowSwitchSide, data->Int(side)), DoubleToText(data->Dbl(high)),
                           DoubleToText(data->Dbl(low)), DoubleToText(data->Dbl(total)),
                           name(K::ContactAction, data->Int(contact))});
    // These names come from the range and total units as the earlier reads in ReadAll left them.
    // Three units per output give six in all.
    const std::string flow = RangeUnitName(cx);
    const std::string total = TotalUnitName(cx);
    records_[kStatus].units = {flow, flow, total, flow, flow, total};
}

// Values in line order; the one unit, the lights-out time's, is the same whatever the read gave.
void AllSettingsListing::ReadAllDisplay(Context& cx)
{
    namespace D = DisplaySettingBlock;
    // The unit is set before the read so that it stays even when the read fails.
    records_[kDisplay].units = {cx.Text(kMinuteText)};
    const auto data = ReadSection(cx, D::kBlock, kDisplay);
    if (!data) return;
    const Names name(cx);
    // The backlight's texts are the same in both languages.
    const std::int32_t backlight = data->Int(D::LCD_BACKLIGHT_MODE);
    records_[kDisplay].values = {name(K::DisplayItem, data->Int(D::DISPLAY1_SELECT)),
                       name(K::DecimalPoint, data->Int(D::DISPLAY1_DECIMAL_POINT)),
                       name(K::DisplayItem, data->Int(D::DISPLAY2_SELECT)),
                       name(K::DecimalPoint, data->Int(D::DISPLAY2_DECIMAL_POINT)),
                       backlight == 0 ? "ｵﾝ" : backlight == 1 ? "ｵﾌ" : "",
                       Decimal(data->Int(D::LCD_BACKLIGHT_TIME))};
}

// Values in line order (the trigger level, window and AGC lines hold more than one); the units
// are the same whatever the read gave.
void AllSettingsListing::ReadAllTdelta(Context& cx)
{
    namespace T = TdeltaSettingBlock;
    // The units are set before the read so that they stay even when the read fails.
    records_[kTdelta].units = {"%", "%", "us", "us", "%", "%", "ms"};
    const auto data = ReadSection(cx, T::kBlock, kTdelta);
    if (!data) return;
    const Names name(cx);
    // Fifteen values replace the vector whole; the trigger, window and AGC lines take two or three
    // of them each.
    records_[kTdelta].values = {name(K::SendPattern, data->Int(T::SendPattern)),
                      name(K::SendCount, data->Int(T::SendCount)),
                      name(K::MeasureMethod, data->Int(T::MeasureMethod)),
                      Decimal(data->Int(T::SaturateLevel)),
                      Decimal(data->Int(T::ReceiveBalance)),
                      name(K::PeakLevel, data->Int(T::SignalPeek)),
                      name(K::AutoManual, data->Int(T::TriggerLevelCtl)),
                      Decimal(data->Int(T::TriggerLevel)),
                      name(K::AutoManual, data->Int(T::WindowCtl)),
                      Decimal(data->Int(T::UOpenTime)),
                      Decimal(data->Int(T::DOpenTime)),
                      name(K::AutoManual, data->Int(T::AgcCtl)),
                      data->ScaledText(T::UAgc),
                      data->ScaledText(T::DAgc),
                      Decimal(data->Int(T::SendWaitTime))};
}

}  // namespace qv
