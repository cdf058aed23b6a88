#pragma once
// A Context on a virtual clock whose serial port is never opened: enough for the settings-file
// procedures, which never talk to the converter.

#include "context.h"
#include "platform/virtual_event_loop.h"

namespace qv::test {

class NoPort : public platform::SerialPort {
public:
    void SetCommPort(int) override {}
    int CommPort() const override { return 0; }
    void SetSettings(const std::string&) override {}
    std::string Settings() const override { return {}; }
    bool PortOpen() const override { return false; }
    void SetPortOpen(bool) override { throw platform::SerialError(1, "no port in this test"); }
    void SetRTSEnable(bool) override {}
    void SetDTREnable(bool) override {}
    void SetHandshaking(int) override {}
    void SetNullDiscard(bool) override {}
    void SetInputMode(int) override {}
    int InBufferCount() override { return 0; }
    void ClearInBuffer() override {}
    int OutBufferCount() override { return 0; }
    void ClearOutBuffer() override {}
    void Output(std::span<const std::uint8_t>) override {}
    std::uint8_t Input() override { throw platform::SerialError(1, "no port in this test"); }
};

struct OfflineContext {
    platform::VirtualEventLoop loop;
    NoPort port;
    Context ctx{loop, port};
};

}  // namespace qv::test
