#pragma once
// Dialogs for tests: each dialog shown is recorded and answered from a queue that the test
// fills beforehand. A dialog that finds no answer of its kind in the queue (or an answer
// that is not one of its buttons) is a fault of the test or of the code: it is recorded in
// Unexpected() and raised as UnexpectedDialog, so the test fails with the dialog's text.

#include <deque>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "ui/dialogs.h"

namespace qv::ui {

class UnexpectedDialog : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

enum class DialogKind { Message, Open, Save, Folder };

struct ShownDialog {
    DialogKind kind;
    std::string text;        // message text, or the file dialog's or browser's title
    MsgStyle style;          // message boxes
    FileDialogRequest file;  // file dialogs
};

class ScriptedDialogs final : public Dialogs {
public:
    // Answers for the next dialogs, in order.
    void AnswerMessage(MsgResult result);
    void AnswerFile(std::string path);  // an open or save dialog returns `path`
    void CancelFile();
    void AnswerFolder(std::string path);
    void CancelFolder();

    const std::vector<ShownDialog>& Shown() const { return shown_; }
    // The texts of the message boxes shown, in order.
    std::vector<std::string> Messages() const;
    std::size_t PendingAnswers() const { return answers_.size(); }
    const std::vector<std::string>& Unexpected() const { return unexpected_; }
    void Reset();

    MsgResult MsgBox(const std::string& text, const MsgStyle& style = {}) override;
    std::optional<std::string> ShowOpen(const FileDialogRequest& request) override;
    std::optional<std::string> ShowSave(const FileDialogRequest& request) override;
    std::optional<std::string> BrowseFolder(const FolderRequest& request) override;

private:
    struct FileAnswer {
        std::optional<std::string> path;
    };
    struct FolderAnswer {
        std::optional<std::string> path;
    };
    using Answer = std::variant<MsgResult, FileAnswer, FolderAnswer>;

    [[noreturn]] void Fail(const std::string& what);
    std::optional<std::string> File(DialogKind kind, const FileDialogRequest& request);

    std::deque<Answer> answers_;
    std::vector<ShownDialog> shown_;
    std::vector<std::string> unexpected_;
};

}  // namespace qv::ui
