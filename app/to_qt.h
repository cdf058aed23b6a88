#pragma once
// The control model's lengths, fonts, colours and captions as Qt's.

#include <QColor>
#include <QFont>
#include <QString>

#include "ui/types.h"

namespace qv::qt {

// The forms' geometry is in twips, 15 to a pixel.
inline constexpr int kTwipsPerPixel = 15;
inline int Px(int twips) { return twips / kTwipsPerPixel; }

QFont ToQFont(const ui::Font& font);
// The installed family that stands in for a face the forms name.
QString FamilyFor(const std::string& face);
QColor ToQColor(ui::Color color);
// A caption as a label shows it: "&&" is one "&", a single "&" marks a mnemonic and is not
// shown. Buttons, boxes and menus take captions as they are (Qt reads them the same way).
QString LabelText(const std::string& caption);
inline QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace qv::qt
