// Who is in front after the tool's own dialogs have come and gone: a window that the user is
// working in stays the active window above the main window, and its buttons stay where a click
// reaches them; the dialogs it shows belong to it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "desktop/wait_dialog.h"
#include "firmware/firmware_window.h"
#include "monitor/pv_page.h"
#include "monitor/pv_station.h"
#include "pages/system/system_page.h"
#include "program_on_x.h"
#include "support/xlsx_check.h"
#include "verification/verification_window.h"

namespace qv {
namespace {

// Every dialog noted so far came up as the active window and belongs to `owner`.
::testing::AssertionResult AllOwnedBy(const test::AnsweringDialogs& dialogs, const QWidget* owner)
{
    // An empty record fails, so a test in which no dialog came up cannot pass here by default.
    if (dialogs.Dialogs().empty()) return ::testing::AssertionFailure() << "no dialog was shown";
    for (const auto& shown : dialogs.Dialogs()) {
        if (shown.owner != owner)
            return ::testing::AssertionFailure()
                   << "\"" << shown.text << "\" belongs to "
                   << (shown.owner != nullptr ? shown.owner->windowTitle().toStdString() : std::string("no window"));
        // A dialog is noted as never active when it was answered after the ten-second wait rather
        // than on becoming the active window.
        if (!shown.active) return ::testing::AssertionFailure() << "\"" << shown.text << "\" never became active";
    }
    return ::testing::AssertionSuccess();
}

TEST(WindowOrder, TheProcessValueWindowStaysInFrontWhenItsWaitDialogCloses)
{
    test::ProgramOnX program(test::ConvsimArgs({"--stations", "1,2,5"}));
    program.WriteIni(test::EnglishIni(true));
    Context& ctx = program.ctx;
    MDIForm1* main = program.StartActive();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(main->Command14.UserClick());
    Form12& page = *ctx.forms.IfLoaded<Form12>();
    ASSERT_TRUE(test::InFront(program.renderer, page, main));

    for (int station = 1; station <= 5; ++station) ASSERT_TRUE(page.chkStationNo[station - 1].UserClick());
    ASSERT_TRUE(page.cmbDisp1.UserChoose(kPvFlowRate));
    ASSERT_TRUE(page.txtCycle.UserReplaceText("3"));
    // The path is queued for the file dialog that the CSV button opens.
    program.dialogs.AnswerFile(program.dir.File("line.csv"));
    ASSERT_TRUE(page.cmdSaveCSV.UserClick());
    // While the wait dialog shows, it is in front of the page that owns it.
    ::testing::AssertionResult waitInFront = ::testing::AssertionFailure() << "the wait dialog never showed";
    // This reposts itself every 20 ms until the wait dialog is loaded and visible, then checks it
    // once. It runs from the event loop while the start click is still under way, which is why it
    // is posted before the click.
    const std::function<void()> watchWait = [&] {
        auto* wait = ctx.forms.IfLoaded<frmWait>();
        if (wait == nullptr || !wait->Visible()) return program.loop.Post(20, watchWait);
        waitInFront = test::InFront(program.renderer, *wait, &page);
    };
    program.loop.Post(0, watchWait);
    ASSERT_TRUE(page.cmdStart.UserClick());

    EXPECT_TRUE(waitInFront);
    // By the time the click returns, the wait dialog has been unloaded.
    EXPECT_EQ(ctx.forms.IfLoaded<frmWait>(), nullptr);
    EXPECT_TRUE(test::InFront(program.renderer, page, main));
    // The stop button must still be reachable by a click, not left under another window.
    EXPECT_TRUE(test::UnderThePointer(program.renderer, page.cmdStop));
    // The save dialog and any message of the run must belong to the page rather than to another
    // window.
    EXPECT_TRUE(AllOwnedBy(program.dialogs, program.renderer.WindowOf(page)));
    EXPECT_TRUE(page.cmdStop.UserClick());
    // Stopping is over once the start button is enabled again. The page is then checked in front
    // once more.
    platform::WaitUntil(program.loop, [&] { return page.cmdStart.Enabled(); });
    EXPECT_TRUE(test::InFront(program.renderer, page, main));
    EXPECT_TRUE(page.UserClose());
}

TEST(WindowOrder, TheVerificationWindowStaysInFrontAfterItsRunAndItsMessage)
{
    test::ProgramOnX program;
    program.WriteIni(test::EnglishIni());
    Context& ctx = program.ctx;
    std::filesystem::copy_file(test::TemplatePath("eng"), program.dir.File("KTV_VERIFICATION_SRC_eng.xlsx"));
    MDIForm1* main = program.StartActive();
    ASSERT_NE(main, nullptr);
    // The verification window is reached the way a user reaches it, through the page that Command6
    // opens.
    ASSERT_TRUE(main->Command6.UserClick());
    ASSERT_TRUE(ctx.forms.IfLoaded<Form6>()->cmdVeri.UserClick());
    frmVerification& window = *ctx.forms.IfLoaded<frmVerification>();
    ASSERT_TRUE(test::InFront(program.renderer, window, main));

    ASSERT_TRUE(window.optData[Verification2].UserClick());
    // Only the workbook path is queued. The completion message is answered with its default button
    // by the answering dialogs.
    program.dialogs.AnswerFile(program.dir.File("site.xlsx"));
    ASSERT_TRUE(window.cmdOK.UserClick());

    EXPECT_EQ(program.dialogs.Texts().back(), "Process is complete");
    EXPECT_TRUE(AllOwnedBy(program.dialogs, program.renderer.WindowOf(window)));
    EXPECT_TRUE(test::InFront(program.renderer, window, main));
    // A second run and another data kind are a click away.
    EXPECT_TRUE(test::UnderThePointer(program.renderer, window.cmdOK));
    EXPECT_TRUE(test::UnderThePointer(program.renderer, window.optData[Benchmark]));
}

TEST(WindowOrder, TheFirmwareToolStaysInFrontAfterADownload)
{
    // Service mode, the firmware tool's port 1 on convsim's firmware line.
    test::ProgramOnX program(test::ConvsimFirmwareArgs());
    // Service mode, with convsim's firmware line as the tool's port and a firmware module written
    // into the program's folder, which the tool is pointed at below.
    program.WriteIni(test::ServiceIni(program.convsim.DevicePath()));
    test::WriteFirmwareModule(program.dir);
    Context& ctx = program.ctx;
    ASSERT_TRUE(program.Start());

    // This is set only at the end of the lambda. An assertion failing inside it returns from the
    // lambda alone, so the check after ChooseDownload catches that as well as a lambda that was
    // never called.
    bool ran = false;
    const auto useTheTool = [&] {
        auto* tool = ctx.forms.IfLoaded<frmMaint_MAIN>();
        ASSERT_NE(tool, nullptr);
        // No window is given to stand below, so only being the active window is checked.
        ASSERT_TRUE(test::InFront(program.renderer, *tool));
        tool->txtDown.SetText(program.dir.Path().string());
        ASSERT_TRUE(tool->chkModule[0].UserClick());
        ASSERT_TRUE(tool->cmdEXE.UserClick());
        EXPECT_EQ(tool->txtDL_Result[0].Text(), "SUCCESS");
        // Exactly one dialog, the completion message, came up during the download.
        EXPECT_EQ(program.dialogs.Texts(), std::vector<std::string>{"Processing has been completed."});
        EXPECT_TRUE(AllOwnedBy(program.dialogs, program.renderer.WindowOf(*tool)));
        EXPECT_TRUE(test::InFront(program.renderer, *tool));
        EXPECT_TRUE(test::UnderThePointer(program.renderer, tool->cmdQuit));
        EXPECT_TRUE(test::UnderThePointer(program.renderer, tool->cmdEXE));
        ran = true;
        // Quit comes last, so the tool is still up while the checks run.
        EXPECT_TRUE(tool->cmdQuit.UserClick());
    };
    test::ChooseDownload(ctx, useTheTool);
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace qv
