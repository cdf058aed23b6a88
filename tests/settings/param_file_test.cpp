/*
 * Tests how the user settings file is written and read. kKeys lists the 104 keys of the store
 * sections in file order, each with an accessor for its Context field and the text reading gives
 * when the key is absent. Writing from nothing produces the sections in kKeys order. Writing over
 * an existing file keeps its other lines and keys in place and adds missing ones. Reading fills
 * every field, cuts long values, and matches sections and keys regardless of case. The last test
 * covers the TrimNull and IniValue helpers.
 */
#include "settings/param_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim_context.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// With field returning a reference into any Context, one table can both set and check the fields
// of several contexts. defaultText is "0" for most Unit keys and three TDELTA _CTL keys, and ""
// for the rest.
struct StoreKeyRow {
    const char* section;
    const char* key;
    std::string& (*field)(Context&);
    const char* defaultText;
};

// A captureless lambda, which converts to the field pointer; the macro is undefined after the
// table.
#define FIELD(store, member) [](Context& c) -> std::string& { return c.store.member; }

// All 104 keys of a user settings file in file order, with the field each one fills.
const std::vector<StoreKeyRow> kKeys = {
    {"PROCESS SETTING", "SENSOR_SPACING_Data", FIELD(gProcessStore, SensorSpacingData), ""},
    {"PROCESS SETTING", "SENSOR_SPACING_Unit", FIELD(gProcessStore, SensorSpacingUnit), "0"},
    {"PROCESS SETTING", "SENSOR_SPACING2_Data", FIELD(gProcessStore, SensorSpacing2Data), ""},
    {"PROCESS SETTING", "OUTER_DIAMETER_Data", FIELD(gProcessStore, OuterDiameterData), ""},
    {"PROCESS SETTING", "OUTER_DIAMETER_Unit", FIELD(gProcessStore, OuterDiameterUnit), "0"},
    {"PROCESS SETTING", "PIPE_MATERIAL_Data", FIELD(gProcessStore, PipeMaterialData), ""},
    {"PROCESS SETTING", "PIPE_S_V_Data", FIELD(gProcessStore, PipeSVData), ""},
    {"PROCESS SETTING", "PIPE_S_V_Unit", FIELD(gProcessStore, PipeSVUnit), "0"},
    {"PROCESS SETTING", "WALL_THICKNESS_Data", FIELD(gProcessStore, WallThicknessData), ""},
    {"PROCESS SETTING", "WALL_THICKNESS_Unit", FIELD(gProcessStore, WallThicknessUnit), "0"},
    {"PROCESS SETTING", "LINING_MATERIAL_Data", FIELD(gProcessStore, LiningMaterialData), ""},
    {"PROCESS SETTING", "LINING_S_V_Data", FIELD(gProcessStore, LiningSVData), ""},
    {"PROCESS SETTING", "LINING_S_V_Unit", FIELD(gProcessStore, LiningSVUnit), "0"},
    {"PROCESS SETTING", "LINING_THICKNESS_Data", FIELD(gProcessStore, LiningThicknessData), ""},
    {"PROCESS SETTING", "LINING_THICKNESS_Unit", FIELD(gProcessStore, LiningThicknessUnit), "0"},
    {"PROCESS SETTING", "KIND_OF_FLUID_Data", FIELD(gProcessStore, KindOfFluidData), ""},
    {"PROCESS SETTING", "FLUID_S_V_Data", FIELD(gProcessStore, FluidSVData), ""},
    {"PROCESS SETTING", "FLUID_S_V_Unit", FIELD(gProcessStore, FluidSVUnit), "0"},
    {"PROCESS SETTING", "VISCOSITY_Data", FIELD(gProcessStore, ViscosityData), ""},
    {"PROCESS SETTING", "VISCOSITY_Unit", FIELD(gProcessStore, ViscosityUnit), "0"},
    {"PROCESS SETTING", "SENSOR_MOUNT_Data", FIELD(gProcessStore, SensorMountData), ""},
    {"PROCESS SETTING", "SENSOR_TYPE_Data", FIELD(gProcessStore, SensorTypeData), ""},
    {"RANGE", "RANGE_KIND_Data", FIELD(gRangeStore, RangeKindData), ""},
    {"RANGE", "RANGE_UNIT_Data", FIELD(gRangeStore, RangeUnitData), ""},
    {"RANGE", "RANGE_TYPE_Data", FIELD(gRangeStore, RangeTypeData), ""},
    {"RANGE", "FULL_SCALE1_Data", FIELD(gRangeStore, FullScale1Data), ""},
    {"RANGE", "FULL_SCALE1_Unit", FIELD(gRangeStore, FullScale1Unit), "0"},
    {"RANGE", "FULL_SCALE2_Data", FIELD(gRangeStore, FullScale2Data), ""},
    {"RANGE", "FULL_SCALE2_Unit", FIELD(gRangeStore, FullScale2Unit), "0"},
    {"RANGE", "RANGE_HYSTERISIS_Data", FIELD(gRangeStore, RangeHysterisisData), ""},
    {"RANGE", "OUTPUT_BURNOUT_Data", FIELD(gRangeStore, OutputBurnoutData), ""},
    {"RANGE", "RANGE_BURNOUT_TIMER_Data", FIELD(gRangeStore, RangeBurnoutTimerData), ""},
    {"RANGE", "OUTPUT_LIMIT_High_Data", FIELD(gRangeStore, OutputLimitHighData), ""},
    {"RANGE", "OUTPUT_LIMIT_Low_Data", FIELD(gRangeStore, OutputLimitLowData), ""},
    {"RANGE", "RATE_LIMIT_Data", FIELD(gRangeStore, RateLimitData), ""},
    {"RANGE", "RATE_LIMIT_Unit", FIELD(gRangeStore, RateLimitUnit), "0"},
    {"RANGE", "RATE_LIMIT_TIMER_Data", FIELD(gRangeStore, RateLimitTimerData), ""},
    {"RANGE", "DUMPING_Data", FIELD(gRangeStore, DumpingData), ""},
    {"RANGE", "LOW_FLOW_OUTPUT_CUT_Data", FIELD(gRangeStore, LowFlowOutputCutData), ""},
    {"RANGE", "LOW_FLOW_OUTPUT_CUT_Unit", FIELD(gRangeStore, LowFlowOutputCutUnit), "0"},
    {"RANGE", "ZERO_Data", FIELD(gRangeStore, ZeroData), ""},
    {"RANGE", "ZERO_Unit", FIELD(gRangeStore, ZeroUnit), "0"},
    {"RANGE", "SPAN_Data", FIELD(gRangeStore, SpanData), ""},
    {"RANGE", "OPERATION_MODE_Data", FIELD(gRangeStore, OperationModeData), ""},
    {"TOTAL", "TOTAL_MODE_Data", FIELD(gTotalStore, TotalModeData), ""},
    {"TOTAL", "TOTAL_UNIT_Data", FIELD(gTotalStore, TotalUnitData), ""},
    {"TOTAL", "TOTAL_RATE_Data", FIELD(gTotalStore, TotalRateData), ""},
    {"TOTAL", "TOTAL_RATE_Unit", FIELD(gTotalStore, TotalRateUnit), "0"},
    {"TOTAL", "F_TOTAL_PRESET_Data", FIELD(gTotalStore, FTotalPresetData), ""},
    {"TOTAL", "F_TOTAL_PRESET_Unit", FIELD(gTotalStore, FTotalPresetUnit), "0"},
    {"TOTAL", "TOTAL_PULSE_WIDTH1_Data", FIELD(gTotalStore, TotalPulseWidth1Data), ""},
    {"TOTAL", "TOTAL_BURNOUT_Data", FIELD(gTotalStore, TotalBurnoutData), ""},
    {"TOTAL", "TOTAL_BURNOUT_TIMER_Data", FIELD(gTotalStore, TotalBurnoutTimerData), ""},
    {"STATUS", "DO1_OUTPUT_Data", FIELD(gStatusStore, Do1OutputData), ""},
    {"STATUS", "DO1_ALARM_Data", FIELD(gStatusStore, Do1AlarmData), ""},
    {"STATUS", "DO1_FLOW_SW_Data", FIELD(gStatusStore, Do1FlowSwData), ""},
    {"STATUS", "DO1_FLOW_SW_HIGH_Data", FIELD(gStatusStore, Do1FlowSwHighData), ""},
    {"STATUS", "DO1_FLOW_SW_HIGH_Unit", FIELD(gStatusStore, Do1FlowSwHighUnit), "0"},
    {"STATUS", "DO1_FLOW_SW_LOW_Data", FIELD(gStatusStore, Do1FlowSwLowData), ""},
    {"STATUS", "DO1_FLOW_SW_LOW_Unit", FIELD(gStatusStore, Do1FlowSwLowUnit), "0"},
    {"STATUS", "DO1_TOTAL_SW_Data", FIELD(gStatusStore, Do1TotalSwData), ""},
    {"STATUS", "DO1_TOTAL_SW_Unit", FIELD(gStatusStore, Do1TotalSwUnit), "0"},
    {"STATUS", "DO2_OUTPUT_Data", FIELD(gStatusStore, Do2OutputData), ""},
    {"STATUS", "DO2_ALARM_Data", FIELD(gStatusStore, Do2AlarmData), ""},
    {"STATUS", "DO2_FLOW_SW_Data", FIELD(gStatusStore, Do2FlowSwData), ""},
    {"STATUS", "DO2_FLOW_SW_HIGH_Data", FIELD(gStatusStore, Do2FlowSwHighData), ""},
    {"STATUS", "DO2_FLOW_SW_HIGH_Unit", FIELD(gStatusStore, Do2FlowSwHighUnit), "0"},
    {"STATUS", "DO2_FLOW_SW_LOW_Data", FIELD(gStatusStore, Do2FlowSwLowData), ""},
    {"STATUS", "DO2_FLOW_SW_LOW_Unit", FIELD(gStatusStore, Do2FlowSwLowUnit), "0"},
    {"STATUS", "DO2_TOTAL_SW_Data", FIELD(gStatusStore, Do2TotalSwData), ""},
    {"STATUS", "DO2_TOTAL_SW_Unit", FIELD(gStatusStore, Do2TotalSwUnit), "0"},
    {"STATUS", "DO1_CONTACT_ACTION_Data", FIELD(gStatusStore, Do1ContactActionData), ""},
    {"STATUS", "DO2_CONTACT_ACTION_Data", FIELD(gStatusStore, Do2ContactActionData), ""},
    {"DISPLAY", "DISPLAY1_SELECT_Data", FIELD(gDisplayStore, Display1SelectData), ""},
    {"DISPLAY", "DISPLAY1_DECIMAL_POINT_Data", FIELD(gDisplayStore, Display1DecimalPointData), ""},
    {"DISPLAY", "DISPLAY2_SELECT_Data", FIELD(gDisplayStore, Display2SelectData), ""},
    {"DISPLAY", "DISPLAY2_DECIMAL_POINT_Data", FIELD(gDisplayStore, Display2DecimalPointData), ""},
    {"DISPLAY", "LCD_BACKLIGHT_MODE", FIELD(gDisplayStore, LcdBacklightMode), ""},
    {"DISPLAY", "LCD_BACKLIGHT_TIME", FIELD(gDisplayStore, LcdBacklightTime), ""},
    {"SYSTEMDISP", "LANG_FLAG", FIELD(gSystemDispStore, LangFlag), ""},
    {"SYSTEMDISP", "UNIT_FLAG", FIELD(gSystemDispStore, UnitFlag), ""},
    {"SYSTEMDISP", "TYPE", FIELD(gSystemDispStore, Type), ""},
    {"SYSTEMDISP", "VERSION", FIELD(gSystemDispStore, Version), ""},
    {"SYSTEMDISP", "ID_NO", FIELD(gSystemDispStore, IdNo), ""},
    {"SYSTEMDISP", "SPEC_NO", FIELD(gSystemDispStore, SpecNo), ""},
    {"MEASURE", "Y-SCALE MAX", FIELD(gMeasureStore, YScaleMax), ""},
    {"MEASURE", "Y-SCALE MIN", FIELD(gMeasureStore, YScaleMin), ""},
    {"MEASURE", "X-SCALE CYCLE", FIELD(gMeasureStore, XScaleCycle), ""},
    {"MEASURE", "X-SCALE POINT", FIELD(gMeasureStore, XScalePoint), ""},
    {"TDELTA", "SEND_PATTERN", FIELD(gTdeltaStore, SendPattern), ""},
    {"TDELTA", "SEND_COUNT", FIELD(gTdeltaStore, SendCount), ""},
    {"TDELTA", "MEASURE_METHOD", FIELD(gTdeltaStore, MeasureMethod), ""},
    {"TDELTA", "SATURATE_LEVEL", FIELD(gTdeltaStore, SaturateLevel), ""},
    {"TDELTA", "RECEIVE_BALANCE", FIELD(gTdeltaStore, ReceiveBalance), ""},
    {"TDELTA", "SIGNAL_PEEK", FIELD(gTdeltaStore, SignalPeek), ""},
    {"TDELTA", "TRIGGER_LEVEL_CTL", FIELD(gTdeltaStore, TriggerLevelCtl), "0"},
    {"TDELTA", "TRIGGER_LEVEL", FIELD(gTdeltaStore, TriggerLevel), ""},
    {"TDELTA", "WINDOW_CTL", FIELD(gTdeltaStore, WindowCtl), "0"},
    {"TDELTA", "U:OPEN_TIME", FIELD(gTdeltaStore, UOpenTime), ""},
    {"TDELTA", "D:OPEN_TIME", FIELD(gTdeltaStore, DOpenTime), ""},
    {"TDELTA", "AGC_CTL", FIELD(gTdeltaStore, AgcCtl), "0"},
    {"TDELTA", "U:AGC", FIELD(gTdeltaStore, UAgc), ""},
    {"TDELTA", "D:AGC", FIELD(gTdeltaStore, DAgc), ""},
    {"TDELTA", "SEND_WAIT_TIME", FIELD(gTdeltaStore, SendWaitTime), ""},
};

