/*
 * Models one converter as two byte-addressed memories of 64 KiB, each with a map of the addresses
 * that exist. Respond logs the frame and drops it on a bad CRC, another station or a restart
 * window. It then takes one fault, lets Serve build the body or a refusal code, and applies the
 * fault's changes to the finished frame. ServeRead and ServeWrite check the map, then run the
 * hooks that overlap the range. Write hooks see the new data already stored and can refuse,
 * restart the converter or set the echo.
 */
#include "converter.h"

#include <algorithm>

#include "link/comm_proc.h"

namespace qv::sim {
namespace {

// Addresses are byte offsets. A uint16 address reaches every byte, but address plus count can go
// past the end.
constexpr std::size_t kSpace = 0x10000;
// Modbus exception codes. The count refusal shares 03h with kValueRefused.
constexpr std::uint8_t kIllegalFunction = 0x01;
constexpr std::uint8_t kIllegalAddress = 0x02;
constexpr std::uint8_t kIllegalCount = 0x03;

std::uint16_t Be16(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] << 8 | b[at + 1]);
}

void AppendCrc(std::vector<std::uint8_t>& frame)
{
    // Low byte first, as Modbus RTU sends its CRC; Respond checks incoming frames in the same
    // order.
    const Crc16 crc = CalcCRC16(frame, frame.size());
    frame.push_back(crc.low);
    frame.push_back(crc.high);
}

// A write request long enough to echo: function code 06h or 10h and the four bytes after it.
bool IsWrite(std::span<const std::uint8_t> frame)
{
    // Eight bytes hold the station, the function code, four bytes of address and value or count,
    // and the CRC. This check only guards the otherEcho fault.
    return frame.size() >= 8 && (frame[1] == 0x06 || frame[1] == 0x10);
}

// The reply's echo of a write: its address, and its value or word count or `otherEcho` in their
// place.
void EchoWrite(std::span<const std::uint8_t> frame, std::vector<std::uint8_t>& reply,
               std::optional<std::uint16_t> otherEcho)
{
    // Reply bytes 4 and 5 are the value or word count. With echo 0009h, a request of 01 06 00 10
    // 00 05 is answered 01 06 00 10 00 09.
    reply.insert(reply.end(), frame.begin() + 2, frame.begin() + 6);
    if (otherEcho) {
        reply[4] = static_cast<std::uint8_t>(*otherEcho >> 8);
        reply[5] = static_cast<std::uint8_t>(*otherEcho & 0xFF);
    }
}

bool Overlaps(std::uint32_t aStart, std::uint32_t aEnd, std::uint32_t bStart, std::uint32_t bEnd)
{
    // Both ranges are half-open, so [0,2) and [2,4) do not overlap.
    return aStart < bEnd && bStart < aEnd;
}

}  // namespace

// Both memories start zeroed and nothing is mapped, so every request is refused with 02h until Map
// is called.
Converter::Converter(std::uint8_t station)
    : station_(station), holding_(kSpace), input_(kSpace), holdingMapped_(kSpace), inputMapped_(kSpace)
{
}

void Converter::Map(Space space, std::uint16_t start, std::uint32_t byteCount)
{
    auto& mapped = space == Space::Holding ? holdingMapped_ : inputMapped_;
    // The sum is done in size_t so a range running past 0xFFFF stops at the end instead of
    // wrapping.
    const auto end = std::min<std::size_t>(kSpace, std::size_t{start} + byteCount);
    std::fill(mapped.begin() + start, mapped.begin() + static_cast<std::ptrdiff_t>(end), true);
}

bool Converter::IsMapped(Space space, std::uint32_t start, std::uint32_t byteCount) const
{
    const auto& mapped = space == Space::Holding ? holdingMapped_ : inputMapped_;
    // A range past the end is never mapped, and a zero count always counts as mapped.
    if (std::size_t{start} + byteCount > kSpace) return false;
    return std::all_of(mapped.begin() + start, mapped.begin() + start + byteCount, [](bool m) { return m; });
}

void Converter::SetBytes(Space space, std::uint16_t address, std::span<const std::uint8_t> bytes)
{
    auto& memory = Memory(space);
    // Bytes past the end of the space are dropped without notice.
    for (std::size_t i = 0; i < bytes.size() && address + i < kSpace; ++i) memory[address + i] = bytes[i];
}

std::vector<std::uint8_t> Converter::Bytes(Space space, std::uint16_t address, std::size_t count) const
{
    const auto& memory = Memory(space);
    // Near the end of the space, fewer than count bytes come back.
    const auto end = std::min(kSpace, address + count);
    return {memory.begin() + address, memory.begin() + static_cast<std::ptrdiff_t>(end)};
}

