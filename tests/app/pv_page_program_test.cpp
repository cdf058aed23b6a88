// The process-value page as the program draws it: a run over a pseudo-terminal in real time
// against convsim serving a line of three stations, and pictures of a run in both languages.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPixmap>

#include "block_values.h"
#include "convsim_process.h"
#include "link/blocks/instant_value_block.h"
#include "monitor/pv_page.h"
#include "qt_app.h"
#include "qt_event_loop.h"
#include "qt_serial_port.h"
#include "renderer.h"
#include "screenshot.h"
#include "shell/main_window.h"
#include "sim_context.h"
#include "support/temp_dir.h"

namespace qv::qt {
namespace {

QString Shown(const Renderer& renderer, const ui::TextBox& box)
{
    return qobject_cast<QLineEdit*>(renderer.WidgetOf(box))->text();
}

TEST(PvPageProgram, ARoundOfALineOfConvertersIsShownOnScreen)
{
    sim::ConvsimProcess convsim(QV_CONVSIM_PATH, {"--baud", "19200", "--parity", "E", "--stations", "1,2,5"});
    platform::QtEventLoop loop;
    platform::QtSerialPort port([&convsim](int n) { return n == 1 ? convsim.DevicePath() : std::string(); });
    Context ctx(loop, port);
    CommLink& link = ctx.link;
    link.gPort = "1";
    link.gCommSettings = "19200,E,8,1";
    link.gSpeed = "19200";
    link.gTransMethod = "RS485";
    link.gStationNo = "01";
    link.gRetryNo = 3;
    ctx.app.gLangOffset = 5000;
    Renderer renderer(ctx.windows);
    test::TempDir dir;
    MDIForm1& main = ctx.forms.Get<MDIForm1>();
    main.Localise();
    main.Show();
    ASSERT_TRUE(renderer.WidgetOf(main.Command14)->isVisible());

    ASSERT_TRUE(main.Command14.UserClick());
    Form12& page = *ctx.forms.IfLoaded<Form12>();
    for (const int station : {1, 2, 3, 5}) ASSERT_TRUE(page.chkStationNo[station - 1].UserClick());
    ASSERT_TRUE(page.cmbDisp1.UserChoose(kPvFlowRate));
    ASSERT_TRUE(page.cmbDisp2.UserChoose(kPvRasInfo));
    ASSERT_TRUE(page.txtCycle.UserReplaceText("3"));
    ctx.script.AnswerFile(dir.File("line.csv"));
    ASSERT_TRUE(page.cmdSaveCSV.UserClick());
    ASSERT_TRUE(page.cmdStart.UserClick());
    platform::WaitUntil(loop, [&] { return !page.txtDisp1[4].Text().empty(); });
    QCoreApplication::processEvents();

    // The simulated flow moves, so only its form is known.
    for (const int station : {1, 2, 5}) {
        EXPECT_FALSE(Shown(renderer, page.txtDisp1[station - 1]).isEmpty()) << station;
        EXPECT_EQ(Shown(renderer, page.txtDisp2[station - 1]), "Normal") << station;
    }
    EXPECT_EQ(Shown(renderer, page.txtDisp1[2]), "Communication Error");
    EXPECT_EQ(Shown(renderer, page.txtDisp2[2]), "");
    EXPECT_TRUE(page.cmdStop.UserClick());
    platform::WaitUntil(loop, [&] { return ctx.app.gBusy == 0; });
    EXPECT_TRUE(page.UserClose());
}

// One round of eight stations in virtual time, in each language; the pictures are kept under
// build/screenshots for a look.
TEST(PvPageProgram, PicturesOfARoundInBothLanguages)
{
    struct Case {
        std::int16_t langOffset;
        const char* file;
        const char* start;
    };
    for (const Case c : {Case{0, "pv_page_ja.png", "ｽﾀｰﾄ"}, Case{5000, "pv_page_en.png", "START"}}) {
        sim::SimContext sim("9600,O,8,1", {1, 2, 3, 5, 6, 7, 8});
        Context& ctx = sim.ctx;
        ctx.app.gLangOffset = c.langOffset;
        ctx.app.gEdition = "R713";
        ctx.link.gTransMethod = "RS485";
        // Station 6 reports a range overflow; station 4 is absent.
        sim.bus.At(6).behaviours.live->moving = false;
        sim::SetField(sim.bus.At(6).converter, InstantValueBlock::FLOW_RATE, 104.5);
        sim::SetField(sim.bus.At(6).converter, InstantValueBlock::RAS_STATUS, 0x0002);
        test::TempDir dir;
        MDIForm1& main = ctx.forms.Get<MDIForm1>();
        Renderer renderer(ctx.windows);
        main.Localise();
        main.Show();
        ASSERT_TRUE(main.Command14.UserClick());
        Form12& page = *ctx.forms.IfLoaded<Form12>();
        for (int station = 1; station <= 8; ++station) ASSERT_TRUE(page.chkStationNo[station - 1].UserClick());
        ASSERT_TRUE(page.cmbDisp1.UserChoose(kPvFlowRate));
        ASSERT_TRUE(page.cmbDisp2.UserChoose(kPvRasInfo));
        ASSERT_TRUE(page.txtCycle.UserReplaceText("5"));
        ctx.script.AnswerFile(dir.File("line.csv"));
        ASSERT_TRUE(page.cmdSaveCSV.UserClick());
        ASSERT_TRUE(page.cmdStart.UserClick());
        sim.loop.Advance(3500);
        QCoreApplication::processEvents();

        EXPECT_EQ(page.cmdStart.Caption(), c.start);
        EXPECT_FALSE(page.txtDisp1[7].Text().empty());
        EXPECT_EQ(page.txtDisp1[5].Text(), "104.5");
        const QString png = test::ScreenshotPath(c.file);
        ASSERT_TRUE(SaveScreenshot(renderer, page, png));
        EXPECT_FALSE(QPixmap(png).isNull());
        EXPECT_TRUE(page.cmdStop.UserClick());
        sim.loop.Advance(3000);
    }
}

}  // namespace
}  // namespace qv::qt
