#pragma once
// The tool's dialogs as Qt's: message boxes, file open and save dialogs and a folder browser.

#include <QStringList>

#include "ui/dialogs.h"

class QWidget;

namespace qv::qt {

class Renderer;

class QtDialogs final : public ui::Dialogs {
public:
    // A dialog is owned by the tool's active window, the one whose handler shows it, and gives
    // the activation back to it when it closes.
    explicit QtDialogs(const Renderer* renderer = nullptr) : renderer_(renderer) {}
    void SetRenderer(const Renderer* renderer) { renderer_ = renderer; }

    ui::MsgResult MsgBox(const std::string& text, const ui::MsgStyle& style = {}) override;
    std::optional<std::string> ShowOpen(const ui::FileDialogRequest& request) override;
    std::optional<std::string> ShowSave(const ui::FileDialogRequest& request) override;
    std::optional<std::string> BrowseFolder(const ui::FolderRequest& request) override;

private:
    QWidget* Owner() const;
    std::optional<std::string> File(const ui::FileDialogRequest& request, bool save);
    const Renderer* renderer_;
};

// "Text(*.csv)|*.csv|All(*.*)|*.*" as Qt's name filters.
QStringList NameFilters(const std::string& filter);

}  // namespace qv::qt