#undef FIELD

// A distinct text for key number i (0-based), with blanks, symbols and non-ASCII letters.
std::string SampleText(std::size_t i)
{
    // The six kinds cycle, and the 1-based suffix keeps each text distinct: i = 0 gives "12.5#1"
    // and i = 6 gives "12.5#7". The '=' and ';' check that values pass through unchanged.
    const char* kinds[] = {"12.5", "-1", "[m/s]", "\xE6\xB5\x81\xE9\x87\x8F x", "a=b;c", "0"};
    return std::string(kinds[i % 6]) + "#" + std::to_string(i + 1);
}

// The store sections as written from nothing with the values fieldText(i).
template <class Fn>
std::string StoreSections(Fn fieldText)
{
    // A header is written each time the section changes from the row before, which relies on kKeys
    // keeping each section's rows together. The file opens "[PROCESS
    // SETTING]\nSENSOR_SPACING_Data=12.5#1\n", with LF endings and no blank lines.
    std::string out, section;
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        if (kKeys[i].section != section) out += "[" + (section = kKeys[i].section) + "]\n";
        out += std::string(kKeys[i].key) + "=" + fieldText(i) + "\n";
    }
    return out;
}

TEST(ParamFile, WritesAll104KeysInOrderAndReadsEachIntoItsField)
{
    // The later index arithmetic, such as TOTAL at 44 to 52, depends on this count.
    ASSERT_EQ(kKeys.size(), 104u);
    sim::SimContext a;
    for (std::size_t i = 0; i < kKeys.size(); ++i) kKeys[i].field(a.ctx) = SampleText(i);

    TempDir dir;
    const auto file = dir.File("user.ini");
    ASSERT_TRUE(WriteParamFile(a.ctx, file));
    const std::string expected = StoreSections(SampleText);
    EXPECT_EQ(ReadFile(file), expected);

    sim::SimContext b;
    // A fresh context proves that every field comes from the file and not from leftovers.
    ReadParamFile(b.ctx, file);
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        EXPECT_EQ(kKeys[i].field(b.ctx), SampleText(i)) << kKeys[i].key;

    // Writing over a file that already holds every key must reproduce it byte for byte, with no
    // key duplicated or moved.
    ASSERT_TRUE(WriteParamFile(b.ctx, file));
    EXPECT_EQ(ReadFile(file), expected);
}

