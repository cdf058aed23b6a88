#pragma once
// Request and reply frames of the register protocol and the transaction modes.
//
// A frame is station, function code, big-endian fields, CRC-16 low byte first. Addresses in
// frames are the converter's byte addresses: a word occupies two addresses and counts are in
// words, so in the reply to a read of n words from S the byte at address A is reply byte
// 3 + (A - S).

#include <array>
#include <cstdint>

namespace qv {

// Frames never exceed 256 bytes; the longest reply the tool asks for is 133 (64 words).
inline constexpr std::size_t kFrameCapacity = 256;

using RequestFrame = std::array<std::uint8_t, kFrameCapacity>;
using ReplyFrame = std::array<std::uint8_t, kFrameCapacity>;

inline constexpr std::uint8_t kReadHolding = 0x03;
inline constexpr std::uint8_t kReadInput = 0x04;
inline constexpr std::uint8_t kWriteWord = 0x06;
inline constexpr std::uint8_t kWriteWords = 0x10;

// Waits and tries of one transaction (see CommSendRecv). Any other value behaves as
// CommModeNormal.
enum CommMode : std::int16_t {
    CommModeNormal = 0,       // page reads and writes
    CommModeOnce = 1,         // one try whatever gRetryNo says: the store command
    CommModeBlock = 2,        // 64-word block reads, with a long first wait at 9600 baud
    CommModePvPoll = 3,       // station poll of the process-value page
    CommModeStationRead = 4,  // unit reads of one station
};

}  // namespace qv
