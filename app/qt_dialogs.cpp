/*
 * Puts the tool's dialogs on Qt modal dialogs, owned by the renderer's active window or else Qt's.
 * Each dialog is guarded by an OwnedDialog that gives the activation back when it ends. Message
 * boxes map the model's icons, buttons and default button. File dialogs turn the model's filter
 * string into Qt name filters and can reopen after a create prompt is declined.
 */
#include "qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

#include "renderer.h"
#include "to_qt.h"

namespace qv::qt {
namespace {

// While it lives, a dialog of `owner` is open; when it goes, the owner is the active window
// again, as the window system gives an owned window's activation back (without a window
// manager nobody would be).
class OwnedDialog {
public:
    // Built before the dialog and destroyed after exec returns. The QPointer goes null if the
    // owner is deleted in the meantime.
    explicit OwnedDialog(QWidget* owner) : owner_(owner) {}
    OwnedDialog(const OwnedDialog&) = delete;
    OwnedDialog& operator=(const OwnedDialog&) = delete;
    ~OwnedDialog()
    {
        // Only an owner that is still shown is activated.
        if (owner_ != nullptr && owner_->isVisible()) owner_->activateWindow();
    }

private:
    QPointer<QWidget> owner_;
};

}  // namespace

// May return null when no window is active, and the dialog then has no owner.
QWidget* QtDialogs::Owner() const
{
    if (renderer_ != nullptr)
        if (QWidget* active = renderer_->ActiveWindow()) return active;
    return QApplication::activeWindow();
}

// Reads the string as description|patterns pairs, with ';' in patterns becoming a space.
// "Text(*.csv)|*.csv" gives "Text(*.csv) (*.csv)". A trailing unpaired part is dropped, and an
// empty string gives no filters.
QStringList NameFilters(const std::string& filter)
{
    const QStringList parts = Q(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        filters << parts[i] + " (" + patterns + ")";
    }
    return filters;
}

ui::MsgResult QtDialogs::MsgBox(const std::string& text, const ui::MsgStyle& style)
{
    QWidget* owner = Owner();
    const OwnedDialog owned(owner);
    QMessageBox box(owner);
    box.setWindowTitle(Q(style.title));
    // File paths and converter texts are shown as they stand, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(Q(text));
    switch (style.icon) {
    case ui::MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case ui::MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case ui::MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case ui::MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case ui::MsgIcon::None: break;
    }
    // Ok gives just Ok, OkCancel gives Ok and Cancel, and YesNo gives Yes and No. Any other kind
    // shows Ok alone.
    QMessageBox::StandardButton first = QMessageBox::Ok;
    QMessageBox::StandardButton second = QMessageBox::NoButton;
    if (style.buttons == ui::MsgButtons::OkCancel) second = QMessageBox::Cancel;
    if (style.buttons == ui::MsgButtons::YesNo) {
        first = QMessageBox::Yes;
        second = QMessageBox::No;
    }
    box.setStandardButtons(second == QMessageBox::NoButton ? first : (first | second));
    // A default of 2 picks the second button only when there is one.
    box.setDefaultButton(style.defaultButton == 2 && second != QMessageBox::NoButton ? second : first);
    switch (box.exec()) {
    case QMessageBox::Yes: return ui::MsgResult::Yes;
    case QMessageBox::No: return ui::MsgResult::No;
    case QMessageBox::Ok: return ui::MsgResult::Ok;
    // Escape or the close button ends here, giving Cancel unless the box had only Ok.
    default: return style.buttons == ui::MsgButtons::Ok ? ui::MsgResult::Ok : ui::MsgResult::Cancel;
    }
}

std::optional<std::string> QtDialogs::File(const ui::FileDialogRequest& request, bool save)
{
    QWidget* owner = Owner();
    const OwnedDialog owned(owner);
    QFileDialog dialog(owner, Q(request.title));
    const QStringList filters = NameFilters(request.filter);
    dialog.setNameFilters(filters);
    // filterIndex counts from 1; a value out of range keeps Qt's choice of filter.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    if (!request.initDir.empty()) dialog.setDirectory(Q(request.initDir));
    if (!request.fileName.empty()) dialog.selectFile(Q(request.fileName));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode((request.flags & ui::kFileMustExist) != 0 ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, (request.flags & ui::kOverwritePrompt) == 0);
    // When kCreatePrompt is set and the chosen file does not exist, answering anything but Yes
    // reopens the dialog; cancelling the dialog returns nullopt.
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        const QString path = dialog.selectedFiles().first();
        if ((request.flags & ui::kCreatePrompt) != 0 && !QFileInfo::exists(path) &&
            QMessageBox::question(&dialog, dialog.windowTitle(), QFileInfo(path).fileName() + "\n" +
                                                                     QObject::tr("This file does not exist. Create it?")) !=
                QMessageBox::Yes)
            continue;
        return path.toStdString();
    }
}

std::optional<std::string> QtDialogs::ShowOpen(const ui::FileDialogRequest& request) { return File(request, false); }

std::optional<std::string> QtDialogs::ShowSave(const ui::FileDialogRequest& request) { return File(request, true); }

std::optional<std::string> QtDialogs::BrowseFolder(const ui::FolderRequest& request)
{
    QWidget* owner = Owner();
    // The request's own owner window takes precedence over the active one.
    if (request.owner != nullptr && renderer_ != nullptr)
        if (QWidget* w = renderer_->WindowOf(*request.owner)) owner = w;
    const OwnedDialog owned(owner);
    const QString folder = QFileDialog::getExistingDirectory(owner, Q(request.title));
    // An empty result means the user cancelled.
    if (folder.isEmpty()) return std::nullopt;
    return folder.toStdString();
}

}  // namespace qv::qt
