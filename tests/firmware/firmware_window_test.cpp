// The firmware tool's window and its port dialog, as the user meets them.

#include "firmware/maint_port_dialog.h"
#include "firmware_tool_fixture.h"

namespace qv::test {
namespace {

using Window = FirmwareTool;

// Each case builds its own simulator, so the locale is set before the main form is first fetched;
// the folder boxes take the first case's face for 1041 and Times New Roman for 1033 and for 0, at
// size 9.
TEST(FirmwareWindow, FolderFontFollowsTheUserLocale)
{
    struct Case { std::int32_t lcid; const char* font; };
    for (const Case c : {Case{1041, "ＭＳ ゴシック"}, Case{1033, "Times New Roman"}, Case{0, "Times New Roman"}}) {
        sim::FirmwareSim fw;
        Context& ctx = fw.ctx;
        ctx.app.gUserLcid = c.lcid;
        auto& tool = ctx.forms.Get<frmMaint_MAIN>();
        for (const ui::TextBox* box : {&tool.txtDown, &tool.txtUp})
            EXPECT_EQ(box->GetFont(), (ui::Font{c.font, 9, false, false})) << c.lcid;
        // Every other text keeps its font.
        EXPECT_EQ(tool.cmdQuit.GetFont(), (ui::Font{"Times New Roman", 18, false, false}));
        EXPECT_EQ(tool.chkModule[0].GetFont(), (ui::Font{"Times New Roman", 11.25, false, false}));
        EXPECT_EQ(tool.txtVer.GetFont(), (ui::Font{"Times New Roman", 9, false, false}));
        // The port starts as COM1 whatever the locale.
        EXPECT_EQ(ctx.firmware.gMaintPort, "COM1");
    }
}

TEST_F(Window, AsItOpens)
{
    EXPECT_EQ(tool.Caption(), "QVN Download Tool");
    EXPECT_FALSE(tool.Style().maxButton);
    EXPECT_EQ(tool.MENU_COMM.Caption(), "Communication");
    EXPECT_EQ(tool.SSTab1.Tab(), 0);
    EXPECT_EQ(tool.SSTab1.TabCaption(0), "DOWNLOAD ( PC => KTV )");
    EXPECT_EQ(tool.SSTab1.TabCaption(1), "UPLOAD ( KTV => PC )");
    EXPECT_TRUE(tool.optSEL_UP[0].Value());
    EXPECT_FALSE(tool.optSEL_UP[1].Value());
    // Label1 holds two captions per module: at row + 4 the plain file name, at row the file name
    // paired with the timestamped name an upload saves, for example KTV_CNTL_20240131093005.bin.
    const char* files[] = {"KTV_CNTL", "KTV_BOOT", "KTV_UPSYS", "KTV_SPEED"};
    for (int row = 0; row < 4; ++row) {
        EXPECT_TRUE(tool.chkModule[row].Visible());
        EXPECT_TRUE(tool.Label1[row + 4].Visible());
        EXPECT_EQ(tool.Label1[row + 4].Caption(), std::string("( ") + files[row] + ".bin )");
        EXPECT_EQ(tool.Label1[row].Caption(), std::string("( ") + files[row] + ".bin <=>Make File : " + files[row] +
                                                  "_yyyymmddhhmmss.bin )");
        EXPECT_EQ(tool.chkModule_up[row].Caption(), row == 0 ? "SYSTEM EXECUTTON MODULE" : kFirmwareModules[row].caption);
        EXPECT_TRUE(tool.txtDL_Result[row].Locked());
    }
    EXPECT_EQ(tool.chkModule[3].Caption(), "HIGH-SPEED EXECUTION MODULE");
    EXPECT_TRUE(tool.txtDown.Locked());
    EXPECT_EQ(tool.txtDown.BackColor(), ui::Rgb(192, 255, 255));
    EXPECT_EQ(tool.txtVer.BackColor(), ui::Rgb(192, 255, 192));
    EXPECT_EQ(tool.StatusBar1.GetPanelStyle(2), ui::PanelStyle::Date);
    EXPECT_EQ(tool.StatusBar1.GetPanelStyle(3), ui::PanelStyle::Time);
    // The upload tab's boxes can be reached once it is chosen.
    EXPECT_FALSE(tool.cmdUP.Reachable());
    EXPECT_TRUE(tool.SSTab1.UserSelectTab(1));
    EXPECT_TRUE(tool.cmdUP.Reachable());
    EXPECT_TRUE(tool.txtVer.Reachable());
}

TEST_F(Window, FolderButtonsTakeTheChosenFolder)
{
    // The scripted answer is used by the next folder prompt; after CancelFolder the box keeps its
    // earlier text.
    fw.ctx.script.AnswerFolder("/srv/firmware");
    EXPECT_TRUE(tool.cmdFolder.UserClick());
    EXPECT_EQ(tool.txtDown.Text(), "/srv/firmware");
    EXPECT_EQ(fw.ctx.script.Shown()[0].text, "Please choose a folder.");
    fw.ctx.script.CancelFolder();
    EXPECT_TRUE(tool.cmdFolder.UserClick());
    EXPECT_EQ(tool.txtDown.Text(), "/srv/firmware");  // cancelled: as it was

    // Each tab's folder button fills only its own box: cmdUP sets txtUp and leaves txtDown as it
    // was.
    EXPECT_TRUE(tool.SSTab1.UserSelectTab(1));
    fw.ctx.script.AnswerFolder("/srv/read back");
    EXPECT_TRUE(tool.cmdUP.UserClick());
    EXPECT_EQ(tool.txtUp.Text(), "/srv/read back");
    EXPECT_EQ(tool.txtDown.Text(), "/srv/firmware");
}

TEST_F(Window, ThePortDialogChoosesThePortOfTheNextModule)
{
    ASSERT_TRUE(tool.MENU_COMM.UserClick());
    auto* dialog = fw.ctx.forms.IfLoaded<frmMaint_COMM>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->Visible());
    EXPECT_EQ(dialog->Caption(), "Communication");
    // Nine entries, COM1 to COM9, so choice index 2 is COM3.
    ASSERT_EQ(dialog->cmbComm.ListCount(), 9);
    EXPECT_EQ(dialog->cmbComm.List(0), "COM1");
    EXPECT_EQ(dialog->cmbComm.List(8), "COM9");
    EXPECT_EQ(dialog->cmbComm.Text(), "COM1");
    // Choosing COM3 and cancelling keeps COM1.
    EXPECT_TRUE(dialog->cmbComm.UserChoose(2));
    EXPECT_TRUE(dialog->cmdCan.UserClick());
    // Cancel unloads the dialog and keeps the earlier port even though COM3 was chosen.
    EXPECT_EQ(fw.ctx.forms.IfLoaded<frmMaint_COMM>(), nullptr);
    EXPECT_EQ(fw.ctx.firmware.gMaintPort, "COM1");

