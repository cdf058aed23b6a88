#pragma once
// A real X server for the tests of the program's windows: Xvfb on a free display, with or
// without a window manager (openbox) on it, both ended with the object. The tests run on it
// through Qt's xcb platform, whatever platform the caller's environment names.

#include <sys/types.h>

#include <string>

class QWidget;

namespace qv::test {

class XServer {
public:
    // Starts the server and, when asked, the window manager; waits until both are ready.
    // Throws std::runtime_error when either does not come up.
    explicit XServer(bool withWindowManager);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& Display() const { return display_; }  // ":3"

private:
    void WaitForWindowManager();
    pid_t server_ = -1;
    pid_t windowManager_ = -1;
    std::string display_;
};

// Where a shown top-level window of this process stands in the X server's stacking order,
// 0 at the bottom (with a window manager, the position of the frame around it); -1 when it
// has no place there.
int StackingPosition(const QWidget& window);

}  // namespace qv::test
