#pragma once
// The frames of the firmware transfer protocol. Every frame is the start byte 02h, a letter,
// a payload, the exclusive-or of the letter and the payload as two upper-case hexadecimal
// digits, and the trailer "Ed" CR LF:
//   header        02 "A" id area length(4) address(4) 20 20 20 20 sum "Ed" CR LF   22 bytes
//   data          02 "B" image (even length) sum "Ed" CR LF                        n + 8 bytes
//   read request  02 "B" "42" "Ed" CR LF                                           8 bytes
//   end           02 "C" id sum "Ed" CR LF                                         9 bytes
// Numbers are big-endian.
//
// What comes back on the line is read in maint_reply.h.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace qv {

using MaintFrame = std::vector<std::uint8_t>;

inline constexpr std::uint8_t kMaintStart = 0x02;
inline constexpr std::uint8_t kMaintHeaderLetter = 'A';
inline constexpr std::uint8_t kMaintDataLetter = 'B';
inline constexpr std::uint8_t kMaintEndLetter = 'C';
inline constexpr std::array<std::uint8_t, 4> kMaintTrailer = {0x45, 0x64, 0x0D, 0x0A};
inline constexpr std::uint8_t kMaintFrameEnd = 0x0A;  // LF, the last byte of every frame
inline constexpr std::uint8_t kMaintErrorLetter = 'E';
inline constexpr std::size_t kMaintHeaderLength = 22;
inline constexpr std::size_t kMaintEndLength = 9;
// Start, letter, checksum and trailer: what a frame adds to its payload.
inline constexpr std::size_t kMaintFrameOverhead = 8;

// The exclusive-or of `bytes`.
std::uint8_t MaintChecksum(std::span<const std::uint8_t> bytes);

MaintFrame BuildHeaderFrame(std::uint8_t moduleId, std::uint8_t area, std::int32_t dataLength, std::uint32_t address);
// `image` already padded to an even length.
MaintFrame BuildDataFrame(std::span<const std::uint8_t> image);
MaintFrame BuildReadRequest();
MaintFrame BuildEndFrame(std::uint8_t moduleId);

}  // namespace qv
