/*
 * Saves a PNG of the form's window as the renderer shows it, creating the target folder first.
 */
#include "screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QWidget>

#include "renderer.h"

namespace qv::qt {

bool SaveScreenshot(const Renderer& renderer, const ui::Form& form, const QString& path)
{
    QWidget* window = renderer.WindowOf(form);
    if (window == nullptr) return false;
    // Runs queued events so pending changes reach the window before it is grabbed.
    QCoreApplication::processEvents();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    return window->grab().save(path, "PNG");
}

}  // namespace qv::qt
