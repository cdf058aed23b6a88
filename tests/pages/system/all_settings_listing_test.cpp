// The all-settings listing written by the system page's Read against the simulated converter:
// the ten requests in their order, the file line by line against fixtures of one converter in
// metric and one in inch units, failed reads, the file's name chosen and refused, and a file
// that cannot be written.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "block_values.h"
#include "link/blocks/display_block.h"
#include "link/blocks/process_block.h"
#include "link/blocks/range_block.h"
#include "link/blocks/status_block.h"
#include "link/blocks/system_block.h"
#include "link/blocks/tdelta_block.h"
#include "link/blocks/total_block.h"
#include "link/blocks/version_text_block.h"
#include "platform/csv.h"
#include "support/temp_dir.h"
#include "system_page_fixture.h"

namespace qv::test {
namespace {

using ui::MsgResult;

const Lines kListingReads = {
    "00 03 01 00 00 03",  // the page's own read of the system block
    "00 04 00 86 00 0B",  // SYSTEM: the version and type texts
    "00 03 01 00 00 03",  //         the system block
    "00 03 01 48 00 01",  //         the SPEC code
    "00 03 00 D0 00 12",  // PROCESS SETTING
    "00 04 00 80 00 03",  //         the sensor spacing
    "00 03 00 00 00 20",  // RANGE
    "00 03 00 40 00 0D",  // TOTAL
    "00 03 00 5A 00 20",  // STATUS
    "00 03 00 C0 00 06",  // DISPLAY
    "00 03 01 06 00 0F",  // TRANSIT TIME
};

// One converter's settings, every field of every block the listing reads.
struct Image {
    double unitSystem, language, id, specCode;
    const char* version;
    const char* type;
    double process[12];  // ProcessSettingBlock::kFields in order
    double spacing, spacing2;
    double range[17];  // RangeSettingBlock::kFields in order
    double total[7];
    double status[14];
    double display[6];
    double tdelta[15];
};

const Image kMetric = {
    .unitSystem = 0, .language = 1, .id = 12, .specCode = 6801, .version = "Ver.01.20.0003", .type = "QVC-2000",
    .process = {2, 11430, 0, 3230, 600, 1, 2500, 150, 0, 1500, 1.0038, 0},
    .spacing = 4567, .spacing2 = 2,
    .range = {50, 1, 8, 0, 100, 0.00001, 150, 1, 10, -20, 120, 0, 0, 0.5, 0, 10000, 0},
    .total = {2, 0, 1, 1234.5, 2, 0, 10},
    .status = {4, 1, 0, 80.5, 10, 1000, 0, 6, 0, 2, 0, -5.25, 1.5e15, 1},
    .display = {1, 3, 4, 6, 1, 15},
    .tdelta = {3, 0, 50, 1, 120, 121, 256, 0, 50, 0, 0, 5000, 4850, 2, 10},
};

const Image kInch = {
    .unitSystem = 1, .language = 4, .id = -3, .specCode = 1234, .version = "=cmd|'/c x'!A\x01", .type = "-T1,2  ",
    .process = {0, 987, 3, 5900, 250, 0, 0, 0, 2, 4900, 0.00001, 1},
    .spacing = 987, .spacing2 = 65535,
    .range = {0, 0, 3, 1, 12.5, 20, 100, 0, 5, 0, 100, 3, 2.5, 0.25, -0.125, -1, 1},
    .total = {8, 1, 0.001, 0, 6, 1, 0},
    .status = {5, 0, 1, 12, 3.5, 0, 0, 10, 3, 0, 1, 2, 3, 2},
    .display = {0, 0, 7, -1, 2, 0},
    .tdelta = {2, 1, 30, 0, 100, 100, 200, 2, 45, 7, 1, 1234, 5, 3, 0},
};

void Put(sim::Converter& converter, std::span<const Field> fields, std::span<const double> values)
{
    for (std::size_t i = 0; i < fields.size(); ++i) sim::SetField(converter, fields[i], values[i]);
}

void Load(sim::Converter& converter, const Image& image)
{
    sim::SetField(converter, SystemSettingBlock::UNIT_SYSTEM, image.unitSystem);
    sim::SetField(converter, SystemSettingBlock::LANGUAGE, image.language);
    sim::SetField(converter, SystemSettingBlock::ID_NUMBER, image.id);
    sim::SetField(converter, SpecCode, image.specCode);
    sim::SetText(converter, VersionTextBlock::VERSION, image.version);
    sim::SetText(converter, VersionTextBlock::TYPE, image.type);
    Put(converter, ProcessSettingBlock::kFields, image.process);
    sim::SetField(converter, SensorSpacingBlock::SENSOR_SPACING, image.spacing);
    sim::SetField(converter, SensorSpacingBlock::SENSOR_SPACING2, image.spacing2);
    Put(converter, RangeSettingBlock::kFields, image.range);
    Put(converter, TotalSettingBlock::kFields, image.total);
    Put(converter, StatusSettingBlock::kFields, image.status);
    Put(converter, DisplaySettingBlock::kFields, image.display);
    Put(converter, TdeltaSettingBlock::kFields, image.tdelta);
}

std::vector<std::string> FileLines(const std::string& path)
{
    const std::string content = ReadFile(path);
    std::vector<std::string> lines;
    for (const std::string_view line : platform::TextLines(content)) lines.emplace_back(line);
    return lines;
}

// A listing as it must be, in fixtures/ beside this file; its first line has another date.
std::vector<std::string> Fixture(const std::string& name)
{
    return FileLines((std::filesystem::path(__FILE__).parent_path() / "fixtures" / name).string());
}

class ListingTest : public SystemPageTest {
protected:
    ListingTest() { cx.app.gIniPath = dir.File("QVN.ini"); }

