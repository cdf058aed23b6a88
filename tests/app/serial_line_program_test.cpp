// The register link's line as the program runs it, in real time over a pseudo-terminal to
// convsim, reached under a name of the test's own as an adapter is under its stable name: the
// converter's side goes away while the tool is idle and comes back on another device.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app_rig.h"
#include "pages/range/range_page.h"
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

}  // namespace
}  // namespace qv
