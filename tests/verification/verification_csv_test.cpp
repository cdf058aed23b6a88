// The CSV record of a verification: the lines of a fixture run, the verdict at its limits, the
// tool's version text, a failed write that keeps the previous record, and the reader: the data
// kind check, a record read back into an equal data set, and a table of malformed records.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "block_values.h"
#include "link/blocks/wave_capture_block.h"
#include "platform/csv.h"
#include "sim_context.h"
#include "support/temp_dir.h"
#include "verification/report_texts.h"
#include "verification/verification_csv.h"
#include "verification/verification_reads.h"

namespace qv {
namespace {

using Lines = std::vector<std::string>;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;
using ui::MsgResult;

// A run as the reads would leave it: metric units, a flow-rate range, a sound installation.
VerificationDataSet FixtureRun()
{
    // Every field the writer takes is set here, so the whole record of this run is known in
    // advance: kFixtureHead and the sample checks below follow from these values.
    VerificationDataSet d;
    // Unit system 0 gives the metric units of the fixture record, such as [mm] and [m/s]; a later
    // test shows that -1 gives inch units instead.
    d.UnitSystem = 0;
    d.Damping = "5.0";
    d.RangeKind = 1;
    d.RangeKindText = "FLOW RATE";
    d.RangeTypeText = "SINGLE";
    d.FullScale1 = "100";
    d.FullScale2 = "-12.3456";
    d.Hysteresis = "1.00";
    d.BurnoutText = "HOLD";
    d.BurnoutTimer = "10";
    d.FlowUnitIndex = 8;
    d.FlowUnitText = "m3/h";
    // The two trailing blanks are written into the record line unchanged, so any comparison of
    // this text must keep them.
    d.SoftwareVersion = "VER 03.10.02  ";
    d.OuterDiameter = "114.30";
    d.PipeMaterialText = "CARBON STEEL";
    d.WallThickness = "6.00";
    d.LiningMaterialText = "NO LINING";
    d.LiningThickness = "0.00";
    d.FluidKindText = "WATER";
    d.FluidSoundVelocity = "1500";
    d.Viscosity = "1.0038";
    d.SensorSpacing = "45.67";
    d.SpacingUnit = "mm";
    d.MeasMethod = 2;
    d.MeasMethodText = "METHOD 3";
    d.TriggerControlText = "AUTO";
    d.TriggerLevelUp = "50.00";
    d.TriggerLevelDown = "49.50";
    d.MeasuredSoundVelocity = "1497.5";
    d.TransitTimeT0C = "105";
    d.TransitTimeT1 = "105.123";
    d.TransitTimeT2 = "105.089";
    d.TransitTimeT0 = "105.106";
    d.TransitTimeDiff = "34.0000";
    d.ReynoldsNumber = "248000";
    d.FlowVelocity = "1.523";
    d.SignalPowerUp = "50.00";
    d.SignalPowerDown = "48.50";
    d.SignalPeakUp = "6000";
    d.SignalPeakDown = "5900";
    // Sixteen zero characters, with the signal values inside their limits, make the verdict pass.
    d.FaultBits = "0000000000000000";
    d.FaultBit.fill("0");
    // With these formulas the up wave starts -3000, -2880 and ends at n = 1023, where 1023 % 50 =
    // 23 gives 23 * 120 - 3000 = -240; the down wave ends at -(1023 % 40) * 150 + 2000 = -23 * 150
    // + 2000 = -1450.
    for (int n = 0; n < 1024; ++n) {
        d.WaveUp[static_cast<std::size_t>(n)] = (n % 50) * 120 - 3000;
        d.WaveDown[static_cast<std::size_t>(n)] = -(n % 40) * 150 + 2000;
    }
    // Each sample line carries the level and then its negation, so -3000 appears as "-3000,3000"
    // and -2920.5 as "-2920.5,2920.5".
    d.WaveLevelUp = -3000;
    d.WaveLevelDown = -2920.5;
    // The record holds whole seconds only, so the 250 and 900 milliseconds do not appear in the
    // Measurement time lines.
    d.WaveTimeUp = {2026, 12, 13, 4, 24, 5, 250};
    d.WaveTimeDown = {2026, 12, 13, 4, 24, 7, 900};
    d.RunDate = "2026/12/13";
    d.RunTime = "04:24:08";
    return d;
}

// These are the 56 lines before the first sample, in the texts that the fixture's language
// settings select. Index 42 holds the verdict and indices 44 to 52 hold the nine E-lines.
const Lines kFixtureHead = {
    "Data Kind,Verification2",
    "TIME,2026/12/13 04:24:08",
    "[CUSTOMER]",
    "SOFTWARE VERSION NO:,VER 03.10.02  ",
    "LOADER SOFTWARE VERSION NO:,3.0.0E",
    "[Setting Unit]",
    "Pipe Outer Diameter:,114.30,[mm]",
    "Pipe Material:,CARBON STEEL",
    "Wall Thickness:,6.00,[mm]",
    "Lining Meterial:,NO LINING",
    "Lining Thickness:,0.00,[mm]",
    "Kind of Fluid:,WATER",
    "Sound Velocity in Fluid:,1500,[m/s]",
    "Dynamic viscosity coefficient:,1.0038,[E-6m2/s]",
    "Range Kind[unit]:,FLOW RATE[m3/h]",
    "Damping:,5.0,[sec]",
    "Range Type:,SINGLE",
    "Full Scale1:,100,[m3/h]",
    "Full Scale2:,-12.3456,[m3/h]",
    "Hysteresis:,1.00,[%]",
    "Burnout(current):,HOLD",
    "Burnout Timer:,10,[sec]",
    "[DESCRIPTION]",
    "Benchmark verification:[Date],2026/12/13",
    "Benchmark verification:[Time],04:24:08",
    "Sensor Spacing:,45.67,[mm]",
    "Measurement method:,METHOD 3",
    "Trigger Control:,AUTO",
    "Trigger level -UP:,50.00,[%]",
    "Trigger level -Down:,49.50,[%]",
    "Measurement fluid velocity:,1497.5,[m/s]",
    "Transit time T0C:,105,[usec]",
    "Transit time-Up T1:,105.123,[usec]",
    "Transit time-Down T2:,105.089,[usec]",
    "Average Transit time T0:,105.106,[usec]",
    "Transit time difference DT:,34.0000,[nsec]",
    "Reynolds number Re:,248000",
    "Flow velocity V:,1.523,[m/s]",
    "Signal power-Up:,50.00,[%]",
    "Signal power-Down:,48.50,[%]",
    "Signal peek-Up:,6000",
    "Signal peek-Down:,5900",
    "Internal Fault Detection:,pass",
    "[INTERNAL FAULT DETECTION]",
    "E1:Device error1:,0",
    "E1:Device error2:,0",
    "E2:Data collection error:,0",
    "E2:Window scanning:,0",
    "E2:No received signal:,0",
    "E2:Received signal error:,0",
    "E2:Received signal range over:,0",
    "E2:Calculation failure:,0",
    "E4:Range over:,0",
    "[Mesurement Data]",
    "Measurement time,2026/12/13 04:24:05",
    "KIND,U:RECEIVED DATA",
};

class VerificationCsvTest : public ::testing::Test {
protected:
    VerificationCsvTest()
    {
        // Offset 5000 with flag 1 and edition R713 give the English labels of kFixtureHead and the
        // loader version 3.0.0E; tests that need Japanese texts change these.
        cx.app.gLangOffset = 5000;
        cx.app.gLangFlag = 1;
        cx.app.gEdition = "R713";
    }