    // The page with only the listing box ticked and `file` chosen in the save dialog.
    Form6& Ready(const std::string& file)
    {
        Form6& page = Open();
        EXPECT_TRUE(page.Read_All_Set_Data.UserClick());
        cx.script.AnswerFile(file);
        EXPECT_TRUE(page.Save_As.UserClick());
        EXPECT_EQ(page.FileName.Text(), file);
        Sent();
        recorder.lines.clear();
        return page;
    }

    TempDir dir;
};

TEST_F(ListingTest, MetricConverterLineByLine)
{
    Load(sim.converter, kMetric);
    Form6& page = Ready(dir.File("metric.csv"));
    ASSERT_TRUE(page.ReadParameter.UserClick());
    EXPECT_EQ(Sent(), kListingReads);
    const std::string content = ReadFile(dir.File("metric.csv"));
    EXPECT_EQ(content.substr(0, 3), platform::kUtf8Bom);
    const std::vector<std::string> lines = FileLines(dir.File("metric.csv"));
    ASSERT_EQ(lines.size(), 81u);
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(Read All Set Data,DATE:\d{4}/\d\d/\d\d \d\d:\d\d:\d\d,)")))
        << lines[0];
    const std::vector<std::string> expected = Fixture("listing_metric.csv");
    ASSERT_EQ(expected.size(), 81u);
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << i + 1;
    EXPECT_EQ(recorder.lines, (Lines{"Reading of system was started", "Preservation was completed",
                                     "Reading of system was completed "}));
    // The listing's reads keep the tool's units current.
    EXPECT_EQ(cx.app.gConvLang, 1);
    EXPECT_EQ(cx.units.gRangeUnit, 8);
    EXPECT_EQ(cx.units.gTotalUnit, 2);
    EXPECT_EQ(main.StatusBar1.PanelText(2), "JAPANESE");
    EXPECT_TRUE(cx.script.Shown().size() == 1);  // the save dialog only
}

TEST_F(ListingTest, InchConverterLineByLine)
{
    Load(sim.converter, kInch);
    Form6& page = Ready(dir.File("inch.csv"));
    ASSERT_TRUE(page.ReadParameter.UserClick());
    const std::vector<std::string> lines = FileLines(dir.File("inch.csv"));
    ASSERT_EQ(lines.size(), 81u);
    const std::vector<std::string> expected = Fixture("listing_inch.csv");
    ASSERT_EQ(expected.size(), 81u);
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << i + 1;
    EXPECT_EQ(cx.app.gUnitFlag, 1);
    EXPECT_EQ(cx.units.gTotalUnit, 8);
    EXPECT_EQ(main.StatusBar1.PanelText(3), "ENGLISH");
}

TEST_F(ListingTest, ReadsThatFailEmptyTheirValuesAndKeepTheUnitsOfAnEarlierListing)
{
    Load(sim.converter, kMetric);
    Form6& page = Ready(dir.File("listing.csv"));
    // The first listing of the page with a converter that answers nothing.
    sim.converter.FailAlways(sim::Fault::Silence());
    ASSERT_TRUE(page.ReadParameter.UserClick());
    EXPECT_EQ(FileLines(dir.File("listing.csv")).size(), 81u);
    const std::vector<std::string> silent = Fixture("listing_silent.csv");
    std::vector<std::string> lines = FileLines(dir.File("listing.csv"));
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i], silent.at(i)) << i + 1;
    EXPECT_EQ(Status(), "Reading of system was completed [NO RESPONSE ERROR]");

