#pragma once
// The firmware tool's port in memory, wired to a device on the line and timed by the event
// loop's clock: written bytes reach the device one byte time apart at 38400 baud, and reply
// bytes can be taken once their last bit has arrived. Waiting for input moves a virtual clock
// straight to the next byte or the deadline.

#include <cstdint>
#include <string>
#include <vector>

#include "firmware_device.h"
#include "line_device.h"
#include "platform/event_loop.h"
#include "platform/firmware_port.h"

namespace qv::sim {

class VirtualFirmwarePort final : public platform::FirmwarePort {
public:
    VirtualFirmwarePort(platform::EventLoop& loop, LineDevice& device, double byteUs = FirmwareDevice::kByteUs);

    bool Open(const std::string& name) override;
    void Close() override;
    bool IsOpen() const override { return open_; }
    bool Write(std::span<const std::uint8_t> bytes, platform::Tick deadline) override;
    std::optional<std::size_t> ReadAvailable(std::span<std::uint8_t> into) override;
    void WaitForInput(platform::Tick deadline) override;
    void Gather(platform::Tick until) override;

    // The name under which the device is reached ("COM1" unless told); any other fails to open.
    void SetDeviceName(std::string name) { deviceName_ = std::move(name); }
    // Opening fails while set (a device that is missing or busy).
    void FailOpen(bool fail) { failOpen_ = fail; }
    // The device is gone: reads fail until the port is opened again.
    void HangUp() { hungUp_ = true; }
    // Writes fail while set.
    void FailWrites(bool fail) { failWrites_ = fail; }

    // "open COM1" and "close" in order, for the pattern of opening around the steps.
    const std::vector<std::string>& Log() const { return log_; }
    // How often a wait for input or a gather ended with bytes waiting: the reader's wake-ups.
    std::size_t Wakes() const { return wakes_; }

private:
    std::uint64_t NowUs();
    // Runs the device up to now.
    void Advance();
    // Throws away the bytes that have arrived by now; those still on the line come later.
    void DropArrived();

    platform::EventLoop& loop_;
    LineDevice& device_;
    double byteUs_;
    std::string deviceName_ = "COM1";
    bool open_ = false;
    bool failOpen_ = false;
    bool hungUp_ = false;
    bool failWrites_ = false;
    Line rx_;
    std::uint64_t txEndUs_ = 0;  // when the last byte written is through
    platform::Tick lastTick_;
    std::uint64_t nowMs_ = 0;
    std::vector<std::string> log_;
    std::size_t wakes_ = 0;
};

}  // namespace qv::sim
