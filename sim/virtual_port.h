#pragma once
// An in-memory serial port wired to a Converter or a bus of them, timed by the EventLoop's
// clock: sent bytes leave the output buffer one byte time apart, the converter answers a
// complete request after its reply delay, and each reply byte becomes readable when its last bit has arrived. On a
// VirtualEventLoop a transaction therefore takes exactly as long in virtual time as it would on
// the wire.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "converter.h"
#include "reply_line.h"
#include "platform/event_loop.h"
#include "platform/serial_port.h"
#include "platform/serial_settings.h"

namespace qv::sim {

class VirtualPort final : public platform::SerialPort {
public:
    VirtualPort(platform::EventLoop& loop, Responder& line);

    void SetCommPort(int port) override;
    int CommPort() const override { return commPort_; }
    void SetSettings(const std::string& settings) override;
    std::string Settings() const override { return settings_; }
    bool PortOpen() const override { return open_; }
    void SetPortOpen(bool open) override;
    void SetRTSEnable(bool on) override;
    void SetDTREnable(bool on) override;
    void SetHandshaking(int mode) override;
    void SetNullDiscard(bool discard) override;
    void SetInputMode(int mode) override;
    int InBufferCount() override;
    void ClearInBuffer() override;
    int OutBufferCount() override;
    void ClearOutBuffer() override;
    void Output(std::span<const std::uint8_t> bytes) override;
    std::uint8_t Input() override;

    // Opening fails with this serial error number (a missing or busy device) until cleared.
    void FailOpen(std::optional<int> errorNumber) { failOpen_ = errorNumber; }
    // Every operation on the open port fails as if the device had been unplugged.
    void Unplug(bool unplugged) { unplugged_ = unplugged; }
    // Bytes sent from now on never leave the output buffer (a transmitter that has stopped).
    void StallOutput(bool stalled) { stalled_ = stalled; }
    // While set, a stray byte has arrived whenever the input is looked at (noise on the line, or
    // a device that keeps talking).
    void Chatter(bool on) { chatter_ = on; }

    bool RTSEnable() const { return rts_; }
    bool DTREnable() const { return dtr_; }
    int Handshaking() const { return handshaking_; }
    bool NullDiscard() const { return nullDiscard_; }
    int InputMode() const { return inputMode_; }

private:
    std::uint64_t NowUs();
    void Advance();
    void Check();

    platform::EventLoop& loop_;
    int commPort_ = 1;
    std::string settings_ = "9600,N,8,1";
    double byteUs_;
    bool open_ = false;
    bool rts_ = false, dtr_ = false, nullDiscard_ = false;
    int handshaking_ = 0, inputMode_ = 0;
    std::optional<int> failOpen_;
    bool unplugged_ = false, stalled_ = false, chatter_ = false;
    Line tx_, rx_;
    RegisterLine line_;
    platform::Tick lastTick_;
    std::uint64_t nowMs_ = 0;
};

}  // namespace qv::sim
