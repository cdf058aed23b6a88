#pragma once
// The tool's dialog boxes: message boxes, the file open and save dialogs and the folder
// browser. The program puts Qt's dialogs behind this interface; tests use ScriptedDialogs.

#include <cstdint>
#include <optional>
#include <string>

namespace qv::ui {

class Form;

inline constexpr const char* kMessageTitle = "Quorvane2";

enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgResult { Ok, Cancel, Yes, No };

struct MsgStyle {
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    int defaultButton = 1;  // 1 the first button, 2 the second
    std::string title = kMessageTitle;
};

// Option flags of the file dialogs, with the values the tool's settings use.
inline constexpr std::uint32_t kOverwritePrompt = 2;  // ask before replacing a file
inline constexpr std::uint32_t kHideReadOnly = 4;     // no read-only check box
inline constexpr std::uint32_t kFileMustExist = 4096;
inline constexpr std::uint32_t kCreatePrompt = 8192;  // ask before creating a file

struct FileDialogRequest {
    std::string title{};
    // Pairs of description and patterns: "Initial value(*.ini)|*.ini|All(*.*)|*.*".
    std::string filter{};
    int filterIndex = 1;  // the pair chosen at first, from 1
    std::uint32_t flags = 0;
    std::string initDir{};
    std::string fileName{};  // shown at first
};

struct FolderRequest {
    std::string title{};
    const Form* owner = nullptr;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A modal message box; returns the button pressed (closing it counts as Cancel, or as
    // the only button).
    virtual MsgResult MsgBox(const std::string& text, const MsgStyle& style = {}) = 0;
    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<std::string> ShowOpen(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> ShowSave(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> BrowseFolder(const FolderRequest& request) = 0;
};

}  // namespace qv::ui
