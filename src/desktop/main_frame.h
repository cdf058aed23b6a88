#pragma once
// What the windows below the shell need of the main window: its status bar, the menus and the
// Exit button that the user-interface lock switches. The main window (shell/main_window.h)
// is the one implementation; pages and the device link reach it only through this.

namespace qv {

struct Context;
namespace ui {
class CommandButton;
class StatusBar;
}  // namespace ui

class MainFrame {
public:
    virtual ui::StatusBar& MainStatusBar() = 0;  // StatusBar1
    virtual ui::CommandButton& ExitButton() = 0;  // Command13
    // The four top-level menus.
    virtual void enableMenubar() = 0;
    virtual void disableMenubar() = 0;

protected:
    ~MainFrame() = default;
};

// The loaded main window, or nullptr before start-up has made it and after its unload at
// shutdown; asking never loads it, since a main window made then would be a second one.
MainFrame* LoadedMainFrame(Context& ctx);

}  // namespace qv
