#pragma once
// What the register link works with, and all it works with: the event loop its waits run on,
// the serial port, the link's settings and state, and the strict-check flag. The tool's Context
// holds one (Context::link); a test of the link alone makes its own.

#include "platform/event_loop.h"
#include "platform/serial_port.h"
#include "state/comm_link.h"

namespace qv {

struct LinkContext {
    LinkContext(platform::EventLoop& eventLoop, platform::SerialPort& serialPort) : loop(eventLoop), port(serialPort) {}
    LinkContext(const LinkContext&) = delete;
    LinkContext& operator=(const LinkContext&) = delete;

    platform::EventLoop& loop;
    platform::SerialPort& port;  // the main window's serial port object
    CommLink state;

    // A fault of the tool's own logic (a transaction started while another waits for its
    // reply) throws std::logic_error when set, so that a test fails loudly; the program fails
    // the call with a clear text instead. The simulator's test contexts set it.
    bool strictChecks = false;
};

}  // namespace qv