TEST(ParamFile, FileWithoutStoreSectionsGivesEveryDefault)
{
    TempDir dir;
    const auto file = dir.File("user.ini");
    // An empty file, and one with only sections outside the stores.
    for (const std::string content : {"", "[SYSTEM]\nUNIT_FLAG=1\n[COMM]\nPORT=3\n"}) {
        WriteFile(file, content);
        sim::SimContext c;
        // Presetting "old" proves that reading writes the default into a field, rather than
        // leaving it alone, when its key is absent.
        for (const auto& row : kKeys) row.field(c.ctx) = "old";
        ReadParamFile(c.ctx, file);
        for (const auto& row : kKeys) EXPECT_EQ(row.field(c.ctx), row.defaultText) << row.key;
    }
}

TEST(ParamFile, EmptyValueReadsEmptyAndLongValueArrivesCut)
{
    TempDir dir;
    const auto file = dir.File("user.ini");
    // 300 nines arrive as 254. An empty OUTER_DIAMETER_Unit reads "" instead of its default "0".
    // The lowercase [tdelta] and agc_ctl still match, so AgcCtl also reads "", while the absent
    // WINDOW_CTL keeps "0".
    WriteFile(file, "[PROCESS SETTING]\nOUTER_DIAMETER_Unit=\nOUTER_DIAMETER_Data=" + std::string(300, '9') +
                        "\n[tdelta]\nagc_ctl=\n");
    sim::SimContext c;
    ReadParamFile(c.ctx, file);
    EXPECT_EQ(c.ctx.gProcessStore.OuterDiameterUnit, "");
    EXPECT_EQ(c.ctx.gProcessStore.OuterDiameterData, std::string(254, '9'));
    EXPECT_EQ(c.ctx.gTdeltaStore.AgcCtl, "");
    EXPECT_EQ(c.ctx.gTdeltaStore.WindowCtl, "0");
}

