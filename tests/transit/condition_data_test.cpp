// The condition data on the transit-time page's third tab: the read into the grid with the
// units the converter uses now, the scaling of every kind of row, and the CSV export.

#include <gtest/gtest.h>

#include <algorithm>

#include "converter.h"
#include "link/comm_port.h"
#include "support/temp_dir.h"
#include "transit_page_fixture.h"

namespace qv::test {
namespace {

using ui::MsgResult;
// Condition rows come from the converter's input space, which SetWord and SetLong below change
// between reads.
constexpr sim::Space kInput = sim::Space::Input;

// The four requests one condition read sends, in order; Sent() after a click must equal them.
const Lines kReadFrames = {"00 04 00 30 00 24", "00 03 01 00 00 01", "00 03 00 04 00 01", "00 03 00 40 00 01"};
// Ends in a space so a failure reason can follow it, as in kReadDone + "[NO RESPONSE ERROR]".
const std::string kReadDone = "Reading of condition was completed ";

// Splits a 32-bit value into two words, high word first: 123456 is 0x0001E240, so 0x0001 goes to
// address 80 and 0xE240 to 82.
void SetLong(sim::Converter& c, std::uint16_t address, std::uint32_t value)
{
    c.SetWord(kInput, address, static_cast<std::uint16_t>(value >> 16));
    c.SetWord(kInput, address + 2, static_cast<std::uint16_t>(value));
}

class ConditionDataTest : public TransitPageTest {
protected:
    // Tab index 2 is the third tab; EXPECT_TRUE lets the test go on if the selection is refused.
    Form11& OpenOnConditionTab()
    {
        Form11& page = Open();
        EXPECT_TRUE(page.SSTab1.UserSelectTab(2));
        return page;
    }
    // Column 2 holds the scaled value; column 1 holds the unit text.
    std::string Value(int row) { return Page().InfData1Grid.TextMatrix(row, 2); }
};

TEST_F(ConditionDataTest, ReadShowsEveryRowScaledWithTheUnitsReadNow)
{
    Form11& page = OpenOnConditionTab();
    // Drains the frames that opening the page sent, so the next Sent() holds only the read's.
    Sent();
    ASSERT_TRUE(page.ReadInfButton.UserClick());
    EXPECT_EQ(Sent(), kReadFrames);
    EXPECT_EQ(recorder.lines, (Lines{"Reading of condition was started", kReadDone}));
    // Each row kind keeps its own number of decimals: row 14 has four, row 16 three, row 21 two.
    const std::pair<int, const char*> shown[] = {
        {1, "2500"},     {2, "45.5"},    {9, "105"},   {11, "105.123"}, {14, "34.0000"}, {16, "25.300"},
        {17, "1497.5"},  {18, "248000"}, {19, "0.9412"}, {20, "1.523"},  {21, "50.00"},   {23, "6000"},
        {26, "50.00"}};
    for (const auto& [row, text] : shown) EXPECT_EQ(Value(row), text) << row;
    EXPECT_EQ(page.InfData1Grid.TextMatrix(1, 1), "[m/s]");

    // The edges of each kind of row, and a converter switched to inch meanwhile.
    sim.converter.SetWord(kInput, 48, 0xFFFF);
    // The expectations below show the word at 48 read as signed for row 1 (0xFFFF gives -1) and
    // the word at 112 read as unsigned for row 23 (65535).
    sim.converter.SetWord(kInput, 112, 0xFFFF);
    // A 32-bit all-ones value gives -1 in row 18, so the long rows are signed too.
    SetLong(sim.converter, 96, 0xFFFFFFFF);
    // Row 14 divides by 10000: 123456 shows as 12.3456.
    SetLong(sim.converter, 80, 123456);
    // Row 11 divides by 1000: -15 shows as -0.015.
    SetLong(sim.converter, 68, static_cast<std::uint32_t>(-15));
    // Holding word 256 set to 1 turns the converter to inch; the next read picks this up, so
    // gUnitFlag and the speed units change while the angle unit of row 16 does not.
    sim.converter.SetWord(sim::Space::Holding, 256, 1);
    ASSERT_TRUE(page.ReadInfButton.UserClick());
    EXPECT_EQ(Value(1), "-1");
    EXPECT_EQ(Value(23), "65535");
    EXPECT_EQ(Value(18), "-1");
    EXPECT_EQ(Value(14), "12.3456");
    EXPECT_EQ(Value(11), "-0.015");
    EXPECT_EQ(cx.app.gUnitFlag, 1);
    EXPECT_EQ(page.InfData1Grid.TextMatrix(1, 1), "[ft/s]");
    EXPECT_EQ(page.InfData1Grid.TextMatrix(20, 1), "[ft/s]");
    EXPECT_EQ(page.InfData1Grid.TextMatrix(16, 1), "[deg]");
    // The table the export writes from gets the new unit too.
    EXPECT_EQ(page.ConditionTable()[0].unit, "[ft/s]");
    EXPECT_EQ(cx.app.gBusy, 0);
}

TEST_F(ConditionDataTest, ExportsTheRowsAsTheyWereRead)
{
    TempDir dir;
    Form11& page = OpenOnConditionTab();
    ASSERT_TRUE(page.ReadInfButton.UserClick());
    const std::string path = dir.File("condition.csv");
    // The save dialog's answer is scripted before the click that shows it.
    cx.script.AnswerFile(path);

    ASSERT_TRUE(page.SaveInfButton.UserClick());

    // Two heading lines come first, then one line per row with its name, the value text as the
    // grid showed it, and its unit, each line ending in CRLF; rows without a unit end in an empty
    // field.
    EXPECT_EQ(ReadFile(path), "\xEF\xBB\xBF"
                              "[TRANSIT TIME]\r\n"
                              "<CONDITION>,2026/12/14 05:39:25\r\n"
                              "WEDGE SOUND VELOCITY,2500,[m/s]\r\n"
                              "WEDGE ANGLE,45.5,[deg]\r\n"
                              "PIPE S.V.,3230,[m/s]\r\n"
                              "ANGLE IN PIPE,67.2,[deg]\r\n"
                              "LINING S.V.,2500,[m/s]\r\n"
                              "ANGLE IN LINING,45.5,[deg]\r\n"
                              "FLUID S.V.,1500,[m/s]\r\n"
                              "ANGLE IN FLUID,25.3,[deg]\r\n"
                              "TOTAL TIME(T0 C),105,[us]\r\n"
                              "WINDOW OPEN(Win C),95,[us]\r\n"
                              "FORWARD TIME(T1),105.123,[us]\r\n"
                              "REVERSE TIME(T2),105.089,[us]\r\n"
                              "TOTAL TIME(T0),105.106,[us]\r\n"
                              "TRANSIT TIME(DT),34.0000,[ns]\r\n"
                              "DELAY TIME(Ta),12.500,[us]\r\n"
                              "ANGLE IN FLUID(thf),25.300,[deg]\r\n"
                              "FLUID S.V.(Cｆ),1497.5,[m/s]\r\n"
                              "REYNOLDS No.(Re),248000,\r\n"
                              "K(K),0.9412,\r\n"
                              "VELOCITY(V),1.523,[m/s]\r\n"
                              "U:SIGNAL POWER(AGC U),50.00,[%]\r\n"
                              "D:SIGNAL POWER(AGC D),48.50,[%]\r\n"
                              "U:SIGNAL PEEK(P/H U),6000,\r\n"
                              "D:SIGNAL PEEK(P/H D),5900,\r\n"
                              "U:TRIG. LEVEL(TRG U),50.00,[%]\r\n"
                              "D:TRIG. LEVEL(TRG D),50.00,[%]\r\n");
    // The first dialog shown is the file dialog, with this title and the create prompt flag.
    const ui::FileDialogRequest& asked = cx.script.Shown().at(0).file;
    EXPECT_EQ(asked.title, "Please specify the file name to save");
    EXPECT_EQ(asked.flags, ui::kCreatePrompt);
    EXPECT_EQ(cx.monitor.gLastCsvPath, path);
}

TEST_F(ConditionDataTest, SaveNeedsAReadThatReachedTheConverter)
{
    TempDir dir;
    Form11& page = OpenOnConditionTab();
    // A port that does not open is no read.
    ClosePort(cx.link);
    // With port "0" the port does not open, so the read stops with the communication error on the
    // main window's status bar.
    cx.link.state.gPort = "0";
    cx.script.AnswerMessage(MsgResult::Ok);
    ASSERT_TRUE(page.ReadInfButton.UserClick());
    EXPECT_EQ(Status(), "The error occurred at the time of communication");
    cx.script.AnswerMessage(MsgResult::Ok);
    // Save then refuses with a plain message box that has no icon.
    ASSERT_TRUE(page.SaveInfButton.UserClick());
    EXPECT_EQ(cx.script.Messages().back(), "CONDITION data is not read");
    EXPECT_EQ(cx.script.Shown().back().style.icon, ui::MsgIcon::None);
    EXPECT_EQ(cx.script.Shown().back().kind, ui::DialogKind::Message);

    // A read the converter did not answer is one: the rows go out as they stand, empty.
    cx.link.state.gPort = "1";
    // Four silent replies leave the read unanswered; the reason is appended to kReadDone and the
    // grid is left empty.
    sim.converter.FailNext(sim::Fault::Silence(), 4);
    ASSERT_TRUE(page.ReadInfButton.UserClick());
    EXPECT_EQ(PageStatus(), kReadDone + "[NO RESPONSE ERROR]");
    EXPECT_EQ(Value(1), "");
    const std::string path = dir.File("empty.csv");
    cx.script.AnswerFile(path);
    ASSERT_TRUE(page.SaveInfButton.UserClick());
    const std::string file = ReadFile(path);
    // The field after <CONDITION> is empty, and every row keeps its name and unit but has no
    // value.
    EXPECT_NE(file.find("\r\n<CONDITION>,\r\nWEDGE SOUND VELOCITY,,[m/s]\r\n"), std::string::npos);
    // Two heading lines plus 26 rows, each ending in a line feed, give 28.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 28);
}

}  // namespace
}  // namespace qv::test
