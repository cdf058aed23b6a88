#pragma once
// A model of the converter on the serial line: byte-addressed holding and input words, the
// four function codes with their refusals, behaviours that later work hooks onto register
// blocks, a reply delay and faults on demand. It sees whole request frames and returns whole
// replies; the ports (virtual_port.h, pty_server.h) put them on a wire with timing.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qv::sim {

enum class Space { Holding, Input };

// How the next reply goes wrong. Fields combine (a refusal cut to two bytes, a late corrupt
// reply); the helpers make the usual single faults.
struct Fault {
    bool silent = false;                        // no reply at all
    std::optional<std::uint8_t> refuseCode;     // an exception reply with this code instead
    std::optional<std::uint8_t> stationByte;    // reply byte 0
    bool corruptCrc = false;                    // the CRC's high byte inverted
    int keepBytes = 0;                          // > 0: only this many bytes are sent
    int dropBytes = 0;                          // the last bytes that are not sent
    std::uint32_t lateMs = 0;                   // added to the reply delay
    // A write (06h, 10h) is answered with this word echoed in place of the value or word count
    // and is not carried out, as by a converter that did not take it.
    std::optional<std::uint16_t> otherEcho;

    static Fault Silence() { Fault f; f.silent = true; return f; }
    static Fault Refuse(std::uint8_t code) { Fault f; f.refuseCode = code; return f; }
    static Fault WrongStation(std::uint8_t station) { Fault f; f.stationByte = station; return f; }
    static Fault CorruptCrc() { Fault f; f.corruptCrc = true; return f; }
    static Fault ShortReply(int missing = 1) { Fault f; f.dropBytes = missing; return f; }
    static Fault SingleByte() { Fault f; f.keepBytes = 1; return f; }
    static Fault Late(std::uint32_t ms) { Fault f; f.lateMs = ms; return f; }
    static Fault OtherEcho(std::uint16_t echo) { Fault f; f.otherEcho = echo; return f; }
};

struct Reply {
    std::vector<std::uint8_t> bytes;
    std::uint32_t delayMs = 0;  // from the end of the request to the first byte
};

// What answers the request frames on a line: one converter, or a bus of them (station_bus.h).
class Responder {
public:
    virtual ~Responder() = default;
    // Answers one received frame; no value when nothing answers.
    virtual std::optional<Reply> Respond(std::span<const std::uint8_t> frame, std::uint64_t nowMs) = 0;
};

class Converter final : public Responder {
public:
    // A refusal code, or none to go on. Read hooks run before the reply is built, so they can
    // bring the words up to date; write hooks run after the data was stored and may refuse,
    // which restores the old data.
    using ReadHook = std::function<std::optional<std::uint8_t>(Converter&, Space, std::uint16_t start, std::uint32_t byteCount)>;
    using WriteHook = std::function<std::optional<std::uint8_t>(Converter&, std::uint16_t start, std::span<const std::uint8_t> data)>;

    explicit Converter(std::uint8_t station = 1);

    std::uint8_t Station() const { return station_; }
    void SetStation(std::uint8_t station) { station_ = station; }
    std::uint32_t ReplyDelayMs() const { return replyDelayMs_; }
    void SetReplyDelayMs(std::uint32_t ms) { replyDelayMs_ = ms; }

    // Addresses that exist; a request touching any other address is refused with 02h.
    void Map(Space space, std::uint16_t start, std::uint32_t byteCount);
    bool IsMapped(Space space, std::uint32_t start, std::uint32_t byteCount) const;

    void SetBytes(Space space, std::uint16_t address, std::span<const std::uint8_t> bytes);
    std::vector<std::uint8_t> Bytes(Space space, std::uint16_t address, std::size_t count) const;
    void SetWord(Space space, std::uint16_t address, std::uint16_t value);
    std::uint16_t Word(Space space, std::uint16_t address) const;

    void OnRead(Space space, std::uint16_t start, std::uint32_t byteCount, ReadHook hook);
    void OnWrite(std::uint16_t start, std::uint32_t byteCount, WriteHook hook);
    // Called by a write hook: the reply to the write being served echoes `value` instead of the
    // value (06h) or the word count (10h) written, as a converter that did not take it answers.
    void EchoInstead(std::uint16_t value) { echo_ = value; }
    // Called by a write hook: the converter restarts, as after its memory was initialised. It
    // does not answer the request being served nor any frame for the next `ms` milliseconds.
    void Restart(std::uint32_t ms) { restartUntil_ = nowMs_ + ms; }

    // The next `times` replies go wrong this way (queued after faults already waiting).
    void FailNext(const Fault& fault, int times = 1);
    // Every reply goes wrong this way once the queued faults are used up.
    void FailAlways(const Fault& fault);
    void ClearFaults();

    // Answers one received frame, which is logged; no value when the converter stays silent
    // (a frame with a bad CRC, for another station, or a silence fault).
    std::optional<Reply> Respond(std::span<const std::uint8_t> frame, std::uint64_t nowMs) override;
    // When the request being answered was complete, for time-dependent behaviours.
    std::uint64_t NowMs() const { return nowMs_; }

    // Every frame received, in order, as received; none while the converter keeps none (a
    // simulator that serves for days).
    const std::vector<std::vector<std::uint8_t>>& Requests() const { return requests_; }
    void ClearRequests() { requests_.clear(); }
    void KeepRequests(bool keep) { keepRequests_ = keep; }

private:
    struct Hooked {
        Space space;
        std::uint32_t start, end;  // [start, end)
        ReadHook read;
        WriteHook write;
    };

    std::optional<std::uint8_t> Serve(std::span<const std::uint8_t> frame, std::vector<std::uint8_t>& reply);
    std::optional<std::uint8_t> ServeRead(Space space, std::span<const std::uint8_t> frame, std::vector<std::uint8_t>& reply);
    std::optional<std::uint8_t> ServeWrite(std::uint16_t address, std::span<const std::uint8_t> data);
    std::vector<std::uint8_t>& Memory(Space space) { return space == Space::Holding ? holding_ : input_; }
    const std::vector<std::uint8_t>& Memory(Space space) const { return space == Space::Holding ? holding_ : input_; }
    std::optional<Fault> TakeFault();

    std::uint8_t station_;
    std::uint32_t replyDelayMs_ = 5;
    std::vector<std::uint8_t> holding_, input_;
    std::vector<bool> holdingMapped_, inputMapped_;
    std::vector<Hooked> hooks_;
    std::deque<Fault> nextFaults_;
    std::optional<Fault> alwaysFault_;
    std::uint64_t nowMs_ = 0;
    std::optional<std::uint16_t> echo_;
    bool keepRequests_ = true;
    std::optional<std::uint64_t> restartUntil_;  // no answer before then
    std::vector<std::vector<std::uint8_t>> requests_;
};

// "01 03 01 50" for logs and test messages.
std::string HexBytes(std::span<const std::uint8_t> bytes);

}  // namespace qv::sim
