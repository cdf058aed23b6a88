#pragma once
// The rig of the Qt program's tests (tests/app, tests/app/xserver): the one Qt application
// (app_rig.cpp makes it before the first test, on the offscreen platform unless told, where
// the test program has not made its own as the X server tests do), the pictures kept for a
// look, the tool drawn in virtual time in either language, and the program as it starts, in
// real time over a pseudo-terminal to convsim.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "context.h"
#include "convsim_process.h"
#include "platform/port_devices.h"
#include "qt_event_loop.h"
#include "qt_firmware_port.h"
#include "qt_serial_port.h"
#include "renderer.h"
#include "shell/main_window.h"
#include "sim_context.h"
#include "support/page_rig.h"
#include "support/startup_rig.h"
#include "support/temp_dir.h"

namespace qv::test {

// Saves a picture of the window that shows `form` as build/screenshots/<file>, once Qt has
// drawn what is pending; fails when it cannot be saved or read back as a picture.
::testing::AssertionResult SavePicture(const qt::Renderer& renderer, const ui::Form& form, const std::string& file);

// A language of the tool as start-up sets it from LANG_FLAG, and the suffix of its pictures.
struct Language {
    std::int16_t flag;
    const char* suffix;
};
inline constexpr Language kJapanese{0, "ja"};
inline constexpr Language kEnglish{1, "en"};
inline constexpr Language kLanguages[] = {kJapanese, kEnglish};
inline void PrintTo(const Language& language, std::ostream* out) { *out << language.suffix; }

// The tool in `language` against simulated converters in virtual time (sim::SimContext's
// line), drawn by Qt: what the picture tests start from.
class DrawnTool {
public:
    explicit DrawnTool(const Language& shownIn, const std::string& lineSettings = "9600,O,8,1",
                       std::initializer_list<std::uint8_t> stations = {1});

    // The main window localised and shown; the test first sets what its captions depend on
    // (the edition, the line).
    MDIForm1& ShowMainWindow();
    // Saves a picture of `form` as build/screenshots/<name>_<language suffix>.png.
    ::testing::AssertionResult Picture(const ui::Form& form, const std::string& name) const;

    const Language language;
    sim::SimContext sim;
    Context& ctx = sim.ctx;
    qt::Renderer renderer{ctx.windows};
};

// The port of the settings files below that reaches convsim.
inline constexpr int kConvsimPort = 3;
// The [COMM] section that reaches convsim, point to point.
inline constexpr const char* kConvsimComm = "[COMM]\nPORT=3\nSPEED=19200\nPARITY=E\nSTOP_BIT=1\nSTATION_NO=00\n";

// convsim's arguments for its line at 19200,E, then `options` ({"--stations", "1,2,5"}).
std::vector<std::string> ConvsimArgs(const std::vector<std::string>& options = {});
// convsim's arguments for its firmware line at 38400,N, acknowledging frames in `ackForm`
// (convsim's --ack).
std::vector<std::string> ConvsimFirmwareArgs(const std::string& ackForm = "letter", bool echo = false);

// The settings file of the R713 program in `language` on convsim, point to point or, with
// `rs485`, on a line whose first station is 1.
std::string R713Ini(const Language& language, bool rs485 = false);
inline std::string EnglishIni(bool rs485 = false) { return R713Ini(kEnglish, rs485); }
// The settings file of the R502 program in service mode without the converter's line, the
// firmware tool's COM1 at `firmwareDevice`.
std::string ServiceIni(const std::string& firmwareDevice);

// convsim on a pseudo-terminal, reached as port kConvsimPort, and Qt's event loop.
struct ConvsimLine {
    explicit ConvsimLine(const std::vector<std::string>& convsimArgs = ConvsimArgs());

    sim::ConvsimProcess convsim;
    platform::QtEventLoop loop;
    platform::QtSerialPort port{loop, [this](int n) { return n == kConvsimPort ? convsim.DevicePath() : std::string(); }};
};

// The program as it starts on `Line`, drawn by Qt, its firmware tool's ports named in the tool
// settings file as the program's are.
template <class Line>
class Program : public StartingTool<Line> {
public:
    template <class... LineArgs>
    explicit Program(LineArgs&&... lineArgs) : StartingTool<Line>(std::forward<LineArgs>(lineArgs)...)
    {
        this->ctx.firmwarePort = &firmwarePort;
    }

    // Starts the program and waits until its main window shows or a message stops it; the
    // main window, or nullptr.
    MDIForm1* StartShown()
    {
        if (!this->Start()) return nullptr;
        platform::WaitUntil(this->loop, [this] {
            const auto* main = this->ctx.forms.template IfLoaded<MDIForm1>();
            return (main != nullptr && main->Visible()) || !this->ctx.script.Shown().empty();
        });
        return this->ctx.forms.template IfLoaded<MDIForm1>();
    }

    platform::QtFirmwarePort firmwarePort{
        this->loop, [this](const std::string& name) { return platform::SerialDevicePath(this->ToolIni(), name); }};
    qt::Renderer renderer{this->ctx.windows};
};

using ProgramOnConvsim = Program<ConvsimLine>;

// The English R713 program started on convsim with its main window shown and no message, as
// the page tests drive it.
class EnglishProgramTest : public ::testing::Test {
protected:
    EnglishProgramTest() { program.WriteIni(EnglishIni()); }
    void SetUp() override
    {
        mainWindow = program.StartShown();
        ASSERT_NE(mainWindow, nullptr);
        ASSERT_TRUE(program.ctx.script.Shown().empty());
    }
    // The main window's status line without its time.
    std::string Status() const { return WithoutTime(mainWindow->StatusBar1.PanelText(1)); }

    ProgramOnConvsim program;
    Context& ctx = program.ctx;
    MDIForm1* mainWindow = nullptr;
};

// A firmware module of 4 KB as shipped, its identification code at its start, written into
// `dir` under its file name; its content.
std::string WriteFirmwareModule(const TempDir& dir);

// In service mode, once the start-up shows the chooser: chooses the download and runs
// `useTheTool` in the firmware tool while the chooser waits for it to close. Returns when
// every window has closed.
void ChooseDownload(Context& ctx, const std::function<void()>& useTheTool);

}  // namespace qv::test