TEST(ParamFile, SavingOverAFileKeepsItsOtherLinesAndDropsThePulseWidthUnit)
{
    TempDir dir;
    const auto file = dir.File("user.ini");
    // TOTAL here holds one known key, a TOTAL_PULSE_WIDTH1_Unit line that kKeys lacks, and a NOTE
    // line; SYSTEM and OTHER are sections outside the stores.
    const std::string old =
        "[SYSTEM]\nUNIT_FLAG=1\n"
        "[TOTAL]\nTOTAL_BURNOUT_TIMER_Data=old\nTOTAL_PULSE_WIDTH1_Unit=[ms]\nNOTE=keep me\n"
        "[OTHER]\nX=1\n";
    WriteFile(file, old);
    sim::SimContext c;
    for (std::size_t i = 0; i < kKeys.size(); ++i) kKeys[i].field(c.ctx) = SampleText(i);
    ASSERT_TRUE(WriteParamFile(c.ctx, file));

    // Keys already there keep their places; new ones follow the last line of their section.
    std::string total = "[TOTAL]\nTOTAL_BURNOUT_TIMER_Data=" + SampleText(52) + "\nNOTE=keep me\n";
    // Rows 44 to 51, the other TOTAL keys, follow NOTE in kKeys order.
    for (std::size_t i = 44; i < 52; ++i) total += std::string(kKeys[i].key) + "=" + SampleText(i) + "\n";
    const std::string all = StoreSections(SampleText);
    const auto totalAt = all.find("[TOTAL]"), statusAt = all.find("[STATUS]");
    // The sections absent from the old file come last in kKeys order, with TOTAL left out because
    // it was rewritten in place. The pulse width unit line appears nowhere.
    const std::string expected = "[SYSTEM]\nUNIT_FLAG=1\n" + total + "[OTHER]\nX=1\n" + all.substr(0, totalAt) +
                                 all.substr(statusAt);
    EXPECT_EQ(ReadFile(file), expected);
}

