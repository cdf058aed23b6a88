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
// The converter refuses a frame with an error frame: 02h, the letter "E", its text, through an
// LF. How it acknowledges one is its own affair, and never holds 02h "E". So in what the
// converter sends an error frame counts wherever it begins, except inside an upload's image,
// which may hold any bytes. On a line that echoes, the frame sent comes back ahead of the reply,
// and the converter's bytes start after it.

#include <array>
#include <cstdint>
#include <optional>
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

// Where an error frame may begin in what the converter sent: past an upload's image of
// `imageLength` bytes at their start, when they hold all of it (a reply cut short is no image),
// else anywhere. The reply and the look before a frame both search from here.
std::size_t ErrorSearchStart(std::span<const std::uint8_t> bytes, std::size_t imageLength = 0);

// The first error frame in `bytes`, from its start byte through its LF (or the end of `bytes`).
std::optional<std::span<const std::uint8_t>> FindErrorFrame(std::span<const std::uint8_t> bytes,
                                                            std::size_t imageLength = 0);

// What the converter may be in the middle of at the end of `bytes`: an error frame that lacks
// its LF, or a last byte that is a start byte and may begin one. Empty when neither.
std::span<const std::uint8_t> UnfinishedErrorFrame(std::span<const std::uint8_t> bytes, std::size_t imageLength = 0);

// `reply` after the frame `sent` when it begins with exactly those bytes (the line echoed it),
// else `reply` itself.
std::span<const std::uint8_t> AfterEcho(std::span<const std::uint8_t> reply, std::span<const std::uint8_t> sent);

}  // namespace qv
