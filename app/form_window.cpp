/*
 * Routes Qt's close and activation events to the form model. A user close is ignored and passed to
 * UserClose, while a close after Close() or during the renderer's sync goes through.
 */
#include "form_window.h"

#include <QCloseEvent>

#include "renderer.h"
#include "ui/form.h"

namespace qv::qt {

void FormWindow::closeEvent(QCloseEvent* event)
{
    if (dead_ || renderer_.syncing_) return event->accept();
    event->ignore();
    form_.UserClose();
}

void FormWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !dead_ && !renderer_.syncing_ &&
        form_.Kind() != ui::FormKind::MdiChild)
        form_.UserActivate();
}

}  // namespace qv::qt
