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

#include "app/app_rig.h"
#include "qt_dialogs.h"
#include "renderer.h"
#include "shell/main_window.h"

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

// convsim's line, and Qt's own dialogs that the test answers.
struct ConvsimLineWithDialogs : ConvsimLine {
    using ConvsimLine::ConvsimLine;
    AnsweringDialogs dialogs;
};

// The program on the X server, its dialogs Qt's own.
class ProgramOnX : public Program<ConvsimLineWithDialogs> {
public:
    explicit ProgramOnX(const std::vector<std::string>& convsimArgs = ConvsimArgs());
    // Starts the program and waits until its main window shows as the active window; the main
    // window, or nullptr.
    MDIForm1* StartActive();
};

// `form` is the active window and stands above `below` (when given) in the X server's
// stacking order, waited for up to ten seconds; else what is in front instead.
::testing::AssertionResult InFront(const qt::Renderer& renderer, const ui::Form& form,
                                   const ui::Form* below = nullptr);

// A click at the centre of the control's visible part reaches the control's own widget; else
// which widget it reaches instead. The control must be shown and enabled.
::testing::AssertionResult UnderThePointer(const qt::Renderer& renderer, const ui::Control& control);

// The caption of a label, check box, option button, command button or frame shows whole: drawn
// as its widget draws it (the widget's font, its lines broken where the widget breaks them),
// no glyph is cut by the widget's text room or by what the window shows of the widget; else
// what is cut off. Other controls pass.
::testing::AssertionResult CaptionFits(const qt::Renderer& renderer, const ui::Control& control);

}  // namespace qv::test
