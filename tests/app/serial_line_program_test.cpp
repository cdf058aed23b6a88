// The register link's line as the program runs it, in real time over a pseudo-terminal to
// convsim, reached under a name of the test's own as an adapter is under its stable name: the
// converter's side goes away while the tool is idle and comes back on another device; the port
// is opened again at the settings it had, by the port-settings dialog and by a program started
// again on a converter that kept running.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app_rig.h"
#include "pages/range/range_page.h"
#include "shell/port_settings_dialog.h"
#include "terminal_rig.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// convsim behind a link of its own, as an adapter is behind the name the system gives it while
// it is plugged in.
struct RelinkedConvsimLine {
    RelinkedConvsimLine() { fs::create_symlink(convsim->DevicePath(), link); }
    // The converter's side closes and the name goes, as an adapter's does when it is unplugged
    // (another program may get the same pseudo-terminal next).
    void Unplug()
    {
        convsim->Stop();
        fs::remove(link);
    }
    // Back under the same name, on another device.
    void PlugIn()
    {
        convsim.emplace(QV_CONVSIM_PATH, test::ConvsimArgs());
        fs::create_symlink(convsim->DevicePath(), link);
    }

    test::TempDir linkDir;
    std::string link = linkDir.File("ttyConverter");
    std::optional<sim::ConvsimProcess> convsim{std::in_place, QV_CONVSIM_PATH, test::ConvsimArgs()};
    platform::QtEventLoop loop;
    platform::QtSerialPort port{loop, [this](int n) { return n == test::kConvsimPort ? link : std::string(); }};
};

class SerialLineProgram : public ::testing::Test {
protected:
    SerialLineProgram() { program.WriteIni(test::EnglishIni()); }
    void SetUp() override
    {
        mainWindow = program.StartShown();
        ASSERT_NE(mainWindow, nullptr);
        ASSERT_TRUE(ctx.script.Shown().empty());
        ASSERT_TRUE(mainWindow->Command2.UserClick());
        range = ctx.forms.IfLoaded<Form2>();
        ASSERT_NE(range, nullptr);
        ASSERT_TRUE(range->chkCheck.UserClick());
    }
    // The range page's Read as a user clicks it; the main window's status line after.
    std::string ReadRange()
    {
        EXPECT_TRUE(range->ReadParameter.UserClick());
        return test::WithoutTime(mainWindow->StatusBar1.PanelText(1));
    }

    test::Program<RelinkedConvsimLine> program;
    Context& ctx = program.ctx;
    MDIForm1* mainWindow = nullptr;
    Form2* range = nullptr;
};

TEST_F(SerialLineProgram, ALineThatHangsUpWhileIdleIsLetGoAndFoundAnewWhenItComesBack)
{
    const std::string device = program.convsim->DevicePath();
    ASSERT_EQ(ReadRange(), "Reading of range was completed ");
    ASSERT_TRUE(test::HoldsDescriptorOf(device));

    // The converter's side goes while the tool waits for the user.
    program.Unplug();
    program.loop.PumpUntil(program.loop.TickCount() + 200);
    EXPECT_FALSE(test::HoldsDescriptorOf(device));
    EXPECT_FALSE(program.port.PortOpen());
    const double cpu = test::ProcessCpuMs();
    program.loop.PumpUntil(program.loop.TickCount() + 1000);
    EXPECT_LT(test::ProcessCpuMs() - cpu, 100.0) << "an idle program after a hang-up stays idle";

    // Nothing behind the name yet: the Read says that the port did not open.
    ctx.script.AnswerMessage(ui::MsgResult::Ok);
    EXPECT_EQ(ReadRange(), "The error occurred at the time of communication");
    EXPECT_EQ(ctx.script.Messages(), std::vector<std::string>{"The error occurred at the time of communication"});

    // Back under the same name on another device: the next Read opens it, no dialog needed.
    program.PlugIn();
    EXPECT_EQ(ReadRange(), "Reading of range was completed ");
    EXPECT_TRUE(test::HoldsDescriptorOf(program.convsim->DevicePath()));
}

