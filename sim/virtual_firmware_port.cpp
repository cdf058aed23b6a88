/*
 * Runs the firmware port on the event loop's ticks. NowUs folds the ticks passed since the last
 * look into a millisecond clock, and Advance lets the device run up to that time. Written bytes go
 * to the device at once, each with the time its last bit ends, and the device puts its replies
 * into rx_ with their arrival times. Reads, waits, gathers and closes then take from rx_ only the
 * bytes whose time has come.
 */
#include "virtual_firmware_port.h"

#include <algorithm>
#include <cmath>

namespace qv::sim {

VirtualFirmwarePort::VirtualFirmwarePort(platform::EventLoop& loop, LineDevice& device, double byteUs)
    : loop_(loop), device_(device), byteUs_(byteUs), lastTick_(loop.TickCount())
{
}

std::uint64_t VirtualFirmwarePort::NowUs()
{
    const platform::Tick tick = loop_.TickCount();
    // Elapsed ticks are summed into nowMs_, so the clock counts from zero at construction rather
    // than using the raw tick value.
    nowMs_ += platform::Elapsed(lastTick_, tick);
    lastTick_ = tick;
    return nowMs_ * 1000;
}

void VirtualFirmwarePort::Advance() { device_.Idle(NowUs(), rx_); }

bool VirtualFirmwarePort::Open(const std::string& name)
{
    // A port that is already open, an open while FailOpen is set, or any name but the device name
    // fails without a log entry; a successful open also clears a hang-up.
    if (open_ || failOpen_ || name != deviceName_) return false;
    log_.push_back("open " + name);
    DropArrived();  // what came while the port was closed is lost
    open_ = true;
    hungUp_ = false;
    return true;
}

void VirtualFirmwarePort::Close()
{
    if (!open_) return;
    log_.push_back("close");
    open_ = false;
    DropArrived();
}

void VirtualFirmwarePort::DropArrived()
{
    Advance();
    // The clock is read once after Advance, and every byte is judged against that same instant.
    const std::uint64_t now = nowMs_ * 1000;
    while (!rx_.empty() && rx_.front().second <= now) rx_.pop_front();
}

bool VirtualFirmwarePort::Write(std::span<const std::uint8_t> bytes, platform::Tick)
{
    if (!open_ || failWrites_) return false;
    // The device hears each byte when its last bit is through.
    const std::uint64_t start = std::max(NowUs(), txEndUs_);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Each end time is computed from start, so rounding does not build up over a long write.
        txEndUs_ = start + static_cast<std::uint64_t>(std::llround(byteUs_ * double(i + 1)));
        device_.Receive(bytes[i], txEndUs_, rx_);
    }
    return true;
}

std::optional<std::size_t> VirtualFirmwarePort::ReadAvailable(std::span<std::uint8_t> into)
{
    if (!open_ || hungUp_) return std::nullopt;
    Advance();
    const std::uint64_t now = nowMs_ * 1000;
    std::size_t n = 0;
    // At most as many arrived bytes as `into` holds are taken, oldest first; later ones stay
    // queued in order.
    while (n < into.size() && !rx_.empty() && rx_.front().second <= now) {
        into[n++] = rx_.front().first;
        rx_.pop_front();
    }
    return n;
}

void VirtualFirmwarePort::WaitForInput(platform::Tick deadline)
{
    for (;;) {
        if (!open_ || hungUp_) return;
        Advance();
        const std::uint64_t now = nowMs_ * 1000;
        if (!rx_.empty() && rx_.front().second <= now) {
            ++wakes_;
            return;
        }
        // A signed difference makes a deadline already passed read as zero or less, so the wait
        // ends without pumping.
        const auto remaining = static_cast<std::int32_t>(deadline - loop_.TickCount());
        if (remaining <= 0) return;
        // The next moment something can change on the line, to the millisecond after it.
        std::uint64_t nextUs = now + static_cast<std::uint64_t>(remaining) * 1000;
        if (!rx_.empty()) nextUs = std::min(nextUs, rx_.front().second);
        // A device idle time already passed is moved to 1 µs after now. This keeps every step at
        // least 1 ms, so the loop cannot spin without moving the clock.
        if (const auto due = device_.IdleDueUs()) nextUs = std::min(nextUs, std::max(*due, now + 1));
        // Rounding up means the pump never stops short of the moment: 1200 µs ahead becomes a 2 ms
        // step.
        const auto stepMs = static_cast<platform::Tick>((nextUs - now + 999) / 1000);
        loop_.PumpUntil(loop_.TickCount() + stepMs);
    }
}

void VirtualFirmwarePort::Gather(platform::Tick until)
{
    loop_.PumpUntil(until);
    Advance();
    // A gather counts as a wake-up only if a byte is ready once the loop has been pumped to
    // `until`.
    if (open_ && !rx_.empty() && rx_.front().second <= nowMs_ * 1000) ++wakes_;
}

}  // namespace qv::sim