TEST(ParamFile, OpeningTheToolSettingsFileFillsTheSharedKeysOnly)
{
    TempDir dir;
    const auto file = dir.File("QVN.ini");
    WriteFile(file,
              "[SYSTEM]\nUNIT_FLAG=0\n[COMM]\nPORT=1\n"
              "[RANGE]\nRANGE_KIND_Data=1\nRANGE_UNIT_Data=8\nOPERATION_MODE_Data=0\n"
              "[TOTAL]\nTOTAL_UNIT_Data=2\n"
              "[MEASURE]\nY-SCALE MAX=100\nY-SCALE MIN=-100\nX-SCALE CYCLE=1\nX-SCALE POINT=60\n");
    sim::SimContext c;
    // Only the store keys the file lists take its values. FullScale1Unit and SpanData, being
    // absent, fall back to "0" and "".
    ReadParamFile(c.ctx, file);
    EXPECT_EQ(c.ctx.gRangeStore.RangeKindData, "1");
    EXPECT_EQ(c.ctx.gRangeStore.RangeUnitData, "8");
    EXPECT_EQ(c.ctx.gRangeStore.OperationModeData, "0");
    EXPECT_EQ(c.ctx.gTotalStore.TotalUnitData, "2");
    EXPECT_EQ(c.ctx.gMeasureStore.YScaleMax, "100");
    EXPECT_EQ(c.ctx.gMeasureStore.XScalePoint, "60");
    EXPECT_EQ(c.ctx.gRangeStore.FullScale1Unit, "0");
    EXPECT_EQ(c.ctx.gRangeStore.SpanData, "");
}

TEST(ParamFile, FailedSaveReportsFalse)
{
    TempDir dir;
    sim::SimContext c;
    // The TempDir has no "missing" subdirectory, so the write cannot create the file.
    EXPECT_FALSE(WriteParamFile(c.ctx, dir.File("missing/user.ini")));
}

TEST(IniValue, GivesTheDefaultForNothingElseTheTextBeforeNul)
{
    // The text stops at the first NUL, a leading NUL gives "", and a text without one comes back
    // whole.
    EXPECT_EQ(TrimNull(std::string("abc\0def", 7)), "abc");
    EXPECT_EQ(TrimNull(std::string("\0abc", 4)), "");
    EXPECT_EQ(TrimNull("abc"), "abc");
    // A count of 0 or below gives the default. A count of 2 takes "12" and ignores what follows
    // it.
    EXPECT_EQ(IniValue(std::string("x\0", 2), "0", 0), "0");
    EXPECT_EQ(IniValue(std::string("x\0", 2), "0", -1), "0");
    EXPECT_EQ(IniValue(std::string("12\0zz", 5), "0", 2), "12");
}

}  // namespace
}  // namespace qv
