#pragma once
// Pictures of drawn forms, for tests and documentation (also on the offscreen platform).

#include <QString>

namespace qv::ui {
class Form;
}

namespace qv::qt {

class Renderer;

// Saves a PNG of the window that shows the form (a child form inside its frame window).
// Creates the folder as needed; false when there is nothing to save or the file fails.
bool SaveScreenshot(const Renderer& renderer, const ui::Form& form, const QString& path);

}  // namespace qv::qt
