// The process-value page in the program: started like the program on an RS-485 line of three
// stations that convsim serves over a pseudo-terminal, a round in real time; and pictures of a
// round in both languages.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>

#include "app_rig.h"
#include "block_values.h"
#include "link/blocks/instant_value_block.h"
#include "monitor/pv_page.h"

namespace qv::qt {
namespace {

QString Shown(const Renderer& renderer, const ui::TextBox& box)
{
    return qobject_cast<QLineEdit*>(renderer.WidgetOf(box))->text();
}

// Opens the page from the main window and starts a run of stations 1 to `last` showing their
// flow rates and status words, logged into `folder`. The page, or nullptr when it did not start.
Form12* StartRun(Context& ctx, MDIForm1& main, int last, const std::string& cycle, const test::TempDir& folder)
{
    if (!main.Command14.UserClick()) return nullptr;
    Form12& page = *ctx.forms.IfLoaded<Form12>();
    for (int station = 1; station <= last; ++station)
        if (!page.chkStationNo[station - 1].UserClick()) return nullptr;
    ctx.script.AnswerFile(folder.File("line.csv"));
    const bool started = page.cmbDisp1.UserChoose(kPvFlowRate) && page.cmbDisp2.UserChoose(kPvRasInfo) &&
                         page.txtCycle.UserReplaceText(cycle) && page.cmdSaveCSV.UserClick() &&
                         page.cmdStart.UserClick();
    return started ? &page : nullptr;
}

TEST(PvPageProgram, ARoundOfALineOfConvertersIsShownOnScreen)
{
    test::ProgramOnConvsim program(test::ConvsimArgs({"--stations", "1,2,5"}));
    program.WriteIni(test::EnglishIni(true));
    Context& ctx = program.ctx;
    MDIForm1* shown = program.StartShown();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(ctx.script.Shown().empty());
    MDIForm1& main = *shown;
    const Renderer& renderer = program.renderer;
    platform::QtEventLoop& loop = program.loop;
    QCoreApplication::processEvents();
    ASSERT_TRUE(renderer.WidgetOf(main.Command14)->isVisible());

    Form12* started = StartRun(ctx, main, 5, "3", program.dir);  // station 4 is absent too
    ASSERT_NE(started, nullptr);
    Form12& page = *started;
    platform::WaitUntil(loop, [&] { return !page.txtDisp1[0].Text().empty(); });
    QCoreApplication::processEvents();

    // The simulated flow moves, so only its form is known.
    for (const int station : {1, 2, 5}) {
        EXPECT_FALSE(Shown(renderer, page.txtDisp1[station - 1]).isEmpty()) << station;
        EXPECT_EQ(Shown(renderer, page.txtDisp2[station - 1]), "Normal") << station;
    }
    for (const int absent : {3, 4}) {
        EXPECT_EQ(Shown(renderer, page.txtDisp1[absent - 1]), "Communication Error");
        EXPECT_EQ(Shown(renderer, page.txtDisp2[absent - 1]), "");
    }
    EXPECT_TRUE(page.cmdStop.UserClick());
    platform::WaitUntil(loop, [&] { return ctx.app.gBusy == 0; });
    EXPECT_TRUE(page.UserClose());
}

// One round of eight stations in virtual time, in each language; the pictures are kept under
// build/screenshots for a look.
TEST(PvPageProgram, PicturesOfARoundInBothLanguages)
{
    struct Case {
        test::Language language;
        const char* start;
    };
    for (const Case c : {Case{test::kJapanese, "ｽﾀｰﾄ"}, Case{test::kEnglish, "START"}}) {
        test::DrawnTool tool(c.language, "9600,O,8,1", {1, 2, 3, 5, 6, 7, 8});
        sim::SimContext& sim = tool.sim;
        Context& ctx = tool.ctx;
        ctx.app.gEdition = "R713";
        ctx.link.state.gTransMethod = "RS485";
        // Station 6 reports a range overflow; station 4 is absent.
        sim.bus.At(6).behaviours.live->moving = false;
        sim::SetField(sim.bus.At(6).converter, InstantValueBlock::FLOW_RATE, 104.5);
        sim::SetField(sim.bus.At(6).converter, InstantValueBlock::RAS_STATUS, 0x0002);
        test::TempDir dir;
        MDIForm1& main = tool.ShowMainWindow();
        Form12* started = StartRun(ctx, main, 8, "5", dir);
        ASSERT_NE(started, nullptr);
        Form12& page = *started;
        sim.loop.Advance(3500);
        QCoreApplication::processEvents();

        EXPECT_EQ(page.cmdStart.Caption(), c.start);
        EXPECT_FALSE(page.txtDisp1[7].Text().empty());
        EXPECT_EQ(page.txtDisp1[5].Text(), "104.5");
        ASSERT_TRUE(tool.Picture(page, "pv_page"));
        EXPECT_TRUE(page.cmdStop.UserClick());
        sim.loop.Advance(3000);
    }
}

}  // namespace
}  // namespace qv::qt
