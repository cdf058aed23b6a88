#pragma once
// Plain values shared by forms and controls: colours, fonts, and the small enumerations of
// window and control styles.

#include <cstdint>
#include <string>

namespace qv::ui {

// A colour as 0x00BBGGRR (red in the low byte). Values with the top bit set name a colour of
// the desktop's scheme instead of a fixed one; the renderer resolves them.
using Color = std::uint32_t;

inline constexpr Color kButtonFace = 0x8000000Fu;    // face of buttons, dialogs and frames
inline constexpr Color kWindowBackground = 0x80000005u;  // background of entries and lists
inline constexpr Color kWindowText = 0x80000008u;
inline constexpr Color kAppWorkspace = 0x8000000Cu;  // background of a multi-document frame
inline constexpr Color kHighlightText = 0x8000000Eu;  // text on the selection colour

constexpr Color Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return static_cast<Color>(red) | static_cast<Color>(green) << 8 | static_cast<Color>(blue) << 16;
}
constexpr bool IsSystemColor(Color c) { return (c & 0x80000000u) != 0; }

struct Font {
    std::string name = "ＭＳ ゴシック";
    double size = 9;  // points
    bool bold = false;
    bool italic = false;
    bool operator==(const Font&) const = default;
};

enum class Alignment { Left, Right, Center };

enum class MousePointer { Default, Hourglass };

enum class WindowState { Normal, Minimized, Maximized };

// A top-level window of its own, the multi-document frame (the main window), or a child
// window inside that frame.
enum class FormKind { TopLevel, MdiFrame, MdiChild };

enum class BorderStyle { Sizable, FixedSingle, FixedDialog, None };

enum class StartPosition { Manual, CenterOwner, CenterScreen };

// A window's border with a title bar, in twips: a form's size is its outer size, so a window
// whose layout fills a client area of w x h is w + kFrameWidth by h + kFrameHeight.
inline constexpr int kFrameWidth = 120;
inline constexpr int kFrameHeight = 465;

// The look of a window's frame, fixed when the form is made.
struct FormStyle {
    BorderStyle border = BorderStyle::Sizable;
    bool controlBox = true;   // title-bar window menu with its Close command
    bool minButton = true;
    bool maxButton = true;
    bool showInTaskbar = true;
    bool topMost = false;
    StartPosition start = StartPosition::CenterScreen;
};

}  // namespace qv::ui
