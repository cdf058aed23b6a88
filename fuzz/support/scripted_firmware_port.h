#pragma once
// The firmware tool's port, answering from a script in virtual time. Each step of the exchange
// gets its script before it runs: when the step's frame is written, a line that echoes puts the
// frame back on the input at once, behind the script's noise, and the converter's bytes arrive
// at their times after the write, some of them again and again. Bytes that come while the port
// is closed, and bytes still waiting when it closes, are lost, as on a real port. Every byte
// handed to the tool is recorded with where it came from, with when the last was read, and the
// frame with when it was written, so that a target can tell the look before a frame from its
// reply.

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/firmware_port.h"
#include "platform/virtual_event_loop.h"

namespace qv::fuzz {

enum class Source : std::uint8_t {
    Converter,  // sent by the converter
    Noise,      // on an echoing line, ahead of the echo
    Echo,       // the frame written, coming back
};

// What the tool read in one part of a step, in order, with where each byte came from.
struct Handed {
    std::vector<std::uint8_t> bytes;
    std::vector<Source> sources;
    std::uint64_t lastReadAt = 0;  // virtual ms, when the last byte was read
};

// The script's bytes, then the first `frameBytes` of the frame the step writes (all of it when
// it is no longer): what the script cannot know beforehand, a frame sent back or begun in noise.
struct LineBytes {
    std::vector<std::uint8_t> bytes;
    std::size_t frameBytes = 0;
};

// The converter's bytes, arriving `delayMs` after the write and `times` times in all, `everyMs`
// apart: a line that keeps sending can outlast any read time.
struct Arrival {
    std::uint32_t delayMs = 0;
    LineBytes bytes;
    std::uint32_t everyMs = 0;
    std::uint32_t times = 1;
};

struct StepScript {
    std::vector<LineBytes> noise;  // ahead of the echo, on a line that echoes; never the whole frame
    std::vector<Arrival> arrivals;
};

// What one step read and wrote.
struct StepRecord {
    std::uint64_t startedAt = 0;
    Handed look;  // read before the frame was written
    std::vector<std::uint8_t> frame;
    int writes = 0;
    std::uint64_t writtenAt = 0;
    Handed reply;  // read after the write
    // On a line that echoes: the echo is the first place the reply holds the whole frame.
    bool echoFirst = true;
};

class ScriptedFirmwarePort final : public platform::FirmwarePort {
public:
    ScriptedFirmwarePort(platform::VirtualEventLoop& loop, bool echoes) : loop_(loop), echoes_(echoes) {}

    // What the line does for the step that starts now.
    void StartStep(StepScript script)
    {
        script_ = std::move(script);
        steps.push_back({.startedAt = loop_.Now()});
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
        ClearInput();
    }
    bool IsOpen() const override { return open_; }

    bool Write(std::span<const std::uint8_t> frame, platform::Tick) override
    {
        if (!open_) return false;
        Arrive();
        StepRecord& step = steps.back();
        if (step.writes++ == 0) {
            step.frame.assign(frame.begin(), frame.end());
            step.writtenAt = loop_.Now();
        }
        if (echoes_) {
            std::vector<std::uint8_t> ahead(inputBytes_.begin() + static_cast<std::ptrdiff_t>(inputRead_),
                                            inputBytes_.end());
            const std::size_t waiting = ahead.size();
            for (const LineBytes& piece : script_.noise) Append(ahead, piece, frame, frame.size() - 1);
            // Noise that would make a whole frame of its own ahead of the echo is left out.
            if (!EchoComesFirst(ahead, frame)) ahead.resize(waiting);
            step.echoFirst = EchoComesFirst(ahead, frame);
            Put(std::span(ahead).subspan(waiting), Source::Noise);
            Put(frame, Source::Echo);
        }
        for (const Arrival& arrival : script_.arrivals) {
            std::vector<std::uint8_t> bytes;
            Append(bytes, arrival.bytes, frame, frame.size());
            for (std::uint32_t i = 0; i < arrival.times; ++i)
                pending_.emplace(loop_.Now() + arrival.delayMs + std::uint64_t{i} * arrival.everyMs, bytes);
        }
        script_ = {};
        return true;
    }

    std::optional<std::size_t> ReadAvailable(std::span<std::uint8_t> into) override
    {
        if (!open_) return std::nullopt;
        Arrive();
        StepRecord& step = steps.back();
        Handed& record = step.writes > 0 ? step.reply : step.look;
        const std::size_t n = std::min(into.size(), inputBytes_.size() - inputRead_);
        if (n == 0) return 0;
        const auto bytes = std::span(inputBytes_).subspan(inputRead_, n);
        const auto sources = std::span(inputSources_).subspan(inputRead_, n);
        std::ranges::copy(bytes, into.begin());
        record.bytes.insert(record.bytes.end(), bytes.begin(), bytes.end());
        record.sources.insert(record.sources.end(), sources.begin(), sources.end());
        record.lastReadAt = loop_.Now();
        inputRead_ += n;
        if (inputRead_ == inputBytes_.size()) ClearInput();
        return n;
    }

    void WaitForInput(platform::Tick deadline) override
    {
        for (;;) {
            if (!open_) return;
            Arrive();
            if (inputRead_ < inputBytes_.size()) return;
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

    std::vector<StepRecord> steps;  // one for each StartStep, in order

private:
    // `piece`'s bytes, then at most `frameMost` of the frame's first bytes.
    static void Append(std::vector<std::uint8_t>& to, const LineBytes& piece, std::span<const std::uint8_t> frame,
                       std::size_t frameMost)
    {
        to.insert(to.end(), piece.bytes.begin(), piece.bytes.end());
        const auto start = frame.first(std::min({piece.frameBytes, frameMost, frame.size()}));
        to.insert(to.end(), start.begin(), start.end());
    }

    // Whether a reply that reads `ahead` and then the echo finds the whole frame first in the echo.
    static bool EchoComesFirst(std::span<const std::uint8_t> ahead, std::span<const std::uint8_t> frame)
    {
        std::vector<std::uint8_t> line(ahead.begin(), ahead.end());
        line.insert(line.end(), frame.begin(), frame.end());
        return std::search(line.begin(), line.end(), frame.begin(), frame.end()) ==
               line.begin() + static_cast<std::ptrdiff_t>(ahead.size());
    }

    void Put(std::span<const std::uint8_t> bytes, Source source)
    {
        inputBytes_.insert(inputBytes_.end(), bytes.begin(), bytes.end());
        inputSources_.insert(inputSources_.end(), bytes.size(), source);
    }
    void ClearInput()
    {
        inputBytes_.clear();
        inputSources_.clear();
        inputRead_ = 0;
    }

    // The bytes due by now reach the input, or are lost while the port is closed.
    void Arrive()
    {
        while (!pending_.empty() && pending_.begin()->first <= loop_.Now()) {
            if (open_) Put(pending_.begin()->second, Source::Converter);
            pending_.erase(pending_.begin());
        }
    }

    platform::VirtualEventLoop& loop_;
    bool echoes_;
    bool open_ = false;
    StepScript script_;
    // The input: bytes not read yet from inputRead_ on, with where each came from.
    std::vector<std::uint8_t> inputBytes_;
    std::vector<Source> inputSources_;
    std::size_t inputRead_ = 0;
    // Bytes on their way, by the virtual time they arrive; equal times keep their order.
    std::multimap<std::uint64_t, std::vector<std::uint8_t>> pending_;
};

}  // namespace qv::fuzz