    // The lines of the file at `path`, which must be a record as the tool writes them.
    Lines FileLines(const std::string& path)
    {
        // Asserting the byte-order mark and the final CR LF here means every test that reads a
        // written record also checks the file's framing.
        const std::string content = ReadFile(path);
        EXPECT_TRUE(content.starts_with(platform::kUtf8Bom));
        EXPECT_TRUE(content.ends_with("\r\n"));
        Lines lines;
        for (const auto line : platform::TextLines(content)) lines.emplace_back(line);
        return lines;
    }
    std::string Written(const VerificationDataSet& data)
    {
        // Every call writes the same name in the temp folder, so a later call replaces the earlier
        // record.
        const std::string path = dir.File("Verification2.csv");
        EXPECT_TRUE(WriteVerificationCsv(cx, data, path, Verification2));
        return path;
    }
    std::string RecordFile(const Lines& lines, const std::string& name = "record.csv")
    {
        // Records built here bypass the writer, so the reader can be fed lines that the writer
        // would never produce.
        const std::string path = dir.File(name);
        WriteFile(path, platform::CsvText(lines));
        return path;
    }

    // sim is declared before cx, so it is built first, and cx refers into it for the fixture's
    // whole lifetime.
    sim::SimContext sim;
    Context& cx = sim.ctx;
    TempDir dir;
};

TEST_F(VerificationCsvTest, TheRecordOfARunLineByLine)
{
    const Lines lines = FileLines(Written(FixtureRun()));
    // 2106 = 56 head lines + 1024 up samples + 2 header lines of the down wave + 1024 down
    // samples.
    ASSERT_EQ(lines.size(), 2106u);
    for (std::size_t i = 0; i < kFixtureHead.size(); ++i) EXPECT_EQ(lines[i], kFixtureHead[i]) << "line " << i + 1;
    // A sample line holds the sample number counted from 1, the sample, the level and the negated
    // level. Index 56 is the first up sample and index 1079 is the 1024th.
    EXPECT_EQ(lines[56], "1,-3000,-3000,3000");
    EXPECT_EQ(lines[57], "2,-2880,-3000,3000");
    EXPECT_EQ(lines[1079], "1024,-240,-3000,3000");
    EXPECT_EQ(lines[1080], "Measurement time,2026/12/13 04:24:07");
    EXPECT_EQ(lines[1081], "KIND,D:RECEIVED DATA");
    // The down wave's header lines and samples follow directly after the last up sample.
    EXPECT_EQ(lines[1082], "1,2000,-2920.5,2920.5");
    EXPECT_EQ(lines[2105], "1024,-1450,-2920.5,2920.5");
}

TEST_F(VerificationCsvTest, InchUnitsAndValuesThatCouldBreakTheirLine)
{
    VerificationDataSet d = FixtureRun();
    d.UnitSystem = -1;  // the unit-system read failed and the run went on
    d.FlowUnitText = "ft3/h";
    // These nine bytes include CR, LF and NUL. Each of them becomes a space, which gives "V1  2,3
    // x", while the comma in this line stays.
    d.SoftwareVersion = std::string("V1\r\n2,3\0x", 9);
    // The diameter line has a unit field after its value, and here the comma becomes a space.
    d.OuterDiameter = "1,5";
    d.Damping = "";
    // Empty fault bits make the verdict fail, and empty FaultBit entries leave the E-lines with
    // nothing after their comma.
    d.FaultBits = "";
    d.FaultBit.fill("");
    // A zero level is written as 0 in both level fields, with no minus sign on its negation.
    d.WaveLevelUp = 0;
    const Lines lines = FileLines(Written(d));
    ASSERT_EQ(lines.size(), 2106u);
    EXPECT_EQ(lines[3], "SOFTWARE VERSION NO:,V1  2,3 x");
    EXPECT_EQ(lines[6], "Pipe Outer Diameter:,1 5,[inch]");
    EXPECT_EQ(lines[8], "Wall Thickness:,6.00,[inch]");
    EXPECT_EQ(lines[12], "Sound Velocity in Fluid:,1500,[ft/s]");
    EXPECT_EQ(lines[13], "Dynamic viscosity coefficient:,1.0038,[E-6ft2/s]");
    EXPECT_EQ(lines[14], "Range Kind[unit]:,FLOW RATE[ft3/h]");
    EXPECT_EQ(lines[15], "Damping:,,[sec]");
    EXPECT_EQ(lines[17], "Full Scale1:,100,[ft3/h]");
    EXPECT_EQ(lines[25], "Sensor Spacing:,45.67,[inch]");
    EXPECT_EQ(lines[37], "Flow velocity V:,1.523,[ft/s]");
    EXPECT_EQ(lines[42], "Internal Fault Detection:,fail");
    EXPECT_EQ(lines[44], "E1:Device error1:,");
    EXPECT_EQ(lines[52], "E4:Range over:,");
    EXPECT_EQ(lines[56], "1,-3000,0,0");
}

TEST_F(VerificationCsvTest, ARunOnTheSimulatorPassesUnlessTheConverterSaysOtherwise)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* verdict;
    };
    // 0x0010 sets alarm bit 4, which has no E-line. A forward peak of 5528 is one below 5529, the
    // lowest peak that passes in the FaultVerdict table.
    const Case cases[] = {
        {"a sound installation", [] {}, "pass"},
        {"an alarm without an E-line", [this] { sim.behaviours.live->alarms = 0x0010; }, "fail"},
        {"a weak forward signal", [this] { sim::SetField(sim.converter, WavePeakBlock::PeakU, 5528); }, "fail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        VerificationDataSet data;
        VerificationReads reads(cx, data);
        // Steps run in order from 1 to kSteps, and each one must succeed, so the data set holds
        // every value that the writer takes.
        for (int step = 1; step <= VerificationReads::kSteps; ++step) ASSERT_TRUE(reads.RunStep(step));
        const Lines lines = FileLines(Written(data));
        ASSERT_EQ(lines.size(), 2106u);
        EXPECT_EQ(lines[42], std::string("Internal Fault Detection:,") + c.verdict);
        // This E-line stays 0 in every case, so the fail verdicts are not carried by a
        // no-received-signal E-line.
        EXPECT_EQ(lines[48], "E2:No received signal:,0");
    }
}

TEST_F(VerificationCsvTest, JapaneseTextsInTheLinesTheyName)
{
    // Offset 0 and flag 0 switch the fixed labels to text table entries and the loader version to
    // its J letter.
    cx.app.gLangOffset = 0;
    cx.app.gLangFlag = 0;
    const Lines lines = FileLines(Written(FixtureRun()));
    // Only the label changes; the value after the comma stays as it is in the English record.
    EXPECT_EQ(lines[1], cx.texts.Get(991) + ",2026/12/13 04:24:08");
    EXPECT_EQ(lines[4], "LOADER SOFTWARE VERSION NO:,3.0.0J");
    EXPECT_EQ(lines[54], cx.texts.Get(4080) + ",2026/12/13 04:24:05");
    EXPECT_EQ(lines[55], cx.texts.Get(2350) + "," + cx.texts.Get(1580));
    EXPECT_EQ(lines[1081], cx.texts.Get(2350) + "," + cx.texts.Get(1290));
}

TEST_F(VerificationCsvTest, ToolVersionTextByEditionAndLanguage)
{
    // R502 gives D under either flag. R713 and R924 give E under flag 1 and J under flag 0. An
    // empty or unlisted edition gives the bare 3.0.0.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"R502", 0, "3.0.0D"}, {"R502", 1, "3.0.0D"}, {"R713", 1, "3.0.0E"}, {"R713", 0, "3.0.0J"},
        {"R924", 1, "3.0.0E"}, {"R924", 0, "3.0.0J"}, {"", 1, "3.0.0"},      {"R999", 0, "3.0.0"},
    };
    for (const auto& [edition, langFlag, text] : cases) {
        cx.app.gEdition = edition;
        cx.app.gLangFlag = static_cast<std::int16_t>(langFlag);
        EXPECT_EQ(ToolVersionText(cx.app), text) << edition << " " << langFlag;
    }
}

