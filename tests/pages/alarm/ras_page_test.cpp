// The alarm-status page driven as a user does against the simulated converter: the word's
// bits in the grid, their texts and summary, the status line, a failed read and a port that
// does not open.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converter.h"
#include "desktop/ras_status.h"
#include "link/comm_port.h"
#include "pages/alarm/ras_page.h"
#include "support/page_rig.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;
using RasPageTest = PageButtonTest<Form8, &MDIForm1::Command10>;

// The request every READ click is expected to put on the wire, in the hex text form that Sent()
// returns.
const std::string kRasRead = "00 04 00 24 00 01";

// Column 0 of rows 1 to 16 as one text.
std::string BitColumn(const Form8& page)
{
    // Rows 1 to 16 run from the word's top bit down: after a read of 0x8002 the result is
    // "1000000000000010", and before any read every cell is empty, so the result is empty.
    std::string bits;
    for (int row = 1; row <= 16; ++row) bits += page.MSFlexGrid1.TextMatrix(row, 0);
    return bits;
}

// A header row plus one row per bit gives 17 rows; row n's text names bit 16 - n, so row 1 is the
// top bit and row 16 is bit 0.
TEST_F(RasPageTest, OpensWithTheFlagTextsAndNoBits)
{
    Form8& page = Open();
    EXPECT_TRUE(page.Visible());
    EXPECT_EQ(page.Caption(), "RAS");
    EXPECT_EQ(page.RASReadParameter.Caption(), "READ");
    EXPECT_EQ(page.LabelRAS.Caption(), "RAS");
    const ui::Grid& grid = page.MSFlexGrid1;
    ASSERT_EQ(grid.Rows(), 17);
    ASSERT_EQ(grid.Cols(), 2);
    EXPECT_EQ(grid.TextMatrix(0, 0), "RAS INFO.");
    EXPECT_EQ(grid.TextMatrix(0, 1), "CATEGORY");
    const Lines texts = {"E1:DEVICE ERROR 1", "E1:DEVICE ERROR 2", "E2:COLLECTION ERROR", "E2:WINDOW SCAN",
                         "E2:NO SIGNAL",      "E2:SIGNAL ERROR",   "E2:SIGNAL OVER",      "E2:CALCULATIE ERROR",
                         "RESERVE",           "RESERVE",           "RESERVE",             "RESERVE",
                         "RESERVE",           "RESERVE",           "E4:RANGE OVER",       "RESERVE"};
    for (int row = 1; row <= 16; ++row) EXPECT_EQ(grid.TextMatrix(row, 1), texts[row - 1]) << row;
    EXPECT_EQ(BitColumn(page), "");
    EXPECT_EQ(grid.ColWidth(0), 800);
    EXPECT_EQ(grid.ColWidth(1), 4000);
    EXPECT_EQ(grid.ColAlignment(0), ui::Alignment::Center);
    EXPECT_EQ(grid.GetFont().size, 14);
    EXPECT_TRUE(page.RASReadParameter.Enabled());
}

TEST_F(RasPageTest, ReadShowsEachBitInItsRowAndTheSummaryNamesTheHighestFlag)
{
    struct Case {
        std::uint16_t word;
        const char* bits;
        const char* summary;
    };
    // The summary is the text of the first set bit reading down from row 1: 0x8002 sets rows 1 and
    // 15, and row 1's E1 text wins over row 15's E4; 0x0400 is bit 10, which is row 6.
    const Case cases[] = {
        {0x0000, "0000000000000000", "Normal"},
        {0x8002, "1000000000000010", "E1:DEVICE ERROR 1"},
        {0x0002, "0000000000000010", "E4:RANGE OVER"},
        {0x0001, "0000000000000001", "RESERVE"},
        {0xFFFF, "1111111111111111", "E1:DEVICE ERROR 1"},
        {0x0400, "0000010000000000", "E2:SIGNAL ERROR"},
    };
    Form8& page = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        sim.behaviours.live->alarms = c.word;
        // Discards earlier frames so the comparison below sees only this click's; clearing the
        // recorder likewise limits the status lines to this read.
        Sent();
        recorder.lines.clear();
        ASSERT_TRUE(page.RASReadParameter.UserClick());
        EXPECT_EQ(Sent(), Lines{kRasRead});
        EXPECT_EQ(BitColumn(page), c.bits);
        // The summary is computed from the same bit string the page shows, taking the simulated
        // word rather than the grid as its input.
        EXPECT_EQ(RasSummary(cx, RasBitString(c.word)), c.summary);
        // The completed text keeps a trailing blank; on failure the reason follows it directly, as
        // the next test shows.
        EXPECT_EQ(recorder.lines, (Lines{"Reading of RAS was started", "Reading of RAS was completed "}));
    }
    EXPECT_EQ(cx.app.gBusy, 0);
    EXPECT_EQ(cx.windows.Pointer(), ui::MousePointer::Default);
    EXPECT_TRUE(cx.script.Shown().empty());
}

