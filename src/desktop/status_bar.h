#pragma once
// What the tool shows in a status bar: the status line of panel 1 (the progress and result of
// an action), the converter's display language in panel 2 and the unit system in panel 3.
// Panel 4 of the main window's bar is a clock that runs by itself. The main window's bar is
// the one written unless a window names its own (the measurement and transit-time windows
// have one); while the main window is not loaded (before start-up makes it, after shutdown)
// there is nothing to write to.

#include <string>
#include <string_view>

namespace qv {

struct Context;
namespace ui {
class StatusBar;
}

// The current local date and time as the status line shows it: "2026/12/14 05:39:25".
std::string NowText(const Context& ctx);

// Panel 1 := the current date and time, a blank and `text`. The end of a transaction passes
// its end text, a blank and gCommErrMsg.
void ShowStatusLine(Context& ctx, std::string_view text);
void ShowStatusLine(Context& ctx, ui::StatusBar& bar, std::string_view text);

// Panel 1 of the main window's bar := "", as a live page leaves it when it closes.
void ClearStatusLine(Context& ctx);

// Panel 2 := the name of the converter's display language gConvLang; a value outside 0 to 4
// leaves the panel as it is.
void ShowConverterLanguage(Context& ctx);
void ShowConverterLanguage(Context& ctx, ui::StatusBar& bar);

// Panel 3 := "METRIC" when gUnitFlag is 0, "ENGLISH" (inch) for any other value.
void ShowUnitSystem(Context& ctx);
void ShowUnitSystem(Context& ctx, ui::StatusBar& bar);

}  // namespace qv
