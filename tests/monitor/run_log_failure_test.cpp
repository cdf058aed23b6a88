// The measurement and process-value logs while their file cannot be written: what reaches the
// file afterwards and what the page tells the user.

#include <filesystem>
#include <string>
#include <vector>

#include "measure_page_fixture.h"
#include "pv_page_fixture.h"
#include "run_support.h"
#include "support/file_size_limit.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;

constexpr std::string_view kBom = "\xEF\xBB\xBF";

int Marks(const std::string& text)
{
    int marks = 0;
    for (auto at = text.find(kBom); at != std::string::npos; at = text.find(kBom, at + 1)) ++marks;
    return marks;
}

TEST_F(MeasurePageTest, ALogWhoseFirstWritesFailedStartsWithOneMarkAndHasEveryLine)
{
    Form9& page = Open();
    ChooseLog();
    cx.script.AnswerMessage(ui::MsgResult::Ok);
    bool started = false;
    {
        const FileSizeLimit full(0);  // the header and two polls find the file but cannot write
        started = page.Start.UserClick();
        sim.loop.Advance(1000);
    }
    EXPECT_TRUE(started);
    EXPECT_EQ(cx.script.Messages(), Strings{"File too large"});
    sim.loop.Advance(1000);
    EXPECT_EQ(cx.monitor.measureLog.Waiting(), 0u);
    const std::string log = Log();
    EXPECT_EQ(log.substr(0, kBom.size() + 24), std::string(kBom) + "<The measurement data>\r\n");
    EXPECT_EQ(Marks(log), 1);
    EXPECT_EQ(Lines(log), 2 + static_cast<int>(polls.size()));  // a line a poll
}

TEST_F(PvPageTest, ALogWhoseFirstWritesFailedStartsWithOneMarkAndHasEveryLine)
{
    Form12& page = Open();
    Tick({1});
    EXPECT_TRUE(page.cmbDisp1.UserChoose(kPvVelocity));
    EXPECT_TRUE(page.txtCycle.UserReplaceText("1"));
    ChooseLog();
    cx.script.AnswerMessage(ui::MsgResult::Ok);
    bool started = false;
    {
        const FileSizeLimit full(0);  // the header and two rounds find the file but cannot write
        started = page.cmdStart.UserClick();
        sim.loop.Advance(2000);
    }
    EXPECT_TRUE(started);
    EXPECT_EQ(cx.script.Messages(), Strings{"File too large"});
    sim.loop.Advance(1000);
    EXPECT_EQ(cx.monitor.pvLog.Waiting(), 0u);
    const std::string log = Log();
    EXPECT_EQ(log.substr(0, kBom.size() + 11), std::string(kBom) + "<PV Read>\r\n");
    EXPECT_EQ(Marks(log), 1);
    EXPECT_EQ(Lines(log), 5 + static_cast<int>(polls.size()));  // a line a round
}

}  // namespace
}  // namespace qv::test