TEST(FaultVerdict, PassOnlyWithinEveryLimitAndWithoutAlarm)
{
    struct Case {
        const char *peakUp, *peakDown, *powerUp, *powerDown, *bits, *verdict;
    };
    const char* none = "0000000000000000";
    // Peaks pass from 5529 to 6757 inclusive, in either direction. Powers are rounded half to even
    // and pass from 45, so 44.50 becomes 44 and fails, while 44.51 and 45.50 (which becomes 46)
    // pass. A set fault character or an empty bit string fails. A nullptr verdict means the value
    // could not be taken at all.
    const Case cases[] = {
        {"6000", "5900", "50.00", "48.50", none, "pass"},
        {"5529", "6757", "45.00", "45", none, "pass"},
        {"5528", "6000", "50", "50", none, "fail"},
        {"6758", "6000", "50", "50", none, "fail"},
        {"6000", "5528", "50", "50", none, "fail"},
        {"6000", "6758", "50", "50", none, "fail"},
        {"6000", "6000", "44.50", "50", none, "fail"},  // halves to even: 44
        {"6000", "6000", "50", "44.50", none, "fail"},
        {"6000", "6000", "44.51", "44.51", none, "pass"},
        {"6000", "6000", "45.50", "45.5", none, "pass"},
        {"6000", "6000", "50", "50", "0000000000010000", "fail"},  // bit 4, no E-line of its own
        {"6000", "6000", "50", "50", "", "fail"},
        {"6000", "-32768", "50", "50", none, "fail"},
        {"6000", "6000", "", "50", none, nullptr},
        {"abc", "6000", "50", "50", none, nullptr},
        {"6000", "32768", "50", "50", none, nullptr},
        {"6000", "6000", "50", "32767.5", none, nullptr},
    };
    // 32768 lies past 32767, the top of a 16-bit signed value, and 32767.5 rounds half to even to
    // 32768, so both give an error rather than a fail. -32768 is in range and simply below the
    // peak limit.
    for (const Case& c : cases) {
        VerificationDataSet d;
        d.SignalPeakUp = c.peakUp;
        d.SignalPeakDown = c.peakDown;
        d.SignalPowerUp = c.powerUp;
        d.SignalPowerDown = c.powerDown;
        d.FaultBits = c.bits;
        std::string error;
        // The error text matters only when no verdict comes back; these cases check that it is not
        // empty, not what it says.
        const auto verdict = FaultVerdict(d, error);
        const std::string what = std::string(c.peakUp) + "/" + c.peakDown + "/" + c.powerUp + "/" + c.powerDown;
        if (c.verdict) {
            EXPECT_EQ(verdict, std::optional<std::string>(c.verdict)) << what;
        } else {
            EXPECT_FALSE(verdict.has_value()) << what;
            EXPECT_FALSE(error.empty()) << what;
        }
    }
}

