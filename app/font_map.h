#pragma once
// Fonts and colours of the control model as Qt's.

#include <QColor>
#include <QFont>
#include <QString>

#include "ui/types.h"

namespace qv::qt {

QFont ToQFont(const ui::Font& font);
// The installed family that stands in for a face the forms name.
QString FamilyFor(const std::string& face);
QColor ToQColor(ui::Color color);
// A caption as a label shows it: "&&" is one "&", a single "&" marks a mnemonic and is not
// shown. Buttons, boxes and menus take captions as they are (Qt reads them the same way).
QString LabelText(const std::string& caption);
inline QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace qv::qt