    // A good listing, then one whose STATUS read is refused: its values go, its units stay.
    sim.converter.ClearFaults();
    ASSERT_TRUE(page.ReadParameter.UserClick());
    sim.converter.FailNext(sim::Fault{}, 8);  // the page's read and the listing's up to TOTAL
    FailNextTransaction(sim::Fault::Refuse(0x02));
    ASSERT_TRUE(page.ReadParameter.UserClick());
    lines = FileLines(dir.File("listing.csv"));
    const std::vector<std::string> expected = Fixture("listing_metric.csv");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (i >= 43 && i <= 56) continue;  // STATUS
        EXPECT_EQ(lines[i], expected.at(i)) << i + 1;
    }
    EXPECT_EQ(lines[43], "DO1 OUT,,");
    EXPECT_EQ(lines[46], "DO1 FLOW SW HIGH,,m3/h,");
    EXPECT_EQ(lines[48], "DO1 TOTAL SWITCH ,,m3,");
    EXPECT_EQ(Status(), "Reading of system was completed [ADDRESS ERROR(02H)]");
}

TEST_F(ListingTest, TheReadBackOfSetNeverWritesTheListing)
{
    Form6& page = Ready(dir.File("listing.csv"));
    ASSERT_TRUE(page.SetParameter.UserClick());
    EXPECT_EQ(Sent(), Lines{"00 03 01 00 00 03"});
    EXPECT_FALSE(std::filesystem::exists(dir.File("listing.csv")));
}

TEST_F(ListingTest, TheToolSettingsFileIsRefusedHoweverItIsSpelt)
{
    WriteFile(cx.app.gIniPath, "[SYSTEM]\r\nQV=R713\r\n");
    Form6& page = Ready(dir.File("listing.csv"));
    const std::string otherSpelling = (dir.Path() / "." / "QVN.ini").string();
    cx.script.AnswerFile(otherSpelling);
    cx.script.AnswerMessage(MsgResult::Ok);
    ASSERT_TRUE(page.Save_As.UserClick());
    EXPECT_EQ(cx.script.Messages(), Lines{"The loader early stage file can not be updated"});
    EXPECT_EQ(page.FileName.Text(), dir.File("listing.csv"));
    EXPECT_EQ(cx.script.Shown()[0].file.filter, "Initialvalue(*.csv)|*.csv");
    EXPECT_EQ(cx.script.Shown()[0].file.flags, ui::kCreatePrompt);
    EXPECT_EQ(cx.script.Shown()[1].file.fileName, dir.File("listing.csv"));  // it opens on the last name

    // Typed into the entry, it is refused when the file would be written.
    ASSERT_TRUE(page.FileName.UserReplaceText(otherSpelling));
    cx.script.Reset();
    cx.script.AnswerMessage(MsgResult::Ok);
    ASSERT_TRUE(page.ReadParameter.UserClick());
    EXPECT_EQ(ReadFile(cx.app.gIniPath), "[SYSTEM]\r\nQV=R713\r\n");
    EXPECT_EQ(cx.script.Messages(), Lines{"The loader early stage file can not be updated"});
    EXPECT_EQ(cx.script.Shown()[0].style.icon, ui::MsgIcon::None);
    EXPECT_EQ(recorder.lines,
              (Lines{"Reading of system was started",
                     "Preservation was not completed [The loader early stage file can not be updated]",
                     "Reading of system was completed [The loader early stage file can not be updated]"}));
}

TEST_F(ListingTest, AFileThatCannotBeWrittenIsReportedAndNotCalledPreserved)
{
    const std::string missing = dir.File("no folder/listing.csv");
    Form6& page = Ready(missing);
    cx.script.AnswerMessage(MsgResult::Ok);
    ASSERT_TRUE(page.ReadParameter.UserClick());
    ASSERT_EQ(cx.script.Messages().size(), 1u);
    const std::string failure = cx.script.Messages()[0];
    EXPECT_EQ(cx.script.Shown()[1].style.icon, ui::MsgIcon::Critical);
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(recorder.lines, (Lines{"Reading of system was started", "Preservation was not completed [" + failure + "]",
                                     "Reading of system was completed [" + failure + "]"}));
    // Cancelling the dialog leaves the name.
    cx.script.CancelFile();
    ASSERT_TRUE(page.Save_As.UserClick());
    EXPECT_EQ(page.FileName.Text(), missing);
}

}  // namespace
}  // namespace qv::test
