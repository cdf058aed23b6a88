#include "to_qt.h"

#include <QApplication>
#include <QPalette>

namespace qv::qt {

QString FamilyFor(const std::string& face)
{
    // The forms name a Japanese fixed-pitch gothic face; IPA Gothic (fonts-ipafont-gothic) has
    // the glyphs and metrics close enough for the layouts.
    if (face == "ＭＳ ゴシック") return "IPAGothic";
    // Liberation Sans (fonts-liberation2) has Arial's widths and heights, so the captions take
    // the room the layouts give them; another stand-in draws them lower or wider.
    if (face == "Arial") return "Liberation Sans";
    // A font without a name is the toolkit's own face.
    if (face.empty()) return QApplication::font().family();
    if (face == "Terminal" || face == "TERMINAL") return "DejaVu Sans Mono";
    return Q(face);
}

QFont ToQFont(const ui::Font& font)
{
    QFont f(FamilyFor(font.name));
    f.setPointSizeF(font.size > 0 ? font.size : 9);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    return f;
}

QColor ToQColor(ui::Color color)
{
    if (ui::IsSystemColor(color)) {
        const QPalette p = QApplication::palette();
        switch (color) {
        case ui::kWindowBackground: return p.color(QPalette::Base);
        case ui::kWindowText: return p.color(QPalette::Text);
        case ui::kAppWorkspace: return QColor(171, 171, 171);
        case ui::kHighlightText: return p.color(QPalette::HighlightedText);
        default: return p.color(QPalette::Button);
        }
    }
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

QString LabelText(const std::string& caption)
{
    const QString in = Q(caption);
    QString out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == '&' && i + 1 < in.size()) {
            ++i;  // "&&" keeps the second, "&x" keeps x
        }
        out += in[i];
    }
    return out;
}

}  // namespace qv::qt
