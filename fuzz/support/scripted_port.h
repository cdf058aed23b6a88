#pragma once
// A serial port that answers from a script in virtual time: every request handed to Output
// takes the next answer, whose chunks of bytes arrive at their times after the request. What
// the script does not cover stays silent. Fuzz targets feed the link through it the bytes a
// device could send, at the times it could send them.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/event_loop.h"
#include "platform/serial_port.h"

namespace qv::fuzz {

struct Chunk {
    std::uint32_t delayMs = 0;  // after the request was sent
    std::vector<std::uint8_t> bytes;
};
using Answer = std::vector<Chunk>;

class ScriptedPort final : public platform::SerialPort {
public:
    ScriptedPort(platform::EventLoop& loop, std::deque<Answer> answers)
        : loop_(loop), answers_(std::move(answers))
    {
    }

    void SetCommPort(int port) override { commPort_ = port; }
    int CommPort() const override { return commPort_; }
    void SetSettings(const std::string& settings) override { settings_ = settings; }
    std::string Settings() const override { return settings_; }
    bool PortOpen() const override { return open_; }
    void SetPortOpen(bool open) override { open_ = open; }
    void SetRTSEnable(bool) override {}
    void SetDTREnable(bool) override {}
    void SetHandshaking(int) override {}
    void SetNullDiscard(bool) override {}
    void SetInputMode(int) override {}
    int InBufferCount() override
    {
        Check();
        return static_cast<int>(received_->size());
    }
    void ClearInBuffer() override
    {
        Check();
        received_->clear();
    }
    int OutBufferCount() override
    {
        Check();
        return 0;
    }
    void ClearOutBuffer() override { Check(); }
    void Output(std::span<const std::uint8_t> bytes) override
    {
        Check();
        sent.emplace_back(bytes.begin(), bytes.end());
        if (answers_.empty()) return;
        for (Chunk& chunk : answers_.front())
            loop_.Post(chunk.delayMs, [received = received_, bytes = std::move(chunk.bytes)] {
                received->insert(received->end(), bytes.begin(), bytes.end());
            });
        answers_.pop_front();
    }
    std::uint8_t Input() override
    {
        Check();
        if (received_->empty()) throw platform::SerialError(platform::kSerialNoByteWaiting, "no byte waiting");
        const std::uint8_t byte = received_->front();
        received_->pop_front();
        return byte;
    }

    std::vector<std::vector<std::uint8_t>> sent;  // every request, in order

private:
    void Check() const
    {
        if (!open_) throw platform::SerialError(platform::kSerialNotOpen, "port not open");
    }

    platform::EventLoop& loop_;
    std::deque<Answer> answers_;
    // Shared with the posted arrivals, which may outlive a transaction.
    std::shared_ptr<std::deque<std::uint8_t>> received_ = std::make_shared<std::deque<std::uint8_t>>();
    int commPort_ = 1;
    std::string settings_ = "9600,O,8,1";
    bool open_ = false;
};

}  // namespace qv::fuzz