TEST_F(VerificationCsvTest, AFailedWriteKeepsThePreviousRecord)
{
    // The first, good write leaves a record whose bytes must survive the failed writes that
    // follow.
    const std::string path = Written(FixtureRun());
    const std::string previous = ReadFile(path);

    // A peak that is no number: the verdict cannot be taken, nothing is written.
    VerificationDataSet d = FixtureRun();
    d.SignalPeakUp = "";
    d.SoftwareVersion = "NEW";
    // The queued Ok answers the one critical message that the failed write shows.
    cx.script.AnswerMessage(MsgResult::Ok);
    // An empty peak stops the write. The message is the path, then CR LF, then the field's label
    // and its empty value.
    EXPECT_FALSE(WriteVerificationCsv(cx, d, path, Verification2));
    ASSERT_EQ(cx.script.Messages().size(), 1u);
    EXPECT_EQ(cx.script.Messages()[0], path + "\r\nSignal peek-Up: \"\" is not a number.");
    EXPECT_EQ(cx.script.Shown()[0].style.icon, ui::MsgIcon::Critical);
    EXPECT_EQ(cx.script.Shown()[0].style.title, "Quorvane2");
    // The old record stays byte for byte, even though d carries a different software version.
    EXPECT_EQ(ReadFile(path), previous);

    // A folder that does not exist: the system's text.
    const std::string nowhere = dir.File("CSVDATA/Benchmark.csv");
    cx.script.AnswerMessage(MsgResult::Ok);
    EXPECT_FALSE(WriteVerificationCsv(cx, FixtureRun(), nowhere, Benchmark));
    EXPECT_EQ(cx.script.Messages().back(), nowhere + "\r\n" + std::make_error_code(std::errc::no_such_file_or_directory).message());

    // A record of the same name is replaced without a question.
    d.SignalPeakUp = "6000";
    // No answer is queued here, and the write over the existing record still succeeds.
    EXPECT_TRUE(WriteVerificationCsv(cx, d, path, Verification2));
    EXPECT_EQ(FileLines(path)[3], "SOFTWARE VERSION NO:,NEW");
}

