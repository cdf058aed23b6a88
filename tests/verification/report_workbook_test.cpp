// The report workbook: every mapped cell of each data kind in both forms, checked by an
// independent reader against a cell map written out here; the data-kind probe; failures that
// leave the workbook as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/ooxml_text.h"
#include "platform/workbook.h"
#include "platform/zip_package.h"
#include "sim_context.h"
#include "support/temp_dir.h"
#include "support/xlsx_check.h"
#include "verification/report_workbook.h"
#include "verification/verification_csv.h"

namespace qv {
namespace {

using platform::ooxml::CellName;
using test::ReadFile;
using test::TempDir;
using test::TemplatePath;
using test::WriteFile;
using test::XlsxExpectations;

// A run of data kind `kind` with a value of its own in every field, so that a value in a wrong
// cell shows. Kind 0 is a sound installation; the others carry alarm bits.
VerificationDataSet Fixture(int kind)
{
    // The kind's digit is appended to most fields so that a value written into another kind's
    // column is caught.
    const std::string k = std::to_string(kind);
    VerificationDataSet d;
    d.UnitSystem = 0;
    d.Damping = "5." + k;
    d.RangeKindText = "FLOW RATE";
    d.RangeTypeText = "SINGLE" + k;
    d.FullScale1 = "10" + k;
    d.FullScale2 = "-12.345" + k;
    d.Hysteresis = "1.0" + k;
    d.BurnoutText = "HOLD" + k;
    d.BurnoutTimer = "1" + k;
    d.FlowUnitText = "m3/h";
    d.SoftwareVersion = "=HYPERLINK(\"x\")" + k;  // a formula-like text stays a text
    d.OuterDiameter = "114.3" + k;
    d.PipeMaterialText = "CARBON STEEL" + k;
    d.WallThickness = "6.0" + k;
    d.LiningMaterialText = "NO LINING" + k;
    d.LiningThickness = "";  // a marked text of nothing
    d.FluidKindText = "WATER" + k;
    d.FluidSoundVelocity = "150" + k;
    d.Viscosity = "1.003" + k;
    d.SensorSpacing = "45.6" + k;
    d.MeasMethodText = "METHOD " + k;
    d.TriggerControlText = "AUTO" + k;
    d.TriggerLevelUp = "50.0" + k;
    d.TriggerLevelDown = "49.5" + k;
    d.MeasuredSoundVelocity = "1497." + k;
    d.TransitTimeT0C = "11" + k;
    d.TransitTimeT1 = "105.12" + k;
    d.TransitTimeT2 = "105.08" + k;
    d.TransitTimeT0 = "105.10" + k;
    d.TransitTimeDiff = "34.000" + k;
    d.ReynoldsNumber = "24800" + k;
    d.FlowVelocity = "1.52" + k;
    d.SignalPowerUp = "51.0" + k;
    d.SignalPowerDown = "48.5" + k;
    d.SignalPeakUp = "600" + k;
    d.SignalPeakDown = "590" + k;
    d.FaultBits = kind == 0 ? "0000000000000000" : "0100000000100010";
    // Each FaultBit entry takes the character at its own index. With kind 1's bits, FaultBit[1] is
    // "1" and FaultBit[0] is "0".
    for (std::size_t i = 0; i < d.FaultBit.size(); ++i) d.FaultBit[i] = d.FaultBits.substr(i, 1);
    for (int n = 0; n < 1024; ++n) {
        // Samples rise and fall at different rates and shift by the kind. For example WaveUp runs
        // from -3000+kind at index 0 to 4161+kind at index 1023, and WaveDown from 2000-kind to
        // -1069-kind.
        d.WaveUp[static_cast<std::size_t>(n)] = n * 7 - 3000 + kind;
        d.WaveDown[static_cast<std::size_t>(n)] = 2000 - n * 3 - kind;
    }
    // Fractional levels make any truncation of the written numbers show.
    d.WaveLevelUp = -3000.25 + kind;
    d.WaveLevelDown = 2920.5 + kind;
    // Each kind's capture times fall on a different day, 5+kind, so a time written under another
    // kind is caught.
    d.WaveTimeUp = {2012, 11, 5 + kind, 9, 3, 7, 250};
    d.WaveTimeDown = {2012, 11, 5 + kind, 10, 0, 59, 900};
    d.RunDate = "2012/11/0" + k;
    d.RunTime = "09:03:0" + k;
    return d;
}

// The texts a data set brings in a given form: in a run they are composed from the unit system,
// the flow unit and the tool; a record brings them as stored.
struct ReportTexts {
    // Unit texts, the tool version and the verdict, which a run derives but a record carries as
    // stored.
    std::string length, velocity, viscosity, flow, tool, verdict;
};

// The cells of data kind `kind`, with the shared cells when `shared`, as the report's readers
// know them.
void ExpectKind(XlsxExpectations& expect, const VerificationDataSet& d, const ReportTexts& t, int kind, bool shared,
                bool marks = true)
{
    const auto text = [&](std::string_view sheet, int row, int column, const std::string& value) {
        expect.Text(sheet, CellName(row, column), value);
    };
    const auto marked = [&](std::string_view sheet, int row, int column, const std::string& value) {
        expect.Marked(sheet, CellName(row, column), value);
    };
    // The shared cells are written by every kind, so only the last kind written should define
    // them.
    if (shared) {
        text("Page1", 6, 8, d.SoftwareVersion);  // H6
        text("Page1", 6, 23, t.tool);            // W6
        marked("Page1", 9, 8, d.OuterDiameter);
        text("Page1", 9, 12, t.length);          // L9
        text("Page1", 10, 8, d.PipeMaterialText);
        marked("Page1", 11, 8, d.WallThickness);
        text("Page1", 11, 12, t.length);
        text("Page1", 12, 8, d.LiningMaterialText);
        marked("Page1", 13, 8, d.LiningThickness);
        text("Page1", 13, 12, t.length);
        text("Page1", 14, 8, d.FluidKindText);
        marked("Page1", 15, 8, d.FluidSoundVelocity);
        text("Page1", 15, 12, t.velocity);
        marked("Page1", 16, 8, d.Viscosity);
        text("Page1", 16, 12, t.viscosity);
        // For example the fixture's "FLOW RATE" and "m3/h" give "FLOW RATE [m3/h]".
        text("Page1", 9, 21, d.RangeKindText + " [" + d.FlowUnitText + "]");  // U9
        marked("Page1", 10, 21, d.Damping);
        text("Page1", 11, 21, d.RangeTypeText);
        marked("Page1", 12, 21, d.FullScale1);
        text("Page1", 12, 25, t.flow);  // Y12
        marked("Page1", 13, 21, d.FullScale2);
        text("Page1", 13, 25, t.flow);
        marked("Page1", 14, 21, d.Hysteresis);
        text("Page1", 15, 21, d.BurnoutText);
        marked("Page1", 16, 21, d.BurnoutTimer);
        text("Page1", 21, 13, t.length);    // M21
        text("Page1", 27, 13, t.velocity);  // M27
        text("Page1", 34, 13, t.velocity);  // M34
        text("Page2", 5, 8, d.SoftwareVersion);
        text("Page2", 5, 23, t.tool);
    }

    // Three columns per kind: kind 0 starts at column 15 and kind 3 at column 24.
    const int k = 15 + 3 * kind;  // O, R, U, X
    text("Page1", 19, k, d.RunDate);
    text("Page1", 20, k, d.RunTime);
    marked("Page1", 21, k, d.SensorSpacing);
    // Row 22 of each kind's column must stay empty.
    expect.Empty("Page1", CellName(22, k));
    text("Page1", 23, k, d.MeasMethodText);
    text("Page1", 24, k, d.TriggerControlText);
    const std::vector<std::pair<int, std::string>> markedRows = {
        {25, d.TriggerLevelUp},  {26, d.TriggerLevelDown},     {27, d.MeasuredSoundVelocity}, {28, d.TransitTimeT0C},
        {29, d.TransitTimeT1},   {30, d.TransitTimeT2},        {31, d.TransitTimeT0},         {32, d.TransitTimeDiff},
        {33, d.ReynoldsNumber},  {34, d.FlowVelocity},         {35, d.SignalPowerUp},         {36, d.SignalPowerDown},
        {37, d.SignalPeakUp},    {38, d.SignalPeakDown}};
    for (const auto& [row, value] : markedRows) marked("Page1", row, k, value);
    // The verdict row follows the measured rows after a gap of two.
    text("Page1", 41, k, t.verdict);

    // Page2: one row per fault line, "*" left for a "0", right for anything else.
    const int left = 19 + 2 * kind;  // S, U, W, Y
    // Rows 18 and 20 have no fault bit, and bit 14 belongs to row 21.
    const std::vector<std::pair<int, std::size_t>> faultRows = {{11, 0}, {12, 1}, {13, 2}, {14, 3}, {15, 4},
                                                                {16, 5}, {17, 6}, {19, 7}, {21, 14}};
    // Every row from 11 to 21 is checked, so unmapped rows and, when marks is false, all rows must
    // have both cells empty.
    for (int row = 11; row <= 21; ++row) {
        std::string mark;  // "" none, "L" or "R"
        for (const auto& [faultRow, bit] : faultRows)
            if (faultRow == row && marks) mark = d.FaultBit[bit] == "0" ? "L" : "R";
        if (mark == "L") text("Page2", row, left, "*"); else expect.Empty("Page2", CellName(row, left));
        if (mark == "R") text("Page2", row, left + 1, "*"); else expect.Empty("Page2", CellName(row, left + 1));
    }

    // Six columns per kind: forward samples, its level, the negated level, reverse samples, its
    // level and its negated level.
    const int c = 6 * kind + 2;  // B, H, N, T
    const auto time = [&](int column, const std::optional<platform::LocalTime>& at) {
        if (!at) return expect.Empty("GaphData", CellName(3, column));
        // No zero padding and no milliseconds: {2012, 11, 6, 9, 3, 7, 250} becomes "2012/11/6
        // 9:3:7".
        text("GaphData", 3, column,
             std::to_string(at->year) + "/" + std::to_string(at->month) + "/" + std::to_string(at->day) + " " +
                 std::to_string(at->hour) + ":" + std::to_string(at->minute) + ":" + std::to_string(at->second));
    };
    time(c, d.WaveTimeUp);
    time(c + 3, d.WaveTimeDown);
    // The 1024 samples fill rows 5 to 1028; each level repeats on every row.
    for (int j = 0; j < 1024; ++j) {
        const int row = 5 + j;
        expect.Number("GaphData", CellName(row, c), d.WaveUp[static_cast<std::size_t>(j)]);
        expect.Number("GaphData", CellName(row, c + 1), d.WaveLevelUp);
        expect.Number("GaphData", CellName(row, c + 2), -d.WaveLevelUp);
        expect.Number("GaphData", CellName(row, c + 3), d.WaveDown[static_cast<std::size_t>(j)]);
        expect.Number("GaphData", CellName(row, c + 4), d.WaveLevelDown);
        expect.Number("GaphData", CellName(row, c + 5), -d.WaveLevelDown);
    }
}

std::string ToolVersion(const char* letter)
{
    // The build's version numbers joined by dots with the letter appended, e.g. 1, 2 and 3 with
    // "E" give "1.2.3E".
    return std::to_string(QV_VERSION_MAJOR) + "." + std::to_string(QV_VERSION_MINOR) + "." +
           std::to_string(QV_VERSION_PATCH) + letter;
}

// The texts a run composes for UnitSystem 0; tests override the verdict per kind.
const ReportTexts kRunTexts = {"[mm]", "[m/s]", "[E-6m2/s]", "[m3/h]", ToolVersion("E"), "fail"};

// A copy of a template, as a new report starts.
struct Report {
    // Keeps the template's path so the parts not rewritten can be compared against it.
    explicit Report(const std::string& language = "eng") : source(TemplatePath(language)), path(dir.File("report.xlsx"))
    {
        std::filesystem::copy_file(source, path);
        sim.ctx.app.gEdition = "R713";
        sim.ctx.app.gLangFlag = 1;
    }
    bool Write(const VerificationDataSet& data, int kind, ReportSource from = ReportSource::Run)
    {
        return WriteVerificationExcel(sim.ctx, data, path, kind, from);
    }
    DataKindFlags Probe(bool expected = true)
    {
        // The flags start at zero, so a failed probe can be shown to leave them untouched.
        DataKindFlags flags{};
        EXPECT_EQ(CheckWorkbookDataKinds(sim.ctx, path, flags), expected);
        return flags;
    }
    // Sets cells of `sheet` through the workbook layer.
    template <typename F>
    void Edit(std::string_view sheet, F&& edit)
    {
        std::string error;
        auto book = platform::Workbook::Open(path, error);
        ASSERT_TRUE(book) << error;
        auto s = book->Sheet(sheet);
        ASSERT_TRUE(s);
        edit(*s);
        ASSERT_TRUE(book->Save()) << book->Error();
    }

