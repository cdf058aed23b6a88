#pragma once
// What a window shows when the serial port will not open for its transaction: the port box
// (text 3950), the lock of the window's operation released where it took one, the normal
// pointer, and text 3950 on the status line without an error text.

#include "ui/dialogs.h"

namespace qv {

struct Context;
namespace ui {
class Form;
class StatusBar;
}  // namespace ui

struct PortFailureNotice {
    ui::MsgIcon icon = ui::MsgIcon::Critical;
    // The window whose operation ends here, its lock (Form_Enable) released after the box;
    // nullptr where the caller took no lock or releases it itself.
    ui::Form* unlock = nullptr;
    // The bar of the status line; nullptr writes to the main window's.
    ui::StatusBar* bar = nullptr;
};

// The box with `notice.icon`, then the unlock, the normal pointer and the status line.
void ReportPortFailure(Context& cx, const PortFailureNotice& notice = {});

}  // namespace qv
