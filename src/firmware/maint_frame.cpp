/*
 * Builds the byte frames of the firmware transfer. Each public builder lays out its payload and
 * passes it to Frame, which wraps it in the start byte, the letter, the two-digit exclusive-or
 * checksum and the trailer; MaintChecksum computes that sum.
 */
#include "firmware/maint_frame.h"

namespace qv {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Builds one frame: start byte, letter, payload, checksum digits and trailer.
MaintFrame Frame(std::uint8_t letter, std::span<const std::uint8_t> payload)
{
    MaintFrame frame;
    // The payload plus the fixed 8 bytes. For the header's 14-byte payload this gives 22, which is
    // kMaintHeaderLength.
    frame.reserve(payload.size() + kMaintFrameOverhead);
    frame.push_back(kMaintStart);
    frame.push_back(letter);
    frame.insert(frame.end(), payload.begin(), payload.end());
    // The sum skips the start byte and covers the letter and payload. For a read request it is
    // just 'B' (42h), which gives the digits "42".
    const std::uint8_t sum = MaintChecksum(std::span(frame).subspan(1));
    // The high nibble comes first. Both indexes are 0 to 15, so they stay inside kHexDigits.
    frame.push_back(static_cast<std::uint8_t>(kHexDigits[sum >> 4]));
    frame.push_back(static_cast<std::uint8_t>(kHexDigits[sum & 0x0F]));
    frame.insert(frame.end(), kMaintTrailer.begin(), kMaintTrailer.end());
    return frame;
}

void PutBigEndian(std::uint8_t* at, std::uint32_t value)
{
    // The most significant byte goes first: i = 0 shifts by 24.
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

}  // namespace

std::uint8_t MaintChecksum(std::span<const std::uint8_t> bytes)
{
    std::uint8_t sum = 0;
    for (const std::uint8_t b : bytes) sum ^= b;
    return sum;
}

MaintFrame BuildHeaderFrame(std::uint8_t moduleId, std::uint8_t area, std::int32_t dataLength, std::uint32_t address)
{
    // Bytes 0 and 1 are the id and area, 2-5 the length, 6-9 the address, and 10-13 are filled
    // with spaces below.
    std::array<std::uint8_t, 14> payload{moduleId, area};
    // A negative length converts modulo 2^32, so -1 is sent as FF FF FF FF.
    PutBigEndian(&payload[2], static_cast<std::uint32_t>(dataLength));
    PutBigEndian(&payload[6], address);
    for (std::size_t i = 10; i < payload.size(); ++i) payload[i] = 0x20;
    return Frame(kMaintHeaderLetter, payload);
}

MaintFrame BuildDataFrame(std::span<const std::uint8_t> image) { return Frame(kMaintDataLetter, image); }

// An empty payload gives the 8-byte frame of start, 'B', "42" and the trailer.
MaintFrame BuildReadRequest() { return Frame(kMaintDataLetter, {}); }

MaintFrame BuildEndFrame(std::uint8_t moduleId)
{
    const std::uint8_t payload[] = {moduleId};
    return Frame(kMaintEndLetter, payload);
}

}  // namespace qv