TEST_F(VerificationCsvTest, CheckCsvDataKindComparesTheNameAfterTheFirstComma)
{
    struct Case {
        std::string content;
        int kind;
        bool named;
    };
    // The name after the first comma is compared ignoring case. A leading byte-order mark and
    // either line end are accepted, and a line with no comma is taken whole. A trailing blank or
    // an empty name fails, kind 7 accepts any non-empty name, and an empty file or a mark alone
    // matches nothing.
    const Case cases[] = {
        {"\xEF\xBB\xBF" "Data Kind,Benchmark\r\nTIME,x\r\n", Benchmark, true},
        {"Data Kind,benchmark\n", Benchmark, true},
        {"Benchmark\r\n", Benchmark, true},
        {"Data Kind,\r\n", Benchmark, false},
        {"Data Kind,Verification1\r\n", Benchmark, false},
        {"Data Kind,VERIFICATION1", Verification1, true},
        {"Data Kind,Verification3 \r\n", Verification3, false},
        {"Data Kind,anything\r\n", 7, true},
        {"Data Kind,\r\n", 7, false},
        {"", Benchmark, false},
        {"\xEF\xBB\xBF", Benchmark, false},
    };
    for (const Case& c : cases) {
        // Each case rewrites the same file before it is checked.
        const std::string path = dir.File("kind.csv");
        WriteFile(path, c.content);
        EXPECT_EQ(CheckCsvDataKind(cx, path, c.kind), c.named) << c.content << " / " << c.kind;
    }
    // None of these contents brings up a message; only a file that cannot be read does.
    EXPECT_TRUE(cx.script.Shown().empty());

    // A record that cannot be read: the system's text, and no match.
    const std::string gone = dir.File("gone.csv");
    cx.script.AnswerMessage(MsgResult::Ok);
    EXPECT_FALSE(CheckCsvDataKind(cx, gone, Benchmark));
    EXPECT_EQ(cx.script.Messages(),
              (Lines{gone + "\r\n" + std::make_error_code(std::errc::no_such_file_or_directory).message()}));
}

