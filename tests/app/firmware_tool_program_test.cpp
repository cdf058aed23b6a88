// The firmware tool as a service engineer reaches it: the tool started in service mode, the
// chooser's download choice, a module downloaded and verified over a pseudo-terminal against
// convsim in real time, whichever way convsim acknowledges a frame and on a line that echoes,
// and pictures of the tool's windows.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app_rig.h"
#include "firmware/firmware_window.h"
#include "firmware/maint_port_dialog.h"
#include "firmware/maint_wait_dialog.h"

namespace qv {
namespace {

struct Line {
    std::string ackForm;
    bool echo;
};

void PrintTo(const Line& line, std::ostream* os) { *os << line.ackForm << (line.echo ? ", echoing" : ""); }

class FirmwareToolProgram : public ::testing::TestWithParam<Line> {};

TEST_P(FirmwareToolProgram, ServiceModeDownloadsAndVerifiesAModuleOverAPseudoTerminal)
{
    test::ProgramOnConvsim program(test::ConvsimFirmwareArgs(GetParam().ackForm, GetParam().echo));
    program.WriteIni(test::ServiceIni(program.convsim.DevicePath()));
    const std::string file = test::WriteFirmwareModule(program.dir);
    Context& ctx = program.ctx;
    const test::TempDir& dir = program.dir;
    const bool pictures = GetParam().ackForm == "letter" && !GetParam().echo;  // one set is enough
    const auto shot = [&](const ui::Form& form, const char* name) {
        if (pictures) {
            EXPECT_TRUE(test::SavePicture(program.renderer, form, name)) << name;
        }
    };

    ASSERT_TRUE(program.Start());
    for (int i = 0; i < 3; ++i) ctx.script.AnswerMessage(ui::MsgResult::Ok);

    // What the engineer does in the firmware tool, while the chooser waits for it to close.
    bool ran = false;
    const auto useTheTool = [&] {
        auto* tool = ctx.forms.IfLoaded<frmMaint_MAIN>();
        ASSERT_NE(tool, nullptr);
        ASSERT_TRUE(tool->Visible());
        ASSERT_TRUE(tool->MENU_COMM.UserClick());
        shot(ctx.forms.Get<frmMaint_COMM>(), "firmware_port_dialog.png");
        EXPECT_TRUE(ctx.forms.Get<frmMaint_COMM>().cmdCan.UserClick());

        tool->txtDown.SetText(dir.Path().string());
        tool->chkModule[0].SetValue(1);
        ctx.loop.Post(2500, [&] {
            if (auto* wait = ctx.forms.IfLoaded<frmMaint_Wait>()) shot(*wait, "firmware_wait_dialog.png");
        });
        EXPECT_TRUE(tool->cmdEXE.UserClick());
        EXPECT_EQ(tool->txtDL_Result[0].Text(), "SUCCESS");
        shot(*tool, "firmware_tool_download.png");

        EXPECT_TRUE(tool->SSTab1.UserSelectTab(1));
        tool->txtUp.SetText(dir.Path().string());
        tool->chkModule_up[0].SetValue(1);
        EXPECT_TRUE(tool->cmdEXE.UserClick());
        EXPECT_EQ(tool->txtResult[0].Text(), "SUCCESS");
        shot(*tool, "firmware_tool_upload.png");
        ran = true;
        EXPECT_TRUE(tool->cmdQuit.UserClick());
    };
    test::ChooseDownload(ctx, useTheTool);

    EXPECT_TRUE(ran);
    EXPECT_EQ(ctx.script.Messages(), (std::vector<std::string>{"Processing has been completed.",
                                                               "Processing has been completed.", "Normal End"}));
    EXPECT_EQ(ctx.app.gMaintEnd, 1);
    EXPECT_EQ(ctx.app.gSvcChoice, 1);
    EXPECT_FALSE(program.firmwarePort.IsOpen());
    // The module as read back was saved beside its file.
    int saved = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        if (!entry.path().filename().string().starts_with("KTV_CNTL_")) continue;
        ++saved;
        EXPECT_EQ(test::ReadFile(entry.path().string()), file);
    }
    EXPECT_EQ(saved, 1);
}

INSTANTIATE_TEST_SUITE_P(AcknowledgedAs, FirmwareToolProgram,
                         ::testing::Values(Line{"letter", false}, Line{"ackbyte", false}, Line{"ok", false},
                                           Line{"letter", true}),
                         [](const ::testing::TestParamInfo<Line>& line) {
                             return line.param.ackForm + (line.param.echo ? "_echoing" : "");
                         });

}  // namespace
}  // namespace qv
