#pragma once
// What the tool reads of the bytes that come back on the firmware line: the converter's error
// frames and text, and the copies of the frame sent that a line hands back. The work is bounded
// in total, at about two comparisons a byte, so that neither a long reply nor a line that never
// falls quiet costs more than the bytes themselves.
//
// The converter refuses a frame with an error frame: 02h, the letter "E", its text, through an
// LF. How it acknowledges one is its own affair, and never holds 02h "E". So in what the
// converter sends an error frame counts wherever it begins, except inside an upload's image,
// which may hold any bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qv {

// An error reply's text is its bytes 2 to 49, up to the first 0Ch.
inline constexpr std::size_t kErrorTextFirst = 2;
inline constexpr std::size_t kErrorTextLast = 49;

// Bytes from the converter as text: one character per byte, up to the first NUL.
std::string MaintText(std::span<const std::uint8_t> bytes);

// The converter's message in an error reply (byte 1 "E"); none for any other reply.
std::optional<std::string> ErrorReplyText(std::span<const std::uint8_t> reply);

// Follows the converter's bytes, in the order it sent them, for its first error frame. A start
// byte is undecided until the byte after it: "E" begins an error frame; anything else shows the
// start byte was noise, and it is dropped. Of an error frame only its first bytes are kept,
// enough for its text; the rest are counted. Nothing after a whole error frame is looked at.
class ErrorFrameScan {
public:
    enum class Found {
        Nothing,   // no error frame, nor a start byte that may begin one
        Start,     // the last byte taken is a start byte: the next one decides
        Underway,  // an error frame without its LF yet
        Whole,     // an error frame through its LF
    };

    // Takes `bytes`. `mayBegin` false: none of them begins an error frame (an upload's image),
    // though a start byte before them still takes the letter "E" from the first.
    void Take(std::span<const std::uint8_t> bytes, bool mayBegin = true);

    Found Result() const { return found_; }
    bool HasErrorFrame() const { return found_ == Found::Underway || found_ == Found::Whole; }
    // The error frame's first bytes, or the undecided start byte.
    std::span<const std::uint8_t> Kept() const;
    // The bytes of the error frame so far, or 1 for an undecided start byte.
    std::size_t FrameLength() const { return frameLength_; }
    // How many bytes came before the error frame's (or the undecided) start byte.
    std::uint64_t FrameAt() const { return frameAt_; }
    // How many bytes have been taken in all.
    std::uint64_t Taken() const { return taken_; }
    void Clear() { *this = ErrorFrameScan{}; }

private:
    void Begin(std::uint64_t at);
    void Keep(std::span<const std::uint8_t> bytes);

    Found found_ = Found::Nothing;
    std::array<std::uint8_t, kErrorTextLast + 1> kept_{};  // through the last byte of its text
    std::size_t frameLength_ = 0;
    std::uint64_t frameAt_ = 0;
    std::uint64_t taken_ = 0;
};

// The most one read takes of the converter's bytes: after the last copy of the frame sent that
// the line handed back, or in all without one.
inline constexpr std::size_t kMaxMaintReply = 0x70000;

// Which copies of the frame sent a reply's answer follows. On a line that echoes, the frame comes
// back whole ahead of the converter's answer, at the start of what is read or behind noise: a
// transmitter switching on, or an adapter handing over what its receive buffer held. A second
// echoing device, or an adapter handing over a copy it held, hands it back again, back to back or
// with noise between. The noise is the converter's too, as far as its errors go, but no part of
// its answer; the copies are neither.
enum class EchoCopies {
    None,   // a line that does not echo: the reply is the answer as it came
    First,  // the first copy is the echo; the answer follows it, whatever it holds
    Every,  // every copy is the line's; the answer follows the last
};

// Follows a reply as it comes for the copies of the frame sent. A copy counts where it comes back
// whole and exactly, beginning among the kMaxMaintReply bytes after the last copy (or after the
// reply's start): where a read that found no further copy would still be reading. The frame may
// be as long as the largest module, so the search never goes back over bytes it has passed: it
// keeps how much of the frame the latest bytes match, and where they stop matching, falls back to
// the longest start of the frame that they still end with. Copies never overlap.
class EchoWatch {
public:
    EchoWatch(std::span<const std::uint8_t> sent, EchoCopies copies);

    // Looks at the bytes of `reply` (the same reply, longer) not looked at yet. As each copy is
    // found, the bytes between it and the copy before (or the reply's start) go to `noise`.
    void Follow(std::span<const std::uint8_t> reply, ErrorFrameScan& noise);

    // A copy has come whole.
    bool Echoed() const { return answerAt_ > 0; }
    // How many bytes of the frame the reply's last bytes match, where they may yet be a copy.
    std::size_t Matched() const { return matched_; }
    // Where those bytes would end as a whole copy.
    std::size_t CopyEnd() const { return looked_ - matched_ + sent_.size(); }
    // Where the converter's answer begins: after the last copy; without one the whole reply is
    // the answer.
    std::size_t AnswerAt() const { return answerAt_; }

private:
    // Whether a further copy would count.
    bool Searching() const;

    std::span<const std::uint8_t> sent_;
    EchoCopies mode_;
    // For each length of the frame's start, the longest shorter start of the frame that it ends
    // with: where a match falls back to when the next byte differs.
    std::vector<std::uint32_t> fallback_;
    std::size_t matched_ = 0;
    std::size_t looked_ = 0;
    std::size_t answerAt_ = 0;
};

}  // namespace qv