TEST_F(SerialLineProgram, ALineThatHangsUpBehindBytesNobodyAskedForIsLetGoToo)
{
    ASSERT_EQ(ReadRange(), "Reading of range was completed ");
    // Another device comes behind the name, one that answers nothing: the Read fails and the
    // port stays open on it.
    program.Unplug();
    program.loop.PumpUntil(program.loop.TickCount() + 200);
    test::Pty silent;
    fs::create_symlink(silent.device, program.link);
    EXPECT_EQ(ReadRange(), "Reading of range was completed [NO RESPONSE ERROR]");
    EXPECT_EQ(ctx.script.Messages(), std::vector<std::string>{});
    ASSERT_TRUE(test::HoldsDescriptorOf(silent.device));

    // While the tool waits for the user, more comes than the port keeps, then the line hangs up.
    ASSERT_TRUE(silent.Write(std::string(1500, 'x')));
    program.loop.PumpUntil(program.loop.TickCount() + 100);
    silent.HangUp();
    program.loop.PumpUntil(program.loop.TickCount() + 200);
    EXPECT_FALSE(test::HoldsDescriptorOf(silent.device));
    EXPECT_FALSE(program.port.PortOpen());
}

TEST_F(SerialLineProgram, SettingThePortWithNothingChangedOpensItAgain)
{
    ASSERT_EQ(ReadRange(), "Reading of range was completed ");
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        ASSERT_TRUE(mainWindow->ComPort.UserClick());
        FrmCSet* dialog = ctx.forms.IfLoaded<FrmCSet>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->Command1.UserClick());
        EXPECT_EQ(ctx.forms.IfLoaded<FrmCSet>(), nullptr);
        EXPECT_EQ(ctx.script.Messages(), std::vector<std::string>{});
        EXPECT_TRUE(program.port.PortOpen());
        EXPECT_EQ(test::WithoutTime(mainWindow->StatusBar1.PanelText(1)), "Reading of range was completed ");
        EXPECT_EQ(mainWindow->StatusBar1.PanelText(2), "ENGLISH");
        EXPECT_EQ(mainWindow->StatusBar1.PanelText(3), "METRIC");
    }
    EXPECT_EQ(ReadRange(), "Reading of range was completed ");
}

// convsim started before the program and left running after it, as a converter is.
struct RunningConvsimLine {
    explicit RunningConvsimLine(const sim::ConvsimProcess& running) : convsim(running) {}

    const sim::ConvsimProcess& convsim;
    platform::QtEventLoop loop;
    platform::QtSerialPort port{loop, [this](int n) { return n == test::kConvsimPort ? convsim.DevicePath() : std::string(); }};
};

TEST(ProgramStartedAgain, ReachesTheConverterItLeftRunning)
{
    const sim::ConvsimProcess convsim(QV_CONVSIM_PATH, test::ConvsimArgs());
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        test::Program<RunningConvsimLine> program(convsim);
        program.WriteIni(test::EnglishIni());
        Context& ctx = program.ctx;
        MDIForm1* main = program.StartShown();
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(ctx.script.Messages(), std::vector<std::string>{});
        ASSERT_TRUE(main->Command2.UserClick());
        Form2* range = ctx.forms.IfLoaded<Form2>();
        ASSERT_NE(range, nullptr);
        ASSERT_TRUE(range->chkCheck.UserClick());
        ASSERT_TRUE(range->ReadParameter.UserClick());
        EXPECT_EQ(test::WithoutTime(main->StatusBar1.PanelText(1)), "Reading of range was completed ");

        // The user ends the program, keeping no loader settings.
        ctx.script.AnswerMessage(ui::MsgResult::No);
        ASSERT_TRUE(main->Command13.UserClick());
        EXPECT_EQ(ctx.script.Messages(), std::vector<std::string>{"Does it save the setting value of the loader?"});
        EXPECT_FALSE(program.port.PortOpen());
        EXPECT_FALSE(test::HoldsDescriptorOf(convsim.DevicePath()));
    }
}

}  // namespace
}  // namespace qv
