#pragma once
// The user-interface lock around every operation that talks to the converter or must not be
// interrupted. Locking disables the command buttons and "Check ON/OFF" boxes of every loaded
// window (except the buttons that stop a running measurement and the system page's file
// choice), the main window's menus and Exit button and the Close commands, and sets gBusy;
// unlocking enables all of them again, then each loaded window puts back what it keeps
// disabled while it is loaded. Locks are not counted: the first unlock releases.

#include <cstdint>

namespace qv {

struct Context;
namespace ui {
class Form;
}

// `form` is the window that runs the operation, never the main window; `enable` 0 locks, any
// other value unlocks. A page keeps its own Close command; a dialog loses it too.
void Form_Enable(Context& ctx, ui::Form& form, std::int16_t enable);

// Sets Enabled of the command buttons and "Check ON/OFF" boxes of one window, in frames, tabs
// and control arrays included, to (enable != 0); the excepted buttons are left as they are.
void Control_Enable(ui::Form& form, std::int16_t enable);

}  // namespace qv
