#pragma once
// The tool's windows, one row each: which page button or menu command opens a window, what
// kind of window it is, how its page store meets a user settings file, how it is prepared,
// which of its buttons stay usable under the user-interface lock and what about it holds the
// serial line. The main window, the lock, IsCommFree and the Save and Open commands all read
// this table instead of lists of their own.
//
// The rows are in shell/window_table.cpp, the one file that names every window of the tool (a
// new window is one row there); the program gives them to this layer at start-up, so that
// nothing below the shell names a window.

#include <span>
#include <string_view>

namespace qv {

struct Context;
namespace ui {
class Control;
class Form;
}  // namespace ui

enum class WindowKind {
    SettingsPage,  // a child window of the main window, shown maximised, one at a time
    LivePage,      // a window of its own, opened exclusively and never hidden by the main window
    Dialog,        // a window of its own opened by a menu command or a page's button
};

// How a page store meets a user settings file.
enum class StoreUse {
    None,
    SaveAndApply,  // saved aside before a save, applied to the loaded page after an Open
    SaveOnly,      // saved aside before a save; the page applies its store only when it loads
};

// Loads the window when it is not loaded and returns it.
using WindowOpener = ui::Form& (*)(Context&);

struct WindowRow {
    std::string_view form;  // "Form1", "FrmCSet"
    WindowKind kind;
    std::string_view pageButton = {};  // the main window's button that opens it ("Command1")
    std::string_view menu = {};        // the main window's menu command that opens it ("ComPort")
    std::string_view openedBy = {};    // else the button of a page that opens it ("Form6.cmdVeri")
    StoreUse store = StoreUse::None;
    // The preparation procedure (fonts, captions, unit labels, input lengths) run before the
    // window is shown; nullptr while the tool does not have the window yet.
    WindowOpener prepare = nullptr;
    // Loads the page without preparing it, as saving its store to a file needs.
    WindowOpener load = nullptr;
    std::string_view keptEnabled = {};  // a button the lock leaves usable (it stops a run)
    std::string_view cycleTimer = {};   // a timer of the window that holds the line while it runs
    bool busyWhileMeasureRunning = false;  // loaded while gMeasureRunning: the line is not free
    // Puts back, after an unlock has enabled every button, what the window keeps disabled
    // while it is loaded (its own buttons or another window's); nullptr when nothing.
    void (*afterUnlock)(Context&, ui::Form&) = nullptr;
};

// Makes `rows` the window table; they must outlive every use. Until then the table is empty.
void UseWindowTable(std::span<const WindowRow> rows);

// The pages in the order of their form numbers (the order in which their stores are saved
// aside), then the dialogs.
std::span<const WindowRow> WindowTable();

// The row of the window that the main window's button `pageButton` opens, or nullptr.
const WindowRow* FindPageButtonRow(std::string_view pageButton);

// The row of the window that a page's button opens (`openedBy`, "Form6.cmdVeri"), or nullptr.
const WindowRow* FindOpenedByRow(std::string_view button);

// Shows the window that the page's button opens (its row's `openedBy`) without making it
// modal, and gives it the focus; an already shown window comes forward. Nothing while the tool
// does not have that window (a row without `load`, or no row).
void ShowWindowOpenedBy(Context& ctx, const ui::Control& button);

// The row of the window named `form`, or nullptr for a window without one.
const WindowRow* FindWindowRow(std::string_view form);

// The page's button on the main window gets the normal button face again, as a page does
// when it loses activation or unloads. Nothing when the main window is not loaded.
void ResetPageButton(Context& ctx, const ui::Form& page);

// A child page of the main window that loses activation to another: it hides and its page
// button is unlit.
void HidePage(Context& ctx, ui::Form& page);
// Whether a child page may unload: not while a transaction holds the lock; when it may, its
// page button is unlit.
bool PageUnloads(Context& ctx, const ui::Form& page);

}  // namespace qv