// What a record read back holds: the run's texts with the record's own texts, without what a
// record does not carry.
VerificationDataSet AsReadBack(VerificationDataSet run, const AppState& app)
{
    // ComposeRecordTexts fills the derived texts, such as the verdict, the tool version and the
    // unit texts, which the reader takes straight from the record lines.
    std::string error;
    EXPECT_TRUE(ComposeRecordTexts(run, app, error));
    // The record carries texts, not codes, so the coded fields and the fault bit string read back
    // as zero and empty.
    run.UnitSystem = 0;
    run.RangeKind = 0;
    run.FlowUnitIndex = 0;
    run.MeasMethod = 0;
    run.FaultBits = "";
    // Only FaultBit entries 0 to 7 and 14 have E-lines; the other entries read back empty.
    for (std::size_t i = 8; i < 16; ++i)
        if (i != 14) run.FaultBit[i] = "";
    // The record holds whole seconds, so milliseconds read back as 0; a time that is absent stays
    // absent.
    for (auto* time : {&run.WaveTimeUp, &run.WaveTimeDown})
        if (*time) (*time)->millisecond = 0;
    return run;
}

TEST_F(VerificationCsvTest, ARecordReadsBackIntoAnEqualDataSet)
{
    for (const int offset : {5000, 0}) {  // a record made in Japanese reads alike
        cx.app.gLangOffset = static_cast<std::int16_t>(offset);
        VerificationDataSet run = FixtureRun();
        // Characters 0 and 14 are set in the string, with FaultBit 0 and 14 to match, to check
        // that set E-lines read back as 1.
        run.FaultBits = "1000000000000010";
        run.FaultBit[0] = run.FaultBit[14] = "1";
        // 5528 is below the peak limit, so both the composed verdict and the recorded verdict are
        // fail.
        run.SignalPeakUp = "5528";
        run.SpacingUnit = "inch";  // the record names the unit of the unit system
        const std::string path = Written(run);
        VerificationDataSet read;
        EXPECT_TRUE(ReadVerificationCsv(cx, path, read));
        const VerificationDataSet expected = AsReadBack(run, cx.app);
        // Read equals expected while SpacingUnit reads back as "[mm]", which means
        // ComposeRecordTexts turns the run's "inch" into the bracketed unit of unit system 0.
        EXPECT_EQ(read, expected) << offset;
        EXPECT_EQ(read.SpacingUnit, "[mm]");
        EXPECT_EQ(read.VerdictText, "fail");
        // gLangFlag stays 1 through both passes, so the version text is 3.0.0E even for the record
        // made at offset 0.
        EXPECT_EQ(read.ToolVersionText, "3.0.0E");
    }
    EXPECT_TRUE(cx.script.Shown().empty());
}

