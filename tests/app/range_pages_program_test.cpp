// The range and totalizer pages as the program runs them: started like the program, in real
// time over a pseudo-terminal to the simulated converter, both pages opened from their page
// buttons, read, written and stored.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "context.h"
#include "convsim_process.h"
#include "pages/range/range_page.h"
#include "pages/totalizer/total_page.h"
#include "qt_app.h"
#include "qt_event_loop.h"
#include "qt_serial_port.h"
#include "renderer.h"
#include "shell/main_window.h"
#include "shell/startup_rig.h"
#include "support/page_rig.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

TEST(RangePagesProgram, ReadWriteAndStoreOnTheSimulatedConverter)
{
    sim::ConvsimProcess convsim(QV_CONVSIM_PATH, {"--baud", "19200", "--parity", "E"});
    platform::QtEventLoop loop;
    platform::QtSerialPort port([&convsim](int n) { return n == 3 ? convsim.DevicePath() : std::string(); });
    Context ctx(loop, port);
    test::TempDir dir;
    ctx.exeFolder = dir.Path().string();
    test::WriteFile(dir.File("QVN.ini"), "[SYSTEM]\nQV=R713\nLANG_FLAG=1\n"
                                         "[COMM]\nPORT=3\nSPEED=19200\nPARITY=E\nSTOP_BIT=1\nSTATION_NO=00\n");
    qt::Renderer renderer(ctx.windows);
    test::FakeInstanceLock lock;
    ASSERT_TRUE(Main(ctx, lock, 1033));
    platform::WaitUntil(loop, [&] {
        const auto* main = ctx.forms.IfLoaded<MDIForm1>();
        return (main != nullptr && main->Visible()) || !ctx.script.Shown().empty();
    });
    ASSERT_TRUE(ctx.script.Shown().empty());
    MDIForm1& main = ctx.forms.Get<MDIForm1>();
    const auto status = [&main] { return test::WithoutTime(main.StatusBar1.PanelText(1)); };

    ASSERT_TRUE(main.Command2.UserClick());
    Form2& range = *ctx.forms.IfLoaded<Form2>();
    ASSERT_TRUE(range.chkCheck.UserClick());
    ASSERT_TRUE(range.ReadParameter.UserClick());
    EXPECT_EQ(status(), "Reading of range was completed ");
    EXPECT_EQ(range.FULL_SCALE1Text.Text(), "100");
    EXPECT_EQ(range.Label2[7].Caption(), "[m3/h]");
    ASSERT_TRUE(range.FULL_SCALE1Text.UserReplaceText("250.5"));
    ASSERT_TRUE(range.SetParameter.UserClick());
    EXPECT_EQ(status(), "Setting of range was completed ");
    EXPECT_EQ(range.FULL_SCALE1Text.Text(), "250.5");
    ASSERT_TRUE(range.SaveParameter.UserClick());
    EXPECT_EQ(status(), "Preservation was completed ");

    ASSERT_TRUE(main.Command3.UserClick());
    EXPECT_FALSE(range.Visible());
    Form3& total = *ctx.forms.IfLoaded<Form3>();
    ASSERT_TRUE(total.chkCheck.UserClick());
    ASSERT_TRUE(total.ReadParameter.UserClick());
    EXPECT_EQ(status(), "Reading of total was completed ");
    EXPECT_EQ(total.ModeCombo.Text(), "START");
    ASSERT_TRUE(total.ModeCombo.UserChoose(1));
    ASSERT_TRUE(total.ConstantCheckText.UserReplaceText("0.5"));
    ASSERT_TRUE(total.SetParameter.UserClick());
    EXPECT_EQ(status(), "Setting of total was completed ");
    EXPECT_EQ(total.ModeCombo.Text(), "STOP");
    EXPECT_EQ(total.ConstantCheckText.Text(), "0.5");
    EXPECT_EQ(total.Label2[10].Caption(), "[m3]");
    ASSERT_TRUE(total.SaveParameter.UserClick());
    EXPECT_EQ(status(), "Preservation was completed ");
    EXPECT_TRUE(ctx.script.Shown().empty());
    QCoreApplication::processEvents();
}

}  // namespace
}  // namespace qv
