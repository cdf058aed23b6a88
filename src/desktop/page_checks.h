#pragma once
// The checks a page makes before it talks to the converter: is anything ticked to read or
// write, and is the serial line free of the cyclic measurements.

namespace qv {

struct Context;
namespace ui {
class Form;
}

// True when an enabled field check box of the form is ticked (grey does not count; the
// "Check ON/OFF" box does not count) or an enabled option button is selected. A control that
// is not a setting (ui::Control::NotASetting, the transit-time page's choices of what to
// collect) does not count.
bool IsAnyItemChecked(const ui::Form& form);

// False while the measurement page's or the process-value page's cycle timer runs, or while a
// waveform collection or process-value run is active (gMeasureRunning). Lets pending events
// run between the windows it looks at. `form` is the caller's own window; the answer does not
// depend on it.
bool IsCommFree(Context& ctx, const ui::Form& form);

}  // namespace qv