TEST_F(VerificationCsvTest, TheReaderTakesRecordsAsTheyStand)
{
    const Lines good = FileLines(Written(FixtureRun()));
    struct Case {
        const char* what;
        std::function<void(Lines&)> edit;
        std::function<void(const VerificationDataSet&)> check;
    };
    // Each case edits a copy of a good record, reads it back and checks only the fields that its
    // edit touches.
    const Case cases[] = {
        {"four more lines are ignored", [](Lines& l) { l.insert(l.end(), 4, "junk,,,"); },
         [](const VerificationDataSet& d) { EXPECT_EQ(d.WaveDown[1023], -1450); }},
        {"an empty value keeps its unit", [](Lines& l) { l[6] = "Pipe Outer Diameter:,,[mm]"; },
         [](const VerificationDataSet& d) {
             // An empty value between commas reads as empty, and the unit field is kept with its
             // brackets.
             EXPECT_EQ(d.OuterDiameter, "");
             EXPECT_EQ(d.OuterDiameterUnit, "[mm]");
         }},
        {"an edited verdict stands", [](Lines& l) { l[40] = "Signal peek-Up:,1"; l[42] = "Internal Fault Detection:,pass"; },
         [](const VerificationDataSet& d) {
             // The reader does not recompute the verdict: a peak of 1 recorded with pass still
             // reads as pass.
             EXPECT_EQ(d.SignalPeakUp, "1");
             EXPECT_EQ(d.VerdictText, "pass");
         }},
        {"E-lines as they are", [](Lines& l) { l[44] = "E1:Device error1:,yes"; l[52] = "E4:Range over:"; },
         [](const VerificationDataSet& d) {
             // The text after the first comma is taken as it stands, not checked as 0 or 1.
             EXPECT_EQ(d.FaultBit[0], "yes");
             EXPECT_EQ(d.FaultBit[14], "E4:Range over:");  // no comma: the whole line
         }},
        {"the last level of each wave", [](Lines& l) { l[500] = "444,1,7.25,0"; l[1079] = "1024,5,-1.5,1.5"; },
         [](const VerificationDataSet& d) {
             EXPECT_DOUBLE_EQ(d.WaveLevelUp, -1.5);
             EXPECT_EQ(d.WaveUp[444], 1);
             // Edits to the up wave leave the down wave's level untouched.
             EXPECT_DOUBLE_EQ(d.WaveLevelDown, -2920.5);
         }},
        {"numbers with blanks, halves to even", [](Lines& l) { l[56] = "1, 2.5 , 1E+3,-1"; },
         [](const VerificationDataSet& d) {
             // " 2.5 " is trimmed and rounded half to even to 2. " 1E+3" is a valid level, but it
             // is not on the last line, so the level stays -3000.
             EXPECT_EQ(d.WaveUp[0], 2);
             EXPECT_DOUBLE_EQ(d.WaveLevelUp, -3000);
         }},
        {"only the time's digits count", [](Lines& l) { l[54] = "Measurement time,2012-11-05T09:07:03.5"; },
         [](const VerificationDataSet& d) { EXPECT_EQ(d.WaveTimeUp, (platform::LocalTime{2012, 11, 5, 9, 7, 3, 0})); }},
        {"line 15 splits at its brackets", [](Lines& l) { l[14] = "Range Kind[unit]:,VELOCITY[m/s]x[y]"; },
         [](const VerificationDataSet& d) {
             // The text before the first [ is the kind, and the text up to the next ] is the unit;
             // the rest of the line is ignored.
             EXPECT_EQ(d.RangeKindText, "VELOCITY");
             EXPECT_EQ(d.FlowUnitText, "m/s");
         }},
    };
    // In the time case, the separators -, T and . are all accepted, and the trailing .5 still
    // leaves the millisecond at 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lines lines = good;
        c.edit(lines);
        VerificationDataSet read;
        EXPECT_TRUE(ReadVerificationCsv(cx, RecordFile(lines), read));
        c.check(read);
    }
    // None of these records is refused, so no message is shown.
    EXPECT_TRUE(cx.script.Shown().empty());

    // Line ends of LF alone and no byte-order mark read alike.
    std::string plain;
    // These are the same lines with LF alone; WriteFile writes the text as given, so the file has
    // no byte-order mark.
    for (const std::string& line : good) plain += line + "\n";
    WriteFile(dir.File("plain.csv"), plain);
    VerificationDataSet fromPlain, fromGood;
    EXPECT_TRUE(ReadVerificationCsv(cx, dir.File("plain.csv"), fromPlain));
    EXPECT_TRUE(ReadVerificationCsv(cx, RecordFile(good), fromGood));
    // Both forms of the file must give the same data set, field for field.
    EXPECT_EQ(fromPlain, fromGood);
}

