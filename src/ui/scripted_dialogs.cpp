/*
 * Answers each dialog the code under test shows from the queue of scripted answers, in order.
 * MsgBox, ShowOpen and ShowSave (through File) and BrowseFolder each first record the dialog in
 * shown_, then take the front answer only when it holds the matching variant alternative. An empty
 * queue or a mismatch goes through Fail, which records the text in unexpected_ and then throws.
 * Answers left over show in PendingAnswers, and Reset empties all three lists.
 */
#include "ui/scripted_dialogs.h"

namespace qv::ui {
namespace {

// Whether a box with these buttons could return `result`; e.g. a YesNo box cannot answer Ok, so a
// scripted Ok for it fails.
bool Offers(MsgButtons buttons, MsgResult result)
{
    switch (buttons) {
    case MsgButtons::Ok: return result == MsgResult::Ok;
    case MsgButtons::OkCancel: return result == MsgResult::Ok || result == MsgResult::Cancel;
    case MsgButtons::YesNo: return result == MsgResult::Yes || result == MsgResult::No;
    }
    // Reached only for a MsgButtons value outside the three cases; such a box accepts no answer at
    // all.
    return false;
}

}  // namespace

void ScriptedDialogs::AnswerMessage(MsgResult result) { answers_.emplace_back(result); }
void ScriptedDialogs::AnswerFile(std::string path) { answers_.emplace_back(FileAnswer{std::move(path)}); }
// An empty FileAnswer is the cancelled dialog: File hands its empty optional back unchanged.
void ScriptedDialogs::CancelFile() { answers_.emplace_back(FileAnswer{}); }
void ScriptedDialogs::AnswerFolder(std::string path) { answers_.emplace_back(FolderAnswer{std::move(path)}); }
void ScriptedDialogs::CancelFolder() { answers_.emplace_back(FolderAnswer{}); }

std::vector<std::string> ScriptedDialogs::Messages() const
{
    std::vector<std::string> texts;
    for (const ShownDialog& d : shown_)
        if (d.kind == DialogKind::Message) texts.push_back(d.text);
    return texts;
}

void ScriptedDialogs::Reset()
{
    answers_.clear();
    shown_.clear();
    unexpected_.clear();
}

void ScriptedDialogs::Fail(const std::string& what)
{
    unexpected_.push_back(what);
    throw UnexpectedDialog(what);
}

MsgResult ScriptedDialogs::MsgBox(const std::string& text, const MsgStyle& style)
{
    // Recorded before the answer is checked, so Shown() and Messages() also list a box that then
    // failed.
    shown_.push_back(ShownDialog{DialogKind::Message, text, style, {}});
    if (answers_.empty() || !std::holds_alternative<MsgResult>(answers_.front()))
        Fail("unexpected message box \"" + text + "\"");
    const MsgResult result = std::get<MsgResult>(answers_.front());
    // The answer is taken off the queue even when it is then rejected for not being one of the
    // box's buttons.
    answers_.pop_front();
    if (!Offers(style.buttons, result)) Fail("the answer is not a button of the message box \"" + text + "\"");
    return result;
}

std::optional<std::string> ScriptedDialogs::File(DialogKind kind, const FileDialogRequest& request)
{
    // One helper serves both file dialogs; `kind` sets only the recorded kind and the wording of a
    // failure.
    shown_.push_back(ShownDialog{kind, request.title, {}, request});
    if (answers_.empty() || !std::holds_alternative<FileAnswer>(answers_.front()))
        Fail(std::string("unexpected file ") + (kind == DialogKind::Open ? "open" : "save") + " dialog \"" +
             request.title + "\" (" + request.filter + ")");
    auto path = std::get<FileAnswer>(answers_.front()).path;
    answers_.pop_front();
    return path;
}

std::optional<std::string> ScriptedDialogs::ShowOpen(const FileDialogRequest& request)
{
    return File(DialogKind::Open, request);
}

std::optional<std::string> ScriptedDialogs::ShowSave(const FileDialogRequest& request)
{
    return File(DialogKind::Save, request);
}

std::optional<std::string> ScriptedDialogs::BrowseFolder(const FolderRequest& request)
{
    shown_.push_back(ShownDialog{DialogKind::Folder, request.title, {}, {}});
    if (answers_.empty() || !std::holds_alternative<FolderAnswer>(answers_.front()))
        Fail("unexpected folder browser \"" + request.title + "\"");
    auto path = std::get<FolderAnswer>(answers_.front()).path;
    answers_.pop_front();
    return path;
}

}  // namespace qv::ui