    sim::SimContext sim;
    TempDir dir;
    std::string source;
    std::string path;
};

// All four kinds go into one workbook in order, so the shared cells must hold kind 3's values.
TEST(ReportWorkbook, EachDataKindOfARunGoesIntoItsOwnColumnsAndTheSharedCellsTakeTheLast)
{
    for (const std::string language : {"jpn", "eng", "kwe"}) {
        SCOPED_TRACE(language);
        Report report(language);
        for (int kind = 0; kind < kDataKinds; ++kind) ASSERT_TRUE(report.Write(Fixture(kind), kind));
        // A successful write shows no message.
        EXPECT_TRUE(report.sim.ctx.script.Shown().empty());

        XlsxExpectations expect;
        for (int kind = 0; kind < kDataKinds; ++kind) {
            ReportTexts texts = kRunTexts;
            // Only kind 0's fixture lacks alarm bits, so only it passes.
            texts.verdict = kind == 0 ? "pass" : "fail";
            ExpectKind(expect, Fixture(kind), texts, kind, kind == kDataKinds - 1);
        }
        expect.PartsAs(report.source, {"xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml",
                                       "xl/worksheets/sheet3.xml", "xl/styles.xml"});
        EXPECT_EQ(expect.Check(report.path), "");
        // The probe must then find all four kinds.
        EXPECT_EQ(report.Probe(), (DataKindFlags{1, 1, 1, 1}));
    }
}

TEST(ReportWorkbook, ARecordBringsItsOwnUnitsVersionAndVerdictAndAlwaysItsMarks)
{
    Report report;
    VerificationDataSet record = Fixture(2);
    record.UnitSystem = 0;  // not in a record: the stored units hold
    record.FaultBits = "";  // not in a record either: the nine FaultBit characters hold
    record.SignalPeakUp = "no number";  // the stored verdict is taken as it stands
    record.OuterDiameterUnit = record.WallThicknessUnit = record.LiningThicknessUnit = "[inch]";
    record.SpacingUnit = "[in]";
    record.FluidSoundVelocityUnit = "[ft/s]";
    record.MeasuredSoundVelocityUnit = "[fps]";
    record.FlowVelocityUnit = "[fps]";
    record.ViscosityUnit = "[E-6ft2/s]";
    record.FullScale1Unit = record.FullScale2Unit = "[gal/min]";
    record.ToolVersionText = "2.9.1J";
    record.VerdictText = "pass";
    ASSERT_TRUE(report.Write(record, 2, ReportSource::Record));

    XlsxExpectations expect;
    // ExpectKind is run with shared set to false. The explicit checks below add the shared cells,
    // where a record keeps separate units. Spacing "[in]" differs from the lengths' "[inch]", and
    // measured and flow velocity "[fps]" differ from the fluid's "[ft/s]".
    ExpectKind(expect, record, {"[inch]", "[ft/s]", "[E-6ft2/s]", "[gal/min]", "2.9.1J", "pass"}, 2, false);
    expect.Text("Page1", "M21", "[in]");
    expect.Text("Page1", "M27", "[fps]");
    expect.Text("Page1", "M34", "[fps]");
    expect.Text("Page1", "W6", "2.9.1J");
    expect.Text("Page2", "W5", "2.9.1J");
    for (const char* ref : {"L9", "L11", "L13"}) expect.Text("Page1", ref, "[inch]");
    expect.Text("Page1", "L15", "[ft/s]");
    expect.Text("Page1", "L16", "[E-6ft2/s]");
    expect.Text("Page1", "Y12", "[gal/min]");
    expect.Text("Page1", "Y13", "[gal/min]");
    EXPECT_EQ(expect.Check(report.path), "");
}

TEST(ReportWorkbook, AReportFromARunAndOneFromItsRecordHoldTheSameCells)
{
    VerificationDataSet run = Fixture(1);
    // The length 10 keeps the embedded null and the "x\t" after it in the string.
    run.SoftwareVersion = std::string("V1\r\n2,3\0x\t", 10);  // the converter's bytes as read
    Report fromRun;
    ASSERT_TRUE(fromRun.Write(run, 1));
    const std::string record = fromRun.dir.File("Verification1.csv");
    // Writing the run's record and reading it back gives the data set a record-based report is
    // built from.
    ASSERT_TRUE(WriteVerificationCsv(fromRun.sim.ctx, run, record, 1));
    VerificationDataSet stored;
    ASSERT_TRUE(ReadVerificationCsv(fromRun.sim.ctx, record, stored));
    Report fromRecord;
    ASSERT_TRUE(fromRecord.Write(stored, 1, ReportSource::Record));

    const auto sheet = [](const std::string& path, const char* part) {
        platform::ZipError error;
        std::string xml;
        const auto package = platform::ZipPackage::Open(ReadFile(path), error);
        EXPECT_TRUE(package && package->Read(part, xml, error)) << error.text;
        return xml;
    };
    for (const char* part : {"xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml", "xl/worksheets/sheet3.xml"})
        EXPECT_TRUE(sheet(fromRun.path, part) == sheet(fromRecord.path, part)) << part << " differs";
    XlsxExpectations expect;
    // "V1", then blanks for "\r" and "\n", then "2,3", a blank for the null, "x", and a blank for
    // the tab.
    expect.Text("Page1", "H6", "V1  2,3 x ");  // control characters as blanks
    expect.Text("Page2", "H5", "V1  2,3 x ");
    EXPECT_EQ(expect.Check(fromRun.path), "");
}

TEST(ReportWorkbook, ARunWithoutAlarmBitsClearsTheMarksFailsAndAnUnreadUnitSystemGivesInch)
{
    Report report;
    // Kind 1's fixture sets "*" marks, so the second write has something to clear.
    ASSERT_TRUE(report.Write(Fixture(1), 1));  // marks first, so the clearing shows
    VerificationDataSet run = Fixture(1);
    run.UnitSystem = -1;
    run.FaultBits = "";
    run.SignalPeakUp = "6757";  // within the limits: only the missing alarm bits fail it
    run.SignalPeakDown = "5529";
    run.SignalPowerUp = "44.51";
    run.SignalPowerDown = "45";
    ASSERT_TRUE(report.Write(run, 1));

    XlsxExpectations expect;
    // UnitSystem -1 yields inch-based units, while the flow unit still comes from FlowUnitText.
    // With marks false, every fault cell must be empty.
    ExpectKind(expect, run, {"[inch]", "[ft/s]", "[E-6ft2/s]", "[m3/h]", ToolVersion("E"), "fail"}, 1, true, false);
    EXPECT_EQ(expect.Check(report.path), "");
}

TEST(ReportWorkbook, AFailureShowsItsReasonAndLeavesTheWorkbookAsItWas)
{
    struct Case {
        const char* name;
        std::function<void(Report&, VerificationDataSet&)> arrange;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a peak that is no number", [](Report&, VerificationDataSet& d) { d.SignalPeakUp = ""; },
         "Signal peek-Up: \"\" is not a number."},
        {"a power outside 16 bits", [](Report&, VerificationDataSet& d) { d.SignalPowerDown = "40000"; },
         "Signal power-Down: \"40000\" lies outside -32768 to 32767."},
        {"no GaphData sheet",
         [](Report& r, VerificationDataSet&) {
             platform::ZipError error;
             auto package = platform::ZipPackage::Open(ReadFile(r.path), error);
             std::string workbook;
             ASSERT_TRUE(package && package->Read("xl/workbook.xml", workbook, error)) << error.text;
             // 10 is the length of "\"GaphData\"" including its two quotes; the sheet is renamed
             // only in the workbook part.
             workbook.replace(workbook.find("\"GaphData\""), 10, "\"GraphData\"");
             package->Replace("xl/workbook.xml", workbook);
             ASSERT_TRUE(package->Build(error.text)) << error.text;
             WriteFile(r.path, package->Bytes());
         },
         "has no sheet named \"GaphData\"."},
        {"no workbook", [](Report& r, VerificationDataSet&) { WriteFile(r.path, "Data Kind,Benchmark\r\n"); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Report report;
        // A successful first write gives the unchanged-file check a real workbook to compare.
        ASSERT_TRUE(report.Write(Fixture(0), 0));
        VerificationDataSet data = Fixture(1);
        c.arrange(report, data);
        report.sim.ctx.script.AnswerMessage(ui::MsgResult::Ok);
        const std::string before = ReadFile(report.path);

        EXPECT_FALSE(report.Write(data, 1));
        EXPECT_EQ(ReadFile(report.path), before);
        const auto& shown = report.sim.ctx.script.Shown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].style.icon, ui::MsgIcon::Information);
        EXPECT_EQ(shown[0].style.title, "Quorvane2");
        EXPECT_NE(shown[0].text.find(report.path), std::string::npos) << shown[0].text;
        EXPECT_NE(shown[0].text.find(c.reason), std::string::npos) << shown[0].text;
        // The first entry in the folder is expected to be the report itself.
        EXPECT_EQ(std::filesystem::directory_iterator(report.dir.Path())->path().filename(), "report.xlsx");
    }
}

TEST(ReportWorkbook, TheProbeFindsExactlyTheKindsWrittenAndAnythingInTheirFirstCaptureCell)
{
    Report report("jpn");
    // A fresh template holds no kind.
    EXPECT_EQ(report.Probe(), (DataKindFlags{0, 0, 0, 0}));
    ASSERT_TRUE(report.Write(Fixture(0), 0));
    ASSERT_TRUE(report.Write(Fixture(2), 2));
    const std::string before = ReadFile(report.path);
    EXPECT_EQ(report.Probe(), (DataKindFlags{1, 0, 1, 0}));
    // Probing must not alter the file.
    EXPECT_EQ(ReadFile(report.path), before);

    // A blank or a number counts; empty cells and the reverse capture time do not.
    report.Edit("GaphData", [](platform::Worksheet& s) {
        // Column 20 is kind 3's forward time cell, so a single blank there counts.
        s.SetText(3, 20, " ");  // T3
        s.SetText(3, 2, "");    // B3 and B5, Benchmark's forward time and first sample
        s.SetText(5, 2, "");
        // Column 11 is kind 1's reverse time cell (8 + 3), which the probe ignores; kind 0 is lost
        // once its forward time and first sample are emptied.
        s.SetInteger(3, 11, 5);  // K3, Verification1's reverse time
    });
    EXPECT_EQ(report.Probe(), (DataKindFlags{0, 0, 1, 1}));
    // Column 8 is kind 1's forward time cell, so a number there restores kind 1.
    report.Edit("GaphData", [](platform::Worksheet& s) { s.SetReal(3, 8, 0.5); });  // H3
    EXPECT_EQ(report.Probe(), (DataKindFlags{0, 1, 1, 1}));

    // A kind whose forward wave was not captured has no time and is found by its first sample.
    VerificationDataSet uncaptured = Fixture(0);
    // With no forward time, B3 stays empty, but B5 holds kind 0's first sample, -3000, so kind 0
    // is still found.
    uncaptured.WaveTimeUp.reset();
    ASSERT_TRUE(report.Write(uncaptured, 0));
    EXPECT_EQ(report.Probe(), (DataKindFlags{1, 1, 1, 1}));
    EXPECT_TRUE(report.sim.ctx.script.Shown().empty());
}

TEST(ReportWorkbook, AProbeThatCannotReadShowsWhyAndLeavesTheFlagsAndTheFile)
{
    Report report;
    WriteFile(report.path, "not a workbook");
    // Two answers are queued, one for each failed probe's message.
    report.sim.ctx.script.AnswerMessage(ui::MsgResult::Ok);
    report.sim.ctx.script.AnswerMessage(ui::MsgResult::Ok);
    EXPECT_EQ(report.Probe(false), (DataKindFlags{0, 0, 0, 0}));
    EXPECT_EQ(ReadFile(report.path), "not a workbook");
    ASSERT_EQ(report.sim.ctx.script.Shown().size(), 1u);
    EXPECT_EQ(report.sim.ctx.script.Shown()[0].style.icon, ui::MsgIcon::Information);

    std::filesystem::remove(report.path);
    // A missing file also fails with a message, and the probe does not create the file.
    EXPECT_EQ(report.Probe(false), (DataKindFlags{0, 0, 0, 0}));
    EXPECT_EQ(report.sim.ctx.script.Shown().size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(report.path));
}

}  // namespace
}  // namespace qv
