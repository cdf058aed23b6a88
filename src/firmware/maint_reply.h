#pragma once
// What the tool reads of the bytes that come back on the firmware line: the converter's error
// frames and text, and the echo of the frame sent on a line that echoes. Both are followed as the
// bytes come, each byte looked at once, so that neither a long reply nor a line that never falls
// quiet costs more than the bytes themselves.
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

// On a line that echoes, the frame sent comes back whole ahead of the converter's answer, at
// the start of what is read or behind at most this many bytes of noise (a transmitter switching
// on). Those bytes are the converter's too, as far as its errors go, but no part of its answer.
inline constexpr std::size_t kMaxEchoNoise = 16;

// Follows a reply as it comes for the echo of the frame sent: the first place, within the
// noise allowed, where the whole frame comes back exactly. Each byte is compared once for each
// place the echo may still begin.
class EchoWatch {
public:
    explicit EchoWatch(std::span<const std::uint8_t> sent) : sent_(sent) {}

    // Looks at the bytes of `reply` (the same reply, longer) not looked at yet.
    void Follow(std::span<const std::uint8_t> reply);

    // The echo has come whole.
    bool Whole() const { return !places_.empty() && places_.front().matched == sent_.size(); }
    // Known to have come whole, or known not to come.
    bool Decided() const { return decided_; }
    // Where the echo begins; the bytes before it are noise. 0 while none may come.
    std::size_t At() const { return places_.empty() ? 0 : places_.front().at; }
    // Where the converter's answer begins, after the echo. 0 while none may come.
    std::size_t AnswerAt() const { return places_.empty() ? 0 : places_.front().at + sent_.size(); }
    // The bytes of the echo come so far.
    std::size_t Matched() const { return places_.empty() ? 0 : places_.front().matched; }

private:
    struct Place {
        std::size_t at;
        std::size_t matched;
    };

    std::span<const std::uint8_t> sent_;
    std::vector<Place> places_;  // where the echo may still begin, earliest first
    std::size_t looked_ = 0;
    bool decided_ = false;
};

}  // namespace qv
