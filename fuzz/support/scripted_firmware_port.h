#pragma once
// The firmware tool's port, answering from a script in virtual time. Each step of the exchange
// gets its script before it runs: when the step's frame is written, a line that echoes puts the
// frame back on the input at once, behind the script's noise, and maybe again and again with
// noise between; the converter's bytes arrive at their times after the write, some of them again
// and again, and may hold the frame sent back whole. Bytes that come while the port is closed,
// and bytes still waiting when it closes, are lost, as on a real port.
//
// The port keeps every byte it put on the input, with when it came and where the line's copies of
// each step's frame begin, and which of them each step read before and after its frame: what a
// target needs to say, from the line's side, what the tool should have read.

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/firmware_port.h"
#include "platform/virtual_event_loop.h"

namespace qv::fuzz {

// The script's bytes, then the first `frameBytes` of the frame the step writes (all of it when
// it is no longer): what the script cannot know beforehand, a frame sent back or begun in noise.
struct LineBytes {
    std::vector<std::uint8_t> bytes;
    std::size_t frameBytes = 0;
};

// The converter's bytes, arriving `delayMs` after the write and `times` times in all, `everyMs`
// apart: a line that keeps sending can outlast any read time. A frame they end with whole is a
// copy the line hands back late.
struct Arrival {
    std::uint32_t delayMs = 0;
    LineBytes bytes;
    std::uint32_t everyMs = 0;
    std::uint32_t times = 1;
};

struct StepScript {
    // On a line that echoes: noise ahead of the echo, and then for each further copy of the frame
    // the noise between, then the copy.
    std::vector<LineBytes> noise;
    std::vector<LineBytes> copies;
    std::vector<Arrival> arrivals;
};

// Bytes put on the input at one time.
struct InputPiece {
    std::size_t first = 0;  // in the input
    std::uint64_t came = 0;
};

// Every byte put on the input, in order, when it came, and where the line's copies stand.
struct Input {
    std::vector<std::uint8_t> bytes;
    std::vector<InputPiece> pieces;
    std::vector<std::pair<std::size_t, int>> copies;  // where a copy begins, and whose step's frame

    // The piece that holds the byte at `index`.
    const InputPiece& PieceOf(std::size_t index) const
    {
        const auto after = std::upper_bound(pieces.begin(), pieces.end(), index,
                                            [](std::size_t i, const InputPiece& piece) { return i < piece.first; });
        return *std::prev(after);
    }
};

// What one step read and wrote, as places in the input.
struct StepRecord {
    std::uint64_t startedAt = 0;
    std::size_t lookFrom = 0;  // the look read [lookFrom, lookTo)
    std::size_t lookTo = 0;
    std::vector<std::uint8_t> frame;
    int writes = 0;
    std::uint64_t writtenAt = 0;
    std::size_t replyFrom = 0;  // and the reply [replyFrom, replyTo), which begins where the look ended
    std::size_t replyTo = 0;
};

class ScriptedFirmwarePort final : public platform::FirmwarePort {
public:
    ScriptedFirmwarePort(platform::VirtualEventLoop& loop, bool echoes) : loop_(loop), echoes_(echoes) {}

    // What the line does for the step that starts now.
    void StartStep(StepScript script)
    {
        script_ = std::move(script);
        steps.push_back({.startedAt = loop_.Now(), .lookFrom = read_, .lookTo = read_});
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
        read_ = input.bytes.size();
        // A step that closes the port before its look reads past what was lost.
        if (!steps.empty() && steps.back().writes == 0 && steps.back().lookTo == steps.back().lookFrom)
            steps.back().lookFrom = steps.back().lookTo = read_;
    }
    bool IsOpen() const override { return open_; }

    bool Write(std::span<const std::uint8_t> frame, platform::Tick) override
    {
        if (!open_) return false;
        Arrive();
        StepRecord& step = steps.back();
        if (step.writes++ > 0) return true;
        step.frame.assign(frame.begin(), frame.end());
        step.writtenAt = loop_.Now();
        step.replyFrom = step.replyTo = read_;
        const int id = static_cast<int>(steps.size()) - 1;
        if (echoes_) {
            Pending line{.step = id};
            for (const LineBytes& piece : script_.noise) line.Add(piece, frame, false);
            line.AddCopy(frame);
            for (const LineBytes& between : script_.copies) {
                line.Add(between, frame, false);
                line.AddCopy(frame);
            }
            Put(line, loop_.Now());
        }
        for (const Arrival& arrival : script_.arrivals) {
            Pending bytes{.step = id};
            bytes.Add(arrival.bytes, frame, true);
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
        const std::size_t n = std::min(into.size(), input.bytes.size() - read_);
        std::copy_n(input.bytes.begin() + static_cast<std::ptrdiff_t>(read_), n, into.begin());
        read_ += n;
        (steps.back().writes > 0 ? steps.back().replyTo : steps.back().lookTo) = read_;
        return n;
    }

    void WaitForInput(platform::Tick deadline) override
    {
        for (;;) {
            if (!open_) return;
            Arrive();
            if (read_ < input.bytes.size()) return;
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

    Input input;
    std::vector<StepRecord> steps;  // one for each StartStep, in order

private:
    // Bytes on their way, and where the line's copies of step `step`'s frame begin in them.
    struct Pending {
        int step = 0;
        std::vector<std::uint8_t> bytes;
        std::vector<std::size_t> copies;

        // `piece`'s bytes, then as many of the frame's first bytes as it asks for: a copy where
        // that is all of the frame and `copyMayEnd`, else bytes like the rest.
        void Add(const LineBytes& piece, std::span<const std::uint8_t> frame, bool copyMayEnd)
        {
            bytes.insert(bytes.end(), piece.bytes.begin(), piece.bytes.end());
            if (copyMayEnd && piece.frameBytes >= frame.size()) {
                AddCopy(frame);
                return;
            }
            const auto start = frame.first(std::min(piece.frameBytes, frame.size() - 1));
            bytes.insert(bytes.end(), start.begin(), start.end());
        }
        void AddCopy(std::span<const std::uint8_t> frame)
        {
            copies.push_back(bytes.size());
            bytes.insert(bytes.end(), frame.begin(), frame.end());
        }
    };

    void Put(const Pending& piece, std::uint64_t at)
    {
        if (piece.bytes.empty()) return;
        const std::size_t from = input.bytes.size();
        input.pieces.push_back({.first = from, .came = at});
        input.bytes.insert(input.bytes.end(), piece.bytes.begin(), piece.bytes.end());
        for (const std::size_t copy : piece.copies) input.copies.emplace_back(from + copy, piece.step);
    }

    // The bytes due by now reach the input, or are lost while the port is closed.
    void Arrive()
    {
        while (!pending_.empty() && pending_.begin()->first <= loop_.Now()) {
            if (open_) Put(pending_.begin()->second, pending_.begin()->first);
            pending_.erase(pending_.begin());
        }
    }

    platform::VirtualEventLoop& loop_;
    bool echoes_;
    bool open_ = false;
    StepScript script_;
    std::size_t read_ = 0;  // the input before this has been read or lost
    // Bytes on their way, by the virtual time they arrive; equal times keep their order.
    std::multimap<std::uint64_t, Pending> pending_;
};

}  // namespace qv::fuzz
