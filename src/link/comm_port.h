#pragma once
// Opening and closing the tool's one serial port (LinkContext::port).

#include <cstdint>
#include <string>

#include "link/link_context.h"

namespace qv {

// Opens the port with `port` and `settings` unless it is already open (then nothing changes,
// whatever the arguments) and sets gFrameGapMs from gSpeed. True when the port is open on
// return; a failure leaves it closed and gPortOpen 0. Shows nothing.
bool OpenPort(LinkContext& ctx, std::int16_t port, const std::string& settings);

// OpenPort with the link settings, gPort and gCommSettings, as every transaction opens it.
bool OpenLinkPort(LinkContext& ctx);

// Closes the port (RTS off first). True when it is closed on return or was not open. Always
// ends with a 200 ms sleep that runs no events, which gives the device time to settle before
// it is opened again.
bool ClosePort(LinkContext& ctx);

// The number the port is opened with: gPort as a whole number, 0 (which never opens) for a
// text that is no number in the 16-bit range.
std::int16_t PortNumber(const std::string& port);

}  // namespace qv