    ASSERT_TRUE(tool.MENU_COMM.UserClick());
    dialog = &fw.ctx.forms.Get<frmMaint_COMM>();
    EXPECT_TRUE(dialog->cmbComm.UserChoose(2));
    EXPECT_TRUE(dialog->cmdOK.UserClick());
    EXPECT_EQ(fw.ctx.firmware.gMaintPort, "COM3");
    ASSERT_TRUE(tool.MENU_COMM.UserClick());
    // On reopening, the combo shows the port stored by the last OK.
    EXPECT_EQ(fw.ctx.forms.Get<frmMaint_COMM>().cmbComm.Text(), "COM3");
    EXPECT_TRUE(fw.ctx.forms.Get<frmMaint_COMM>().cmdOK.UserClick());

    // The converter is on COM1: the module fails at its header step.
    WriteModule(0, 16);
    tool.txtDown.SetText(dir.Path().string());
    Tick(tool.chkModule, {0});
    Execute();
    // With COM3 stored, the header step fails before any frame reaches the simulated converter.
    EXPECT_EQ(tool.txtDL_Result[0].Text(), "NG");
    EXPECT_TRUE(fw.Frames().empty());
}

TEST_F(Window, APortChosenDuringARunAppliesFromTheNextModule)
{
    // The dialog was opened before the run; OK is pressed while row 0 transfers.
    for (std::size_t row : {0u, 1u}) WriteModule(row, 1296);
    tool.txtDown.SetText(dir.Path().string());
    Tick(tool.chkModule, {0, 1});
    ASSERT_TRUE(tool.MENU_COMM.UserClick());
    // At 1500 ms of virtual time row 0 is still transferring; index 1 stores COM2, so row 0
    // finishes on COM1 and row 1 fails on the new port.
    fw.loop.Post(1500, [&] {
        auto& dialog = fw.ctx.forms.Get<frmMaint_COMM>();
        EXPECT_TRUE(dialog.cmbComm.UserChoose(1));
        EXPECT_TRUE(dialog.cmdOK.UserClick());
    });
    Execute();
    EXPECT_EQ(tool.txtDL_Result[0].Text(), "SUCCESS");
    EXPECT_EQ(tool.txtDL_Result[1].Text(), "NG");
}

TEST_F(Window, EveryUnloadSetsMaintEnd)
{
    EXPECT_TRUE(tool.cmdQuit.UserClick());
    // Quit both unloads the form and raises gMaintEnd.
    EXPECT_EQ(fw.ctx.app.gMaintEnd, 1);
    EXPECT_EQ(fw.ctx.forms.IfLoaded<frmMaint_MAIN>(), nullptr);
    // The flag is cleared first so that the later check shows closing the window raises it by
    // itself.
    fw.ctx.app.gMaintEnd = 0;
    auto& again = fw.ctx.forms.Get<frmMaint_MAIN>();
    again.Show();
    EXPECT_TRUE(again.UserClose());
    EXPECT_EQ(fw.ctx.app.gMaintEnd, 1);
}

TEST_F(Window, TheWaitDialogsCancelOnlyRaisesTheFlag)
{
    auto& wait = fw.ctx.forms.Get<frmMaint_Wait>();
    wait.Show(&tool);
    // The wait dialog's close command reports false, so it stays open.
    EXPECT_FALSE(wait.CloseCommand());
    EXPECT_EQ(wait.cmdCan.Caption(), "CANCEL");
    EXPECT_TRUE(wait.cmdCan.UserClick());
    // A second click leaves the flag at 1, and the dialog stays visible: cancelling only raises
    // gMaintCancel.
    EXPECT_TRUE(wait.cmdCan.UserClick());
    EXPECT_EQ(fw.ctx.firmware.gMaintCancel, 1);
    EXPECT_TRUE(wait.Visible());
}

}  // namespace
}  // namespace qv::test