TEST_F(RasPageTest, AFailedReadKeepsTheBitsOfTheLastGoodOne)
{
    Form8& page = Open();
    sim.behaviours.live->alarms = 0x8002;
    ASSERT_TRUE(page.RASReadParameter.UserClick());
    // Four silent exchanges make the second READ fail with no reply; the word is then cleared, so
    // a rewritten grid would show all zeros instead of 0x8002's bits.
    sim.converter.FailNext(sim::Fault::Silence(), 4);
    sim.behaviours.live->alarms = 0;
    ASSERT_TRUE(page.RASReadParameter.UserClick());
    EXPECT_EQ(BitColumn(page), "1000000000000010");
    EXPECT_EQ(Status(), "Reading of RAS was completed [NO RESPONSE ERROR]");
    EXPECT_TRUE(cx.script.Shown().empty());
    EXPECT_EQ(cx.app.gBusy, 0);
}

TEST_F(RasPageTest, APortThatCannotBeOpenedIsReportedAndNothingIsSent)
{
    Form8& page = Open();
    // Closing the link and naming port "0" leaves the next READ with no port to open, so the click
    // fails before any frame goes out.
    ClosePort(cx.link);
    cx.link.state.gPort = "0";
    Sent();
    // The message box is answered in advance; Messages() and Shown() then record what the page
    // displayed.
    cx.script.AnswerMessage(ui::MsgResult::Ok);
    ASSERT_TRUE(page.RASReadParameter.UserClick());
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(cx.script.Messages(), Lines{"The error occurred at the time of communication"});
    EXPECT_EQ(cx.script.Shown()[0].style.icon, ui::MsgIcon::None);
    EXPECT_EQ(Status(), "The error occurred at the time of communication");
    EXPECT_EQ(BitColumn(page), "");
    EXPECT_EQ(cx.app.gBusy, 0);
}

TEST_F(RasPageTest, TheButtonFollowsTheLockOnActivationAndTheLitButtonHidesThePage)
{
    Form8& page = Open();
    EXPECT_EQ(main.Command10.BackColor(), ui::Rgb(255, 192, 128));
    // -1 stands for a held lock; while it holds, the lit button still hides the page, and showing
    // the page again leaves READ disabled.
    cx.app.gBusy = -1;
    EXPECT_FALSE(page.UserClose());  // refused while a transaction holds the lock
    ASSERT_TRUE(main.Command10.UserClick());
    EXPECT_FALSE(page.Visible());
    ASSERT_TRUE(main.Command10.UserClick());
    EXPECT_FALSE(page.RASReadParameter.Enabled());
    cx.app.gBusy = 0;
    ASSERT_TRUE(main.Command6.UserClick());  // another page: this one hides and unlights
    EXPECT_FALSE(page.Visible());
    EXPECT_EQ(main.Command10.BackColor(), ui::kButtonFace);
    // With the lock free, the next activation enables READ again, and Close unloads the form,
    // which IfLoaded then reports as nullptr.
    ASSERT_TRUE(main.Command10.UserClick());
    EXPECT_TRUE(page.RASReadParameter.Enabled());
    EXPECT_TRUE(page.UserClose());
    EXPECT_EQ(cx.forms.IfLoaded<Form8>(), nullptr);
    EXPECT_EQ(main.Command10.BackColor(), ui::kButtonFace);
}

}  // namespace
}  // namespace qv::test
