#pragma once
// The firmware tool's port, answering from a script in virtual time. Each step of the exchange
// gets its script before it runs: when the step's frame is written, a line that echoes puts
// the frame back on the input at once, behind the script's noise, and the converter's chunks
// arrive at their times after the write. Chunks that come while the port is closed, and bytes
// still waiting when it closes, are lost, as on a real port. Every byte handed to the tool is
// recorded with where it came from, so that a target can tell the converter's answer from the
// rest of what the tool read.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/firmware_port.h"
#include "platform/virtual_event_loop.h"
#include "support/scripted_port.h"

namespace qv::fuzz {

enum class Source : std::uint8_t {
    Converter,  // sent by the converter
    Noise,      // on an echoing line, ahead of the echo
    Echo,       // the frame written, coming back
};

struct HandedByte {
    std::uint8_t byte;
    Source source;
    int step;         // the step (StartStep) that read it
    bool afterWrite;  // read after the step's frame was written
};

struct StepScript {
    std::vector<std::uint8_t> noise;  // ahead of the echo, on a line that echoes
    std::vector<Chunk> chunks;        // the converter's, timed from the write
};

class ScriptedFirmwarePort final : public platform::FirmwarePort {
public:
    ScriptedFirmwarePort(platform::VirtualEventLoop& loop, bool echoes) : loop_(loop), echoes_(echoes) {}

    // What the line does for the step that starts now.
    void StartStep(StepScript script)
    {
        script_ = std::move(script);
        ++step_;
        written_ = false;
    }

    bool Open(const std::string&) override
    {
        Arrive();  // what came while the port was closed is lost
        open_ = true;
        return true;
    }
    void Close() override
    {
        Arrive();
        open_ = false;
        input_.clear();
    }
    bool IsOpen() const override { return open_; }

    bool Write(std::span<const std::uint8_t> bytes, platform::Tick) override
    {
        if (!open_) return false;
        Arrive();
        frames.emplace_back(bytes.begin(), bytes.end());
        written_ = true;
        if (echoes_) {
            if (!EchoFoundFirstBehind(script_.noise, bytes)) script_.noise.clear();
            for (const std::uint8_t b : script_.noise) input_.push_back({b, Source::Noise});
            for (const std::uint8_t b : bytes) input_.push_back({b, Source::Echo});
        }
        for (Chunk& chunk : script_.chunks) pending_.emplace(loop_.Now() + chunk.delayMs, std::move(chunk.bytes));
        script_ = {};
        return true;
    }

    std::optional<std::size_t> ReadAvailable(std::span<std::uint8_t> into) override
    {
        if (!open_) return std::nullopt;
        Arrive();
        std::size_t n = 0;
        for (; n < into.size() && !input_.empty(); ++n) {
            const Waiting waiting = input_.front();
            input_.pop_front();
            into[n] = waiting.byte;
            handed.push_back({waiting.byte, waiting.source, step_, written_});
        }
        return n;
    }

    void WaitForInput(platform::Tick deadline) override
    {
        for (;;) {
            if (!open_) return;
            Arrive();
            if (!input_.empty()) return;
            const auto remaining = static_cast<std::int32_t>(deadline - loop_.TickCount());
            if (remaining <= 0) return;
            std::uint64_t step = static_cast<std::uint64_t>(remaining);
            if (!pending_.empty()) step = std::min(step, pending_.begin()->first - loop_.Now());
            loop_.PumpUntil(loop_.TickCount() + static_cast<platform::Tick>(step));
        }
    }

    void Gather(platform::Tick until) override
    {
        loop_.PumpUntil(until);
        Arrive();
    }

    std::vector<HandedByte> handed;                // every byte read, in order
    std::vector<std::vector<std::uint8_t>> frames;  // every frame written, in order

private:
    struct Waiting {
        std::uint8_t byte;
        Source source;
    };

    // Whether the echo behind `noise` is the first place in noise and frame where the frame is
    // whole: noise that holds the frame, or its start, would make where the echo is ambiguous.
    static bool EchoFoundFirstBehind(std::span<const std::uint8_t> noise, std::span<const std::uint8_t> frame)
    {
        std::vector<std::uint8_t> line(noise.begin(), noise.end());
        line.insert(line.end(), frame.begin(), frame.end());
        for (std::size_t at = 0; at < noise.size(); ++at)
            if (std::equal(frame.begin(), frame.end(), line.begin() + static_cast<std::ptrdiff_t>(at))) return false;
        return true;
    }

    // The chunks due by now reach the input, or are lost while the port is closed.
    void Arrive()
    {
        while (!pending_.empty() && pending_.begin()->first <= loop_.Now()) {
            if (open_)
                for (const std::uint8_t b : pending_.begin()->second) input_.push_back({b, Source::Converter});
            pending_.erase(pending_.begin());
        }
    }

    platform::VirtualEventLoop& loop_;
    bool echoes_;
    bool open_ = false;
    StepScript script_;
    int step_ = -1;
    bool written_ = false;
    std::deque<Waiting> input_;
    // Chunks on their way, by the virtual time they arrive; equal times keep their order.
    std::multimap<std::uint64_t, std::vector<std::uint8_t>> pending_;
};

}  // namespace qv::fuzz
