/*
 * Binds every text field of the eight page stores to its INI key through tables of member
 * pointers, so reading and writing a user settings file share one key list. ForEachSection walks
 * the eight section name, key table and store triples in file order and hands each to a generic
 * lambda, which WriteParamKeys and ReadParamKeys instantiate once per store type. The path-taking
 * procedures load the file, pass it to the key procedures and, when writing, save it again, so
 * sections this file does not know survive. TrimNull and IniValue are shared with the tool
 * settings reads.
 */
#include "settings/param_file.h"

#include <array>
#include <span>

#include "context.h"
#include "platform/ini_file.h"

namespace qv {
namespace {

// One INI key bound to one std::string member of a page store, so one table row serves both
// directions: `store.*field` is the value written and the target of a read.
template <class Store>
struct StoreKey {
    std::string_view key;
    std::string Store::*field;
    // Passed to ReadString as the text a missing key yields; only reads use it, and most rows keep
    // the empty default.
    std::string_view defaultText = "";
};

// The keys of each section in file order.
constexpr StoreKey<ProcessStore> kProcessKeys[] = {
    {"SENSOR_SPACING_Data", &ProcessStore::SensorSpacingData},
    {"SENSOR_SPACING_Unit", &ProcessStore::SensorSpacingUnit, "0"},
    {"SENSOR_SPACING2_Data", &ProcessStore::SensorSpacing2Data},
    {"OUTER_DIAMETER_Data", &ProcessStore::OuterDiameterData},
    {"OUTER_DIAMETER_Unit", &ProcessStore::OuterDiameterUnit, "0"},
    {"PIPE_MATERIAL_Data", &ProcessStore::PipeMaterialData},
    {"PIPE_S_V_Data", &ProcessStore::PipeSVData},
    {"PIPE_S_V_Unit", &ProcessStore::PipeSVUnit, "0"},
    {"WALL_THICKNESS_Data", &ProcessStore::WallThicknessData},
    {"WALL_THICKNESS_Unit", &ProcessStore::WallThicknessUnit, "0"},
    {"LINING_MATERIAL_Data", &ProcessStore::LiningMaterialData},
    {"LINING_S_V_Data", &ProcessStore::LiningSVData},
    {"LINING_S_V_Unit", &ProcessStore::LiningSVUnit, "0"},
    {"LINING_THICKNESS_Data", &ProcessStore::LiningThicknessData},
    {"LINING_THICKNESS_Unit", &ProcessStore::LiningThicknessUnit, "0"},
    {"KIND_OF_FLUID_Data", &ProcessStore::KindOfFluidData},
    {"FLUID_S_V_Data", &ProcessStore::FluidSVData},
    {"FLUID_S_V_Unit", &ProcessStore::FluidSVUnit, "0"},
    {"VISCOSITY_Data", &ProcessStore::ViscosityData},
    {"VISCOSITY_Unit", &ProcessStore::ViscosityUnit, "0"},
    {"SENSOR_MOUNT_Data", &ProcessStore::SensorMountData},
    {"SENSOR_TYPE_Data", &ProcessStore::SensorTypeData},
};

// The array order is the order in which the keys are written, and the order in which they are
// read.
constexpr StoreKey<RangeStore> kRangeKeys[] = {
    {"RANGE_KIND_Data", &RangeStore::RangeKindData},
    {"RANGE_UNIT_Data", &RangeStore::RangeUnitData},
    {"RANGE_TYPE_Data", &RangeStore::RangeTypeData},
    {"FULL_SCALE1_Data", &RangeStore::FullScale1Data},
    {"FULL_SCALE1_Unit", &RangeStore::FullScale1Unit, "0"},
    {"FULL_SCALE2_Data", &RangeStore::FullScale2Data},
    {"FULL_SCALE2_Unit", &RangeStore::FullScale2Unit, "0"},
    {"RANGE_HYSTERISIS_Data", &RangeStore::RangeHysterisisData},
    {"OUTPUT_BURNOUT_Data", &RangeStore::OutputBurnoutData},
    {"RANGE_BURNOUT_TIMER_Data", &RangeStore::RangeBurnoutTimerData},
    {"OUTPUT_LIMIT_High_Data", &RangeStore::OutputLimitHighData},
    {"OUTPUT_LIMIT_Low_Data", &RangeStore::OutputLimitLowData},
    {"RATE_LIMIT_Data", &RangeStore::RateLimitData},
    {"RATE_LIMIT_Unit", &RangeStore::RateLimitUnit, "0"},
    {"RATE_LIMIT_TIMER_Data", &RangeStore::RateLimitTimerData},
    {"DUMPING_Data", &RangeStore::DumpingData},
    {"LOW_FLOW_OUTPUT_CUT_Data", &RangeStore::LowFlowOutputCutData},
    {"LOW_FLOW_OUTPUT_CUT_Unit", &RangeStore::LowFlowOutputCutUnit, "0"},
    {"ZERO_Data", &RangeStore::ZeroData},
    {"ZERO_Unit", &RangeStore::ZeroUnit, "0"},
    {"SPAN_Data", &RangeStore::SpanData},
    {"OPERATION_MODE_Data", &RangeStore::OperationModeData},
};

constexpr StoreKey<TotalStore> kTotalKeys[] = {
    {"TOTAL_MODE_Data", &TotalStore::TotalModeData},
    {"TOTAL_UNIT_Data", &TotalStore::TotalUnitData},
    {"TOTAL_RATE_Data", &TotalStore::TotalRateData},
    {"TOTAL_RATE_Unit", &TotalStore::TotalRateUnit, "0"},
    {"F_TOTAL_PRESET_Data", &TotalStore::FTotalPresetData},
    {"F_TOTAL_PRESET_Unit", &TotalStore::FTotalPresetUnit, "0"},
    {"TOTAL_PULSE_WIDTH1_Data", &TotalStore::TotalPulseWidth1Data},
    {"TOTAL_BURNOUT_Data", &TotalStore::TotalBurnoutData},
    {"TOTAL_BURNOUT_TIMER_Data", &TotalStore::TotalBurnoutTimerData},
};

constexpr StoreKey<StatusStore> kStatusKeys[] = {
    {"DO1_OUTPUT_Data", &StatusStore::Do1OutputData},
    {"DO1_ALARM_Data", &StatusStore::Do1AlarmData},
    {"DO1_FLOW_SW_Data", &StatusStore::Do1FlowSwData},
    {"DO1_FLOW_SW_HIGH_Data", &StatusStore::Do1FlowSwHighData},
    {"DO1_FLOW_SW_HIGH_Unit", &StatusStore::Do1FlowSwHighUnit, "0"},
    {"DO1_FLOW_SW_LOW_Data", &StatusStore::Do1FlowSwLowData},
    {"DO1_FLOW_SW_LOW_Unit", &StatusStore::Do1FlowSwLowUnit, "0"},
    {"DO1_TOTAL_SW_Data", &StatusStore::Do1TotalSwData},
    {"DO1_TOTAL_SW_Unit", &StatusStore::Do1TotalSwUnit, "0"},
    {"DO2_OUTPUT_Data", &StatusStore::Do2OutputData},
    {"DO2_ALARM_Data", &StatusStore::Do2AlarmData},
    {"DO2_FLOW_SW_Data", &StatusStore::Do2FlowSwData},
    {"DO2_FLOW_SW_HIGH_Data", &StatusStore::Do2FlowSwHighData},
    {"DO2_FLOW_SW_HIGH_Unit", &StatusStore::Do2FlowSwHighUnit, "0"},
    {"DO2_FLOW_SW_LOW_Data", &StatusStore::Do2FlowSwLowData},
    {"DO2_FLOW_SW_LOW_Unit", &StatusStore::Do2FlowSwLowUnit, "0"},
    {"DO2_TOTAL_SW_Data", &StatusStore::Do2TotalSwData},
    {"DO2_TOTAL_SW_Unit", &StatusStore::Do2TotalSwUnit, "0"},
    {"DO1_CONTACT_ACTION_Data", &StatusStore::Do1ContactActionData},
    {"DO2_CONTACT_ACTION_Data", &StatusStore::Do2ContactActionData},
};

constexpr StoreKey<DisplayStore> kDisplayKeys[] = {
    {"DISPLAY1_SELECT_Data", &DisplayStore::Display1SelectData},
    {"DISPLAY1_DECIMAL_POINT_Data", &DisplayStore::Display1DecimalPointData},
    {"DISPLAY2_SELECT_Data", &DisplayStore::Display2SelectData},
    {"DISPLAY2_DECIMAL_POINT_Data", &DisplayStore::Display2DecimalPointData},
    {"LCD_BACKLIGHT_MODE", &DisplayStore::LcdBacklightMode},
    {"LCD_BACKLIGHT_TIME", &DisplayStore::LcdBacklightTime},
};

// These keys live in [SYSTEMDISP], a different section from the [SYSTEM] LANG_FLAG and UNIT_FLAG
// that the tool settings procedures handle, so the two never overwrite each other.
constexpr StoreKey<SystemDispStore> kSystemDispKeys[] = {
    {"LANG_FLAG", &SystemDispStore::LangFlag},
    {"UNIT_FLAG", &SystemDispStore::UnitFlag},
    {"TYPE", &SystemDispStore::Type},
    {"VERSION", &SystemDispStore::Version},
    {"ID_NO", &SystemDispStore::IdNo},
    {"SPEC_NO", &SystemDispStore::SpecNo},
};

// The same [MEASURE] keys and MeasureStore fields that ReadUnitScaleKeys and WriteUnitScaleKeys in
// tool_ini.cpp use, so either path can change the chart scales.
constexpr StoreKey<MeasureStore> kMeasureKeys[] = {
    {"Y-SCALE MAX", &MeasureStore::YScaleMax},
    {"Y-SCALE MIN", &MeasureStore::YScaleMin},
    {"X-SCALE CYCLE", &MeasureStore::XScaleCycle},
    {"X-SCALE POINT", &MeasureStore::XScalePoint},
};

// Only the three _CTL keys default to "0" when missing; every other [TDELTA] key reads as "" then.
constexpr StoreKey<TdeltaStore> kTdeltaKeys[] = {
    {"SEND_PATTERN", &TdeltaStore::SendPattern},
    {"SEND_COUNT", &TdeltaStore::SendCount},
    {"MEASURE_METHOD", &TdeltaStore::MeasureMethod},
    {"SATURATE_LEVEL", &TdeltaStore::SaturateLevel},
    {"RECEIVE_BALANCE", &TdeltaStore::ReceiveBalance},
    {"SIGNAL_PEEK", &TdeltaStore::SignalPeek},
    {"TRIGGER_LEVEL_CTL", &TdeltaStore::TriggerLevelCtl, "0"},
    {"TRIGGER_LEVEL", &TdeltaStore::TriggerLevel},
    {"WINDOW_CTL", &TdeltaStore::WindowCtl, "0"},
    {"U:OPEN_TIME", &TdeltaStore::UOpenTime},
    {"D:OPEN_TIME", &TdeltaStore::DOpenTime},
    {"AGC_CTL", &TdeltaStore::AgcCtl, "0"},
    {"U:AGC", &TdeltaStore::UAgc},
    {"D:AGC", &TdeltaStore::DAgc},
    {"SEND_WAIT_TIME", &TdeltaStore::SendWaitTime},
};

// Calls fn(section, keys, store) for each page store in file order.
template <class Fn>
void ForEachSection(Context& ctx, Fn&& fn)
{
    // Each call hands over a span of a different StoreKey type, so the lambda is compiled once per
    // store type; the call order fixes the section order of a new file.
    fn("PROCESS SETTING", std::span(kProcessKeys), ctx.gProcessStore);
    fn("RANGE", std::span(kRangeKeys), ctx.gRangeStore);
    fn("TOTAL", std::span(kTotalKeys), ctx.gTotalStore);
    fn("STATUS", std::span(kStatusKeys), ctx.gStatusStore);
    fn("DISPLAY", std::span(kDisplayKeys), ctx.gDisplayStore);
    fn("SYSTEMDISP", std::span(kSystemDispKeys), ctx.gSystemDispStore);
    fn("MEASURE", std::span(kMeasureKeys), ctx.gMeasureStore);
    fn("TDELTA", std::span(kTdeltaKeys), ctx.gTdeltaStore);
}

}  // namespace

// find returns npos when there is no NUL, and substr(0, npos) keeps the whole text; "12\0xy" gives
// "12".
std::string TrimNull(std::string_view text)
{
    return std::string(text.substr(0, text.find('\0')));
}

std::string IniValue(std::string_view buffer, std::string_view defaultText, int n)
{
    // n is the count of characters the read placed. Because callers reuse one buffer, a read that
    // places nothing can leave an earlier value in it, and the n check keeps that from showing
    // through: n = 0 gives defaultText whatever the buffer holds.
    return n <= 0 ? std::string(defaultText) : TrimNull(buffer);
}

void WriteParamKeys(platform::IniFile& file, Context& ctx)
{
    // The store is taken as const here because writing only reads each field through its member
    // pointer.
    ForEachSection(ctx, [&](std::string_view section, auto keys, const auto& store) {
        for (const auto& k : keys) file.WriteString(section, k.key, store.*k.field);
    });
    // Older files may carry a unit for the pulse width; it has none.
    file.WriteString("TOTAL", "TOTAL_PULSE_WIDTH1_Unit", std::nullopt);
}

bool WriteParamFile(Context& ctx, const std::string& path)
{
    // Loading before writing keeps the file's other sections and the places of keys it already
    // has; the result of Save is the only report of failure.
    auto file = platform::IniFile::Load(path);
    WriteParamKeys(file, ctx);
    return file.Save(path);
}

void ReadParamFile(Context& ctx, const std::string& path)
{
    ReadParamKeys(ctx, platform::IniFile::Load(path));
}

// One buffer serves all 104 reads, which is why each value goes through IniValue with its count.
void ReadParamKeys(Context& ctx, const platform::IniFile& file)
{
    std::string buffer;
    ForEachSection(ctx, [&](std::string_view section, auto keys, auto& store) {
        for (const auto& k : keys) {
            // A missing SENSOR_SPACING_Unit places its default "0", so n = 1 and the field becomes
            // "0". A present but empty key places nothing, so n = 0 and the field becomes "". A
            // missing key with no default also gives "".
            const int n = file.ReadString(section, k.key, k.defaultText, buffer);
            store.*k.field = IniValue(buffer, "", n);
        }
    });
}

}  // namespace qv
