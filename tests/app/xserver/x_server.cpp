/*
 * Starts a private Xvfb display for window tests, can run openbox on it, and reports where a Qt
 * window sits in the X stacking order. The constructor spawns Xvfb with one end of a pipe as its
 * display descriptor and reads back the display number. When asked, it then spawns openbox with
 * DISPLAY set and polls the root window until a window manager announces itself. The destructor
 * stops openbox before Xvfb, and both go through Stop, which marks a pid -1 once it has been
 * reaped. StackingPosition does not use an XServer object; it queries the process's own Qt xcb
 * connection.
 */
#include "x_server.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace qv::test {
namespace {

// The argv pointers point into `args`, which is taken by value, so they stay valid until
// posix_spawnp returns. The child's stdout and stderr go to /dev/null. This throws only when
// posix_spawnp itself reports an error.
pid_t Spawn(std::vector<std::string> args, const std::vector<std::string>& extraEnv = {})
{
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The environment with `extraEnv` ("NAME=value") in place of what it names.
    std::vector<std::string> envStrings(extraEnv);
    // Names are the text before the first '='; an entry without '=' compares whole, since find
    // returns npos and substr then keeps everything. For example, extraEnv {"DISPLAY=:3"} drops an
    // inherited "DISPLAY=:0", and the extra entry comes first in the new environment.
    const auto replaced = [&extraEnv](std::string_view entry) {
        for (const std::string& extra : extraEnv)
            if (entry.substr(0, entry.find('=')) == std::string_view(extra).substr(0, extra.find('='))) return true;
        return false;
    };
    for (char** e = environ; *e != nullptr; ++e)
        if (!replaced(*e)) envStrings.emplace_back(*e);
    std::vector<char*> env;
    for (auto& e : envStrings) env.push_back(e.data());
    env.push_back(nullptr);
    // Their chatter (a display already taken, a missing menu file) is no test output.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot start " + args[0] + " (is it installed? scripts/deps.sh installs it)");
    return pid;
}

// A negative pid means nothing is running. Resetting to -1 makes a second call do nothing. waitpid
// blocks until the child exits, so it is reaped before this returns.
void Stop(pid_t& pid)
{
    if (pid < 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

}  // namespace

XServer::XServer(bool withWindowManager)
{
    // Xvfb picks a free display and writes its number to the descriptor it is given.
    int ready[2];
    // The pipe is made without close-on-exec, so Xvfb inherits ready[1] and writes the display it
    // chose into it.
    if (pipe(ready) != 0) throw std::runtime_error("pipe failed");
    try {
        server_ = Spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", "1920x1200x24", "-nolisten",
                         "tcp"});
    } catch (...) {
        // Both ends are closed before rethrowing, so a failed spawn leaks no descriptors.
        close(ready[0]);
        close(ready[1]);
        throw;
    }
    // The parent must drop its own write end; otherwise read below could never see end-of-file if
    // Xvfb exits without writing.
    close(ready[1]);
    std::string number;
    // Reads one byte at a time up to a newline or end-of-file. For example, "3\n" gives number "3"
    // and display ":3".
    char c;
    while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    // Empty means Xvfb closed the pipe without a number. The destructor does not run for a
    // throwing constructor, so the server is stopped here.
    if (number.empty()) {
        Stop(server_);
        throw std::runtime_error("Xvfb did not start");
    }
    display_ = ":" + number;
    if (!withWindowManager) return;
    windowManager_ = Spawn({"openbox", "--sm-disable"}, {"DISPLAY=" + display_});
    WaitForWindowManager();
}

XServer::~XServer()
{
    Stop(windowManager_);
    Stop(server_);
}

// Opens its own connection to the new display and interns _NET_SUPPORTING_WM_CHECK once. It then
// reads that property on the first screen's root every 50 ms for up to 20 s. A reply with a
// nonzero value length counts as managed, and a null reply counts as not yet. The unique_ptr
// deleter disconnects on every exit, including throws.
void XServer::WaitForWindowManager()
{
    Connection connection(xcb_connect(display_.c_str(), nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()) != 0) throw std::runtime_error("no connection to " + display_);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data->root;
    constexpr const char* kCheck = "_NET_SUPPORTING_WM_CHECK";
    auto* atomReply = xcb_intern_atom_reply(
        connection.get(), xcb_intern_atom(connection.get(), 0, static_cast<std::uint16_t>(strlen(kCheck)), kCheck),
        nullptr);
    if (atomReply == nullptr) throw std::runtime_error("no atom " + std::string(kCheck));
    const xcb_atom_t check = atomReply->atom;
    // xcb replies are malloc'd, so they are released with free.
    std::free(atomReply);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        auto* reply = xcb_get_property_reply(
            connection.get(), xcb_get_property(connection.get(), 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
        const bool managed = reply != nullptr && xcb_get_property_value_length(reply) > 0;
        std::free(reply);
        if (managed) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    throw std::runtime_error("openbox did not take the display " + display_);
}

int StackingPosition(const QWidget& window)
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || window.windowHandle() == nullptr) return -1;
    xcb_connection_t* connection = x11->connection();
    // The child of the root window that holds the window: itself, or its frame.
    xcb_window_t top = static_cast<xcb_window_t>(window.windowHandle()->winId());
    // Walks up through the parents until the parent is the root or none. Without a window manager
    // this stops at the window itself; with one, it stops at the frame the window was reparented
    // into.
    xcb_window_t root = 0;
    for (;;) {
        auto* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, top), nullptr);
        if (tree == nullptr) return -1;
        root = tree->root;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (parent == root || parent == XCB_WINDOW_NONE) break;
        top = parent;
    }
    // The X server lists the root's children from bottom to top, so their index is the stacking
    // position, with 0 at the bottom. A failed query, no X11 interface or no native window gives
    // -1.
    auto* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    if (tree == nullptr) return -1;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    int position = -1;
    // A window id occurs once among siblings, so at most one index matches; no match leaves -1.
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
        if (children[i] == top) position = i;
    std::free(tree);
    return position;
}

}  // namespace qv::test
