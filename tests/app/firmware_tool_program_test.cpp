// The firmware tool as a service engineer reaches it: the tool started in service mode, the
// chooser's download choice, a module downloaded and verified over a pseudo-terminal against
// convsim in real time, and pictures of the tool's windows.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <functional>

#include "context.h"
#include "convsim_process.h"
#include "firmware/firmware_modules.h"
#include "firmware/firmware_window.h"
#include "firmware/maint_port_dialog.h"
#include "firmware/maint_wait_dialog.h"
#include "platform/port_devices.h"
#include "qt_app.h"
#include "qt_event_loop.h"
#include "qt_firmware_port.h"
#include "qt_serial_port.h"
#include "renderer.h"
#include "screenshot.h"
#include "shell/service_chooser.h"
#include "support/startup_rig.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

TEST(FirmwareToolProgram, ServiceModeDownloadsAndVerifiesAModuleOverAPseudoTerminal)
{
    sim::ConvsimProcess convsim(QV_CONVSIM_PATH, {"--firmware", "--baud", "38400", "--parity", "N"});
    test::TempDir dir;
    const std::string ini = dir.File("QVN.ini");
    test::WriteFile(ini, "[SYSTEM]\nQV=R502\nLANG_FLAG=1\nUSER_INFO=Fixmode\n[COMM]\nPORT=0\n[PORTS]\nCOM1=" +
                             convsim.DevicePath() + "\n");
    // A module of 4 KB as shipped: the identification code at its start.
    const FirmwareModule& module = kFirmwareModules[0];
    std::string file(4096, '\0');
    for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<char>(i * 13);
    file.replace(0, kIdCodeLength, module.idCode);
    test::WriteFile(dir.File("KTV_CNTL.bin"), file);

    platform::QtEventLoop loop;
    platform::QtSerialPort port([](int) { return std::string(); });
    platform::QtFirmwarePort firmwarePort(
        loop, [&ini](const std::string& name) { return platform::SerialDevicePath(ini, name); });
    Context ctx(loop, port);
    ctx.exeFolder = dir.Path().string();
    ctx.firmwarePort = &firmwarePort;
    qt::Renderer renderer(ctx.windows);
    test::FakeInstanceLock lock;
    const auto shot = [&](const ui::Form& form, const char* name) {
        QCoreApplication::processEvents();
        EXPECT_TRUE(qt::SaveScreenshot(renderer, form, test::ScreenshotPath(name))) << name;
    };

    ASSERT_TRUE(Main(ctx, lock, 1033));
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
        loop.Post(2500, [&] {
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
    // The chooser comes from the splash's timer, which waits for the choice: the choice, like
    // everything the engineer does after it, happens while the start-up waits.
    bool chose = false;
    const std::function<void()> choose = [&] {
        auto* chooser = ctx.forms.IfLoaded<frmMssg>();
        if (chooser == nullptr || !chooser->Visible()) return loop.Post(50, choose);
        loop.Post(0, useTheTool);
        chose = true;
        EXPECT_TRUE(chooser->cmdDown.UserClick());
    };
    loop.Post(0, choose);
    platform::WaitUntil(loop, [&] { return chose && ctx.windows.LoadedForms().empty(); });

    EXPECT_TRUE(ran);
    EXPECT_EQ(ctx.script.Messages(), (std::vector<std::string>{"Processing has been completed.",
                                                               "Processing has been completed.", "Normal End"}));
    EXPECT_EQ(ctx.app.gMaintEnd, 1);
    EXPECT_EQ(ctx.app.gSvcChoice, 1);
    EXPECT_FALSE(firmwarePort.IsOpen());
    // The module as read back was saved beside its file.
    int saved = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        if (!entry.path().filename().string().starts_with("KTV_CNTL_")) continue;
        ++saved;
        EXPECT_EQ(test::ReadFile(entry.path().string()), file);
    }
    EXPECT_EQ(saved, 1);
}

}  // namespace
}  // namespace qv