TEST_F(VerificationCsvTest, MalformedRecordsAreRefusedWithTheirReason)
{
    const Lines good = FileLines(Written(FixtureRun()));
    struct Case {
        const char* what;
        std::function<void(Lines&)> edit;
        std::string message;  // after the path and CR LF
    };
    // 2105 lines are one short, and 2111 lines are one over the 2110 that the reader allows, which
    // is the room the four extra lines use in the other test. The 1 MiB case is refused for its
    // size alone. The damping line needs its unit comma even though the reader keeps no damping
    // unit.
    const Case cases[] = {
        {"2105 lines", [](Lines& l) { l.pop_back(); }, "Data is insufficient."},
        {"2111 lines", [](Lines& l) { l.insert(l.end(), 5, ""); }, "The record has more than 2110 lines."},
        {"a file far larger than a record", [](Lines& l) { l[1] += std::string(1 << 20, ' '); },
         "File far too large to be one of this tool's files"},
        {"no unit comma", [](Lines& l) { l[6] = "Pipe Outer Diameter:,114.30"; },
         "Line 7: The value has no comma before its unit."},
        {"a unit not kept still needs its comma", [](Lines& l) { l[15] = "Damping:,5.0"; },
         "Line 16: The value has no comma before its unit."},
        {"no bracket after the range kind", [](Lines& l) { l[14] = "Range Kind[unit]:,FLOW RATE m3/h"; },
         "Line 15: The flow unit is not in brackets."},
        {"an open bracket", [](Lines& l) { l[14] = "Range Kind[unit]:,FLOW RATE[m3/h"; },
         "Line 15: The flow unit is not in brackets."},
        {"a short time", [](Lines& l) { l[54] = "Measurement time,2026/12/13 04:24"; },
         "Line 55: \"\" is not a whole number from -32768 to 32767."},
        {"a letter in the time", [](Lines& l) { l[1080] = "Measurement time,2026/1x/13 04:24:07"; },
         "Line 1081: \"1x\" is not a whole number from -32768 to 32767."},
        {"three fields", [](Lines& l) { l[56] = "1,-3000,-3000"; }, "Line 57: A sample line needs four fields."},
        {"a sample that is no number", [](Lines& l) { l[2105] = "1024,x,1,-1"; }, "Line 2106: \"x\" is not a number."},
        {"a sample beyond 32 bits", [](Lines& l) { l[60] = "5,2147483648,1,-1"; },
         "Line 61: \"2147483648\" lies outside the range of a sample."},
        {"a level that is no number", [](Lines& l) { l[1082] = "1,5,,-1"; }, "Line 1083: \"\" is not a number."},
        {"a fourth field that is no number", [](Lines& l) { l[1083] = "2,5,1,-1,0"; },
         "Line 1084: \"-1,0\" is not a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lines lines = good;
        // In the short-time case, the missing seconds show as the empty text "". In the five-field
        // case the split stops after three commas, so "-1,0" is the fourth field.
        c.edit(lines);
        const std::string path = RecordFile(lines);
        VerificationDataSet read;
        // This sentinel survives only if the record is refused before its fourth line is read.
        read.SoftwareVersion = "before";
        // Reset clears the previous case's messages, so index 0 holds this case's message.
        cx.script.Reset();
        cx.script.AnswerMessage(MsgResult::Ok);
        EXPECT_FALSE(ReadVerificationCsv(cx, path, read));
        ASSERT_EQ(cx.script.Messages().size(), 1u);
        EXPECT_EQ(cx.script.Messages()[0], path + "\r\n" + c.message);
        EXPECT_EQ(cx.script.Shown()[0].style.icon, ui::MsgIcon::Critical);
        // Refused before any value was taken, or with the values above the faulty line taken.
        const bool counted = !c.message.starts_with("Line ");
        EXPECT_EQ(read.SoftwareVersion, counted ? "before" : "VER 03.10.02  ");
    }

    cx.script.Reset();
    cx.script.AnswerMessage(MsgResult::Ok);
    // No file of this name is ever written, so the reader refuses it with its own text.
    const std::string missing = dir.File("Benchmark.csv");
    VerificationDataSet read;
    EXPECT_FALSE(ReadVerificationCsv(cx, missing, read));
    EXPECT_EQ(cx.script.Messages(), (Lines{missing + "There is not a file of"}));
}

}  // namespace
}  // namespace qv
