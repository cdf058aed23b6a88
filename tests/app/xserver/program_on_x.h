#pragma once
// The program as it runs on the X server that the test program started (main.cpp): its
// context on Qt's event loop with a real serial line to convsim, drawn by the renderer, with
// Qt's own dialogs, each answered by the test once it has come up as the active window.

#include <gtest/gtest.h>

#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "context.h"
#include "convsim_process.h"
#include "qt_dialogs.h"
#include "qt_event_loop.h"
#include "qt_serial_port.h"
#include "renderer.h"
#include "shell/main_window.h"
#include "support/startup_rig.h"
#include "support/temp_dir.h"

class QTimer;

namespace qv::test {

// Processes Qt's events until `done` holds or `ms` have passed; whether it holds.
bool WaitFor(const std::function<bool()>& done, int ms = 10000);

// Qt's dialogs (qt::QtDialogs), each answered once it is the active window (or after ten seconds, noted as
// never active): a message box with its default button, a file dialog with the next path
// queued. Every dialog is noted with the window that owns it.
class AnsweringDialogs final : public ui::Dialogs {
public:
    struct Shown {
        std::string text;                  // the message, or the file dialog's title
        const QWidget* owner = nullptr;    // the top-level window the dialog belongs to
        bool active = false;               // it came up as the active window
    };

    AnsweringDialogs();
    ~AnsweringDialogs() override;
    void SetRenderer(const qt::Renderer* renderer) { qtDialogs_.SetRenderer(renderer); }
    void AnswerFile(std::string path) { files_.push_back(std::move(path)); }
    const std::vector<Shown>& Dialogs() const { return shown_; }
    std::vector<std::string> Texts() const;

    ui::MsgResult MsgBox(const std::string& text, const ui::MsgStyle& style = {}) override;
    std::optional<std::string> ShowOpen(const ui::FileDialogRequest& request) override;
    std::optional<std::string> ShowSave(const ui::FileDialogRequest& request) override;
    std::optional<std::string> BrowseFolder(const ui::FolderRequest& request) override;

private:
    void Answer();
    qt::QtDialogs qtDialogs_;
    std::unique_ptr<QTimer> timer_;
    std::deque<std::string> files_;
    std::vector<Shown> shown_;
    int waitedMs_ = 0;
};

// convsim's arguments for a line at 19200,E, port 3 of the settings files below, followed by
// `options` ({"--stations", "1,2,5"}).
std::vector<std::string> ConvsimLine(const std::vector<std::string>& options = {});

// The program with its settings file `ini` beside it and convsim started with `convsimArgs`.
class ProgramOnX {
public:
    explicit ProgramOnX(const std::string& ini, const std::vector<std::string>& convsimArgs = ConvsimLine());
    // Starts the program and waits until its main window shows; the main window, or nullptr.
    MDIForm1* Start();

    sim::ConvsimProcess convsim;
    platform::QtEventLoop loop;
    platform::QtSerialPort port{[this](int n) { return n == 3 ? convsim.DevicePath() : std::string(); }};
    AnsweringDialogs dialogs;
    Context ctx{loop, port, dialogs};
    TempDir dir;
    qt::Renderer renderer{ctx.windows};
    FakeInstanceLock lock;
};

// The settings file of the English R713 program on convsim, point to point or, with
// `rs485`, on a line whose first station is 1.
std::string EnglishIni(bool rs485);

// `form` is the active window and stands above `below` (when given) in the X server's
// stacking order, waited for up to ten seconds; else what is in front instead.
::testing::AssertionResult InFront(const qt::Renderer& renderer, const ui::Form& form,
                                   const ui::Form* below = nullptr);

// A click at the centre of the control's visible part reaches the control's own widget; else
// which widget it reaches instead. The control must be shown and enabled.
::testing::AssertionResult UnderThePointer(const qt::Renderer& renderer, const ui::Control& control);

}  // namespace qv::test