void Converter::SetWord(Space space, std::uint16_t address, std::uint16_t value)
{
    const std::uint8_t bytes[] = {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
    SetBytes(space, address, bytes);
}

std::uint16_t Converter::Word(Space space, std::uint16_t address) const
{
    const auto b = Bytes(space, address, 2);
    // At address 0xFFFF only one byte exists, so the word reads as 0.
    return b.size() == 2 ? static_cast<std::uint16_t>(b[0] << 8 | b[1]) : 0;
}

void Converter::OnRead(Space space, std::uint16_t start, std::uint32_t byteCount, ReadHook hook)
{
    // Hooks run in the order they were registered. The end is kept as uint32 so a range ending at
    // 0x10000 fits.
    hooks_.push_back({space, start, start + byteCount, std::move(hook), nullptr});
}

void Converter::OnWrite(std::uint16_t start, std::uint32_t byteCount, WriteHook hook)
{
    hooks_.push_back({Space::Holding, start, start + byteCount, nullptr, std::move(hook)});
}

void Converter::FailNext(const Fault& fault, int times)
{
    // A count of zero or below queues nothing.
    for (int i = 0; i < times; ++i) nextFaults_.push_back(fault);
}

void Converter::FailAlways(const Fault& fault) { alwaysFault_ = fault; }

void Converter::ClearFaults()
{
    nextFaults_.clear();
    alwaysFault_.reset();
}

std::optional<Fault> Converter::TakeFault()
{
    if (!nextFaults_.empty()) {
        const Fault f = nextFaults_.front();
        nextFaults_.pop_front();
        return f;
    }
    // Each call uses up one queued fault. Once the queue is empty it gives the always fault, if
    // any, on every call.
    return alwaysFault_;
}

std::optional<Reply> Converter::Respond(std::span<const std::uint8_t> frame, std::uint64_t nowMs)
{
    // The frame is logged before any check, so frames with a bad CRC and frames for other stations
    // appear in Requests too.
    if (keepRequests_) requests_.emplace_back(frame.begin(), frame.end());
    nowMs_ = nowMs;
    if (frame.size() < 4) return std::nullopt;
    const Crc16 crc = CalcCRC16(frame, frame.size() - 2);
    if (frame[frame.size() - 2] != crc.low || frame[frame.size() - 1] != crc.high) return std::nullopt;
    // Frames for station 0 are answered as well as frames for this station.
    if (frame[0] != 0 && frame[0] != station_) return std::nullopt;
    // No fault is taken while the converter restarts, so queued faults wait for the first frame it
    // answers.
    if (restartUntil_ && nowMs < *restartUntil_) return std::nullopt;

    const std::optional<Fault> fault = TakeFault();
    if (fault && fault->silent) return std::nullopt;

    std::vector<std::uint8_t> bytes{station_, frame[1]};
    std::optional<std::uint8_t> refusal;
    // A refusal fault skips Serve, so memory is not touched and no hook runs.
    if (fault && fault->refuseCode) {
        refusal = fault->refuseCode;
    } else if (fault && fault->otherEcho && IsWrite(frame)) {
        EchoWrite(frame, bytes, fault->otherEcho);
    } else {
        refusal = Serve(frame, bytes);
    }
    // A hook calling Restart(0) sets restartUntil_ equal to nowMs_, which is not earlier, so the
    // reply still goes out.
    if (restartUntil_ && nowMs < *restartUntil_) return std::nullopt;  // the request made it restart
    // A refusal replaces the whole body: a read refused with 02h becomes 01 83 02 before the CRC.
    if (refusal) bytes = {station_, static_cast<std::uint8_t>(frame[1] | 0x80), *refusal};
    // The station byte is swapped before the CRC is appended, so the reply's CRC still matches its
    // bytes.
    if (fault && fault->stationByte) bytes[0] = *fault->stationByte;
    AppendCrc(bytes);

    Reply reply{std::move(bytes), replyDelayMs_};
    if (fault) {
        // AppendCrc put the CRC's high byte last, so this inverts that byte.
        if (fault->corruptCrc) reply.bytes.back() ^= 0xFF;
        // Bytes are cut to keepBytes first, and dropBytes is then taken from what is left: from 8
        // bytes, keeping 5 and dropping 2 leaves 3. The drop is limited to the size, so a reply
        // can end up empty.
        if (fault->keepBytes > 0 && static_cast<std::size_t>(fault->keepBytes) < reply.bytes.size())
            reply.bytes.resize(static_cast<std::size_t>(fault->keepBytes));
        const auto drop = std::min(reply.bytes.size(), static_cast<std::size_t>(std::max(0, fault->dropBytes)));
        reply.bytes.resize(reply.bytes.size() - drop);
        reply.delayMs += fault->lateMs;
    }
    return reply;
}

// Builds the body of the reply after station and function code; a refusal code otherwise.
std::optional<std::uint8_t> Converter::Serve(std::span<const std::uint8_t> frame, std::vector<std::uint8_t>& reply)
{
    const std::size_t size = frame.size();
    switch (frame[1]) {
    case 0x03:
    case 0x04:
        // Read requests and single writes are always 8 bytes, CRC included.
        if (size != 8) return kIllegalCount;
        return ServeRead(frame[1] == 0x03 ? Space::Holding : Space::Input, frame, reply);
    case 0x06: {
        if (size != 8) return kIllegalCount;
        // The echo is cleared before every write so that an EchoInstead from an earlier write does
        // not carry over.
        echo_.reset();
        if (auto refusal = ServeWrite(Be16(frame, 2), frame.subspan(4, 2))) return refusal;
        EchoWrite(frame, reply, echo_);
        return std::nullopt;
    }
    case 0x10: {
        if (size < 9) return kIllegalCount;
        const std::uint16_t count = Be16(frame, 4);
        // The 9 fixed bytes are station, function, address, count, byte count and CRC. For 2
        // words, frame[6] must be 4 and the frame 13 bytes long.
        if (count < 1 || count > 123 || frame[6] != 2 * count || size != 9u + frame[6]) return kIllegalCount;
        echo_.reset();
        if (auto refusal = ServeWrite(Be16(frame, 2), frame.subspan(7, frame[6]))) return refusal;
        EchoWrite(frame, reply, echo_);
        return std::nullopt;
    }
    default:
        return kIllegalFunction;
    }
}

std::optional<std::uint8_t> Converter::ServeRead(Space space, std::span<const std::uint8_t> frame,
                                                 std::vector<std::uint8_t>& reply)
{
    const std::uint16_t start = Be16(frame, 2);
    const std::uint16_t count = Be16(frame, 4);
    // The start address is used as a byte offset, and each word takes two bytes from there.
    if (count < 1 || count > 125) return kIllegalCount;
    const std::uint32_t byteCount = 2u * count;
    if (!IsMapped(space, start, byteCount)) return kIllegalAddress;
    for (std::size_t i = 0; i < hooks_.size(); ++i) {
        const Hooked h = hooks_[i];  // a hook may add hooks
        // Only read hooks on the same space that overlap the request run. The first refusal ends
        // the read, and changes made by earlier hooks stay.
        if (h.read && h.space == space && Overlaps(start, start + byteCount, h.start, h.end))
            if (auto refusal = h.read(*this, space, start, byteCount)) return refusal;
    }
    // At most 125 words are read, so the byte count of 250 fits in one byte.
    reply.push_back(static_cast<std::uint8_t>(byteCount));
    const auto& memory = Memory(space);
    reply.insert(reply.end(), memory.begin() + start, memory.begin() + start + byteCount);
    return std::nullopt;
}

std::optional<std::uint8_t> Converter::ServeWrite(std::uint16_t address, std::span<const std::uint8_t> data)
{
    // Writes reach only holding memory. The whole range must be mapped before anything is stored.
    if (!IsMapped(Space::Holding, address, static_cast<std::uint32_t>(data.size()))) return kIllegalAddress;
    const auto old = Bytes(Space::Holding, address, data.size());
    SetBytes(Space::Holding, address, data);
    const std::uint32_t end = address + static_cast<std::uint32_t>(data.size());
    for (std::size_t i = 0; i < hooks_.size(); ++i) {
        const Hooked h = hooks_[i];  // a hook may add hooks
        if (!h.write || !Overlaps(address, end, h.start, h.end)) continue;
        // A refusal restores only the written range. Echo or restart requests made by hooks that
        // ran before it stay in force.
        if (auto refusal = h.write(*this, address, data)) {
            SetBytes(Space::Holding, address, old);
            return refusal;
        }
    }
    return std::nullopt;
}

std::string HexBytes(std::span<const std::uint8_t> bytes)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::uint8_t b : bytes) {
        // Byte pairs are written in upper case and separated by single spaces; empty input gives
        // an empty string.
        if (!out.empty()) out += ' ';
        out += kHex[b >> 4];
        out += kHex[b & 0x0F];
    }
    return out;
}

}  // namespace qv::sim
