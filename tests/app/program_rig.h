#pragma once
// The program started as it starts, in real time over a pseudo-terminal to the simulated
// converter (convsim at 19200,E,8,1 behind port 3), with a tool settings file of the test's own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "context.h"
#include "convsim_process.h"
#include "qt_event_loop.h"
#include "qt_serial_port.h"
#include "renderer.h"
#include "shell/main_window.h"
#include "support/startup_rig.h"
#include "support/page_rig.h"
#include "support/temp_dir.h"

namespace qv::test {

// The [COMM] section that reaches convsim.
inline constexpr const char* kConvsimComm = "[COMM]\nPORT=3\nSPEED=19200\nPARITY=E\nSTOP_BIT=1\nSTATION_NO=00\n";

class ProgramOnConvsim {
public:
    // `convsimOptions` go to convsim after its line settings ({"--stations", "1,2,5"}).
    explicit ProgramOnConvsim(const std::string& ini, const std::vector<std::string>& convsimOptions = {})
        : convsim(QV_CONVSIM_PATH, ConvsimArgs(convsimOptions))
    {
        ctx.exeFolder = dir.Path().string();
        WriteFile(dir.File("QVN.ini"), ini);
    }

    // Starts the program and waits until its main window shows or a message stops it; the
    // main window, or nullptr.
    MDIForm1* Start()
    {
        if (!Main(ctx, lock, 1033)) return nullptr;
        platform::WaitUntil(loop, [this] {
            const auto* main = ctx.forms.IfLoaded<MDIForm1>();
            return (main != nullptr && main->Visible()) || !ctx.script.Shown().empty();
        });
        return ctx.forms.IfLoaded<MDIForm1>();
    }

    sim::ConvsimProcess convsim;
    platform::QtEventLoop loop;
    platform::QtSerialPort port{[this](int n) { return n == 3 ? convsim.DevicePath() : std::string(); }};
    Context ctx{loop, port};
    TempDir dir;
    qt::Renderer renderer{ctx.windows};
    FakeInstanceLock lock;

private:
    static std::vector<std::string> ConvsimArgs(const std::vector<std::string>& options)
    {
        std::vector<std::string> args{"--baud", "19200", "--parity", "E"};
        args.insert(args.end(), options.begin(), options.end());
        return args;
    }
};

// The English R713 program started on convsim with its main window shown and no message,
// as the page tests drive it.
class EnglishProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mainWindow = program.Start();
        ASSERT_NE(mainWindow, nullptr);
        ASSERT_TRUE(program.ctx.script.Shown().empty());
    }
    // The main window's status line without its time.
    std::string Status() const { return WithoutTime(mainWindow->StatusBar1.PanelText(1)); }

    ProgramOnConvsim program{std::string("[SYSTEM]\nQV=R713\nLANG_FLAG=1\n") + kConvsimComm};
    MDIForm1* mainWindow = nullptr;
};

}  // namespace qv::test
