/*
 * Runs the simulated serial port as two timed byte queues around a RegisterLine. Output schedules
 * each sent byte in tx_ for the moment its last bit leaves. Advance hands each byte whose time has
 * come to the line, and the line puts reply bytes into rx_ with their arrival times. Every buffer
 * call first calls Check and then Advance, so the line moves only when the port is used. Opening
 * and closing empty both queues and reset the line.
 */
#include "virtual_port.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv::sim {
namespace {

using platform::SerialError;
constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

}  // namespace

// settings_ and byteUs_ are declared before line_, so byteUs_ is parsed from the default settings
// before line_ is built with it.
VirtualPort::VirtualPort(platform::EventLoop& loop, Responder& line)
    : loop_(loop), byteUs_(platform::ParseSerialSettings(settings_)->ByteTimeUs()),
      line_(line, byteUs_), lastTick_(loop.TickCount())
{
}

std::uint64_t VirtualPort::NowUs()
{
    const platform::Tick tick = loop_.TickCount();
    nowMs_ += platform::Elapsed(lastTick_, tick);
    lastTick_ = tick;
    return nowMs_ * 1000;
}

void VirtualPort::Check()
{
    if (!open_) throw SerialError(platform::kSerialNotOpen, "port not open");
    if (unplugged_) throw SerialError(platform::kSerialIoFailed, "device unplugged");
}

void VirtualPort::SetCommPort(int port)
{
    if (open_) throw SerialError(platform::kSerialPortAlreadyOpen, "port already open");
    commPort_ = port;
}

void VirtualPort::SetSettings(const std::string& settings)
{
    const auto parsed = platform::ParseSerialSettings(settings);
    if (!parsed) throw SerialError(platform::kSerialInvalidSettings, "invalid settings: " + settings);
    settings_ = settings;
    byteUs_ = parsed->ByteTimeUs();
    line_.SetByteTime(byteUs_);
}

void VirtualPort::SetPortOpen(bool open)
{
    // Opening an open port throws, but closing a closed one does nothing.
    if (open == open_) {
        if (open) throw SerialError(platform::kSerialPortAlreadyOpen, "port already open");
        return;
    }
    if (open) {
        if (commPort_ < 1) throw SerialError(platform::kSerialPortNumberInvalid, "invalid port number");
        if (failOpen_) throw SerialError(*failOpen_, "cannot open the port");
        NowUs();
    }
    open_ = open;
    // Bytes still in flight either way are lost on opening and on closing alike.
    tx_.clear();
    rx_.clear();
    line_.Reset();
}

void VirtualPort::SetRTSEnable(bool on)
{
    // On an open port an unplugged device makes this throw; on a closed port the value is only
    // stored.
    if (open_) Check();
    rts_ = on;
}

void VirtualPort::SetDTREnable(bool on)
{
    if (open_) Check();
    dtr_ = on;
}

void VirtualPort::SetHandshaking(int mode) { handshaking_ = mode; }
void VirtualPort::SetNullDiscard(bool discard) { nullDiscard_ = discard; }
void VirtualPort::SetInputMode(int mode) { inputMode_ = mode; }

// Moves the line forward to now: bytes that have left the output buffer reach the converter,
// and the frames they complete are answered.
void VirtualPort::Advance()
{
    const std::uint64_t now = NowUs();
    // Each byte reaches the line at its own end time rather than at now, so the line sees the real
    // gaps between bytes. Idle then lets the line act on the time up to now.
    while (!tx_.empty() && tx_.front().second <= now) {
        const auto [byte, at] = tx_.front();
        tx_.pop_front();
        line_.Receive(byte, at, rx_);
    }
    line_.Idle(now, rx_);
}

int VirtualPort::InBufferCount()
{
    Check();
    Advance();
    const std::uint64_t now = nowMs_ * 1000;
    if (chatter_) {
        // A stray 0x00 goes after the bytes already arrived and ahead of any still on the way, so
        // each call adds one more readable byte.
        const auto at = std::find_if(rx_.begin(), rx_.end(), [now](const TimedByte& b) { return b.second > now; });
        rx_.insert(at, {0x00, now});
    }
    // Reply bytes still on the wire are in rx_ but are not counted.
    return static_cast<int>(std::count_if(rx_.begin(), rx_.end(), [now](const TimedByte& b) { return b.second <= now; }));
}

void VirtualPort::ClearInBuffer()
{
    Check();
    Advance();
    while (!rx_.empty() && rx_.front().second <= nowMs_ * 1000) rx_.pop_front();
}

int VirtualPort::OutBufferCount()
{
    Check();
    Advance();
    // Every byte not yet handed to the line is counted, stalled ones included.
    return static_cast<int>(tx_.size());
}

void VirtualPort::ClearOutBuffer()
{
    Check();
    Advance();
    // Dropped bytes never reach the converter.
    tx_.clear();
}

void VirtualPort::Output(std::span<const std::uint8_t> bytes)
{
    Check();
    Advance();
    // New bytes queue after the last one still waiting, or start at now when the queue is empty.
    // With a byte time of 1000 µs, two bytes sent at 0 end at 1000 and 2000.
    std::uint64_t start = tx_.empty() ? nowMs_ * 1000 : tx_.back().second;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Once a byte is queued at kNever, every byte queued behind it is too, even after
        // StallOutput is cleared, and kNever is never added to.
        const bool never = stalled_ || start == kNever;
        tx_.emplace_back(bytes[i], never ? kNever : start + static_cast<std::uint64_t>(std::llround(byteUs_ * double(i + 1))));
    }
}

std::uint8_t VirtualPort::Input()
{
    Check();
    Advance();
    // A byte still on its way counts as no byte.
    if (rx_.empty() || rx_.front().second > nowMs_ * 1000)
        throw SerialError(platform::kSerialNoByteWaiting, "no byte waiting");
    const std::uint8_t byte = rx_.front().first;
    rx_.pop_front();
    return byte;
}

}  // namespace qv::sim
