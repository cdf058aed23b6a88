/*
 * Opens and closes the serial port held in LinkContext, keeping gPortOpen at -1 while it is open
 * and 0 while it is closed, and turns the gPort text into a port number. OpenPort runs each setup
 * step through Attempt, so a thrown exception marks a failure without skipping the steps after it;
 * any failure then closes the port again. ClosePort turns RTS off before closing and sleeps either
 * way.
 */
#include "link/comm_port.h"

#include <charconv>
#include <exception>

#include "link/comm_proc.h"
#include "platform/text.h"

namespace qv {
namespace {

// Runs one step and records whether it failed, so that the following steps still run.
template <typename Step>
void Attempt(bool& failed, Step step)
{
    try {
        step();
    } catch (const std::exception&) {
        failed = true;
    }
}

}  // namespace

bool OpenPort(LinkContext& ctx, std::int16_t port, const std::string& settings)
{
    platform::SerialPort& serial = ctx.port;
    // An open port is left as it is, so new arguments take effect only after ClosePort.
    if (serial.PortOpen()) return true;
    ctx.state.gPortOpen = 0;

    bool failed = false;
    Attempt(failed, [&] { serial.SetCommPort(port); });
    Attempt(failed, [&] { serial.SetSettings(settings); });
    // Opening with a stale port number or settings would only be undone below.
    if (!failed) Attempt(failed, [&] { serial.SetPortOpen(true); });
    // CalcFrameGap throws when gSpeed is not a number, which also closes the port; "9600" gives
    // ceil(48000 / 9600) = 5 ms.
    Attempt(failed, [&] { ctx.state.gFrameGapMs = CalcFrameGap(ctx); });

    if (failed) {
        ctx.state.gPortOpen = 0;
        bool ignored = false;
        Attempt(ignored, [&] { serial.SetPortOpen(false); });
        return false;
    }
    // Failures of these line settings are ignored and the port stays open.
    bool ignored = false;
    Attempt(ignored, [&] { serial.SetRTSEnable(false); });
    Attempt(ignored, [&] { serial.SetDTREnable(false); });
    Attempt(ignored, [&] { serial.SetHandshaking(0); });
    Attempt(ignored, [&] { serial.SetNullDiscard(false); });
    Attempt(ignored, [&] { serial.SetInputMode(1); });
    ctx.state.gPortOpen = -1;
    return true;
}

bool OpenLinkPort(LinkContext& ctx)
{
    return OpenPort(ctx, PortNumber(ctx.state.gPort), ctx.state.gCommSettings);
}

bool ClosePort(LinkContext& ctx)
{
    platform::SerialPort& serial = ctx.port;
    const bool wasOpen = serial.PortOpen();
    // gPortOpen starts from the state before closing, so a failed close leaves it at -1.
    ctx.state.gPortOpen = wasOpen ? -1 : 0;
    bool result = true;
    if (wasOpen) {
        bool failed = false;
        Attempt(failed, [&] { serial.SetRTSEnable(false); });
        Attempt(failed, [&] { serial.SetPortOpen(false); });
        if (failed) result = false;
        else ctx.state.gPortOpen = 0;
    }
    ctx.loop.Sleep(200);
    return result;
}

std::int16_t PortNumber(const std::string& port)
{
    const std::string_view text = platform::Trim(port);
    std::int16_t number = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, number);
    // The whole trimmed text must be the number: " 3 " gives 3, "3a" gives 0.
    return ec == std::errc() && ptr == end ? number : 0;
}

}  // namespace qv
