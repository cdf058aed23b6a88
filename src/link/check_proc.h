#pragma once
// Checks shared by all pages: is anything ticked to read or write, is the serial line free of
// the cyclic measurements, is an entry's text a number.

#include <cstdint>
#include <string_view>

namespace qv {

struct Context;
namespace ui {
class Form;
}

// True when an enabled field check box of the form is ticked (grey does not count; the
// "Check ON/OFF" box does not count) or an enabled option button is selected (the transit-time
// page's choices of what to collect do not count).
bool IsAnyItemChecked(const ui::Form& form);

// False while the measurement page's or the process-value page's cycle timer runs, or while a
// waveform collection or process-value run is active (gMeasureRunning). Lets pending events
// run between the windows it looks at. `form` is the caller's own window; the answer does not
// depend on it.
bool IsCommFree(Context& ctx, const ui::Form& form);

// 1 for an empty entry (`length` <= 0), -1 when the first `length` characters of `text` are
// not a number, else 0. Digits anywhere, a sign only first, "." and "," from the second
// character on; how many points there are is not checked, so "1.2.3" passes. `length` is
// normally the number of characters of `text`; a larger one fails.
std::int16_t CheckNumText(std::string_view text, std::int32_t length);

}  // namespace qv
