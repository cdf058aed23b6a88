/*
 * Reads what comes back on the line. ErrorFrameScan follows a byte stream across successive Take
 * calls for the first error frame. EchoWatch finds whole copies of the sent frame in a growing
 * reply, using a prefix fallback table, and hands the bytes between copies to an ErrorFrameScan.
 * Follow expects the same reply, only longer, on each call, because looked_ and answerAt_ are
 * offsets into it.
 */
#include "firmware/maint_reply.h"

#include <algorithm>

#include "firmware/maint_frame.h"

namespace qv {
namespace {

constexpr std::uint8_t kErrorTextEnd = 0x0C;

}  // namespace

std::string MaintText(std::span<const std::uint8_t> bytes)
{
    std::string text;
    for (const std::uint8_t b : bytes) {
        if (b == 0) break;
        if (b < 0x80) {
            text += static_cast<char>(b);
        } else {  // ISO 8859-1 in UTF-8
            // A byte of 80h or above becomes two bytes: E9h gives C3h A9h.
            text += static_cast<char>(0xC0 | b >> 6);
            text += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return text;
}

std::optional<std::string> ErrorReplyText(std::span<const std::uint8_t> reply)
{
    if (reply.size() < 2 || reply[1] != kMaintErrorLetter) return std::nullopt;
    // The window runs from index 2 to min(size, 50). The size check above guarantees at least 2
    // bytes, so a 2-byte reply gives an empty window rather than a wrapped length.
    const auto text = reply.subspan(kErrorTextFirst, std::min(reply.size(), kErrorTextLast + 1) - kErrorTextFirst);
    const auto end = std::find(text.begin(), text.end(), kErrorTextEnd);
    return MaintText(text.first(static_cast<std::size_t>(end - text.begin())));
}

void ErrorFrameScan::Take(std::span<const std::uint8_t> bytes, bool mayBegin)
{
    std::size_t at = 0;
    while (at < bytes.size() && found_ != Found::Whole) {
        const auto rest = bytes.subspan(at);
        if (found_ == Found::Underway) {
            const auto lf = std::find(rest.begin(), rest.end(), kMaintFrameEnd);
            // The count includes the LF when one is found. Otherwise the whole rest is kept, and
            // the state stays Underway for the next Take.
            const auto length = static_cast<std::size_t>(lf - rest.begin()) + (lf == rest.end() ? 0 : 1);
            Keep(rest.first(length));
            at += length;
            if (lf != rest.end()) found_ = Found::Whole;
            continue;
        }
        if (found_ == Found::Start) {
            // This decision may fall to the first byte of a later Take, even when mayBegin is
            // false.
            if (rest.front() == kMaintErrorLetter) {
                Keep(rest.first(1));
                found_ = Found::Underway;
                ++at;
                continue;
            }
            // The start byte was noise.
            found_ = Found::Nothing;
            // at is not advanced here, so the byte after the noise can itself be found below as a
            // new start byte.
            frameLength_ = 0;
        }
        if (!mayBegin) break;
        const auto start = std::find(rest.begin(), rest.end(), kMaintStart);
        at += static_cast<std::size_t>(start - rest.begin());
        if (start == rest.end()) break;
        // The offset counts the bytes of all earlier Takes plus the position within this one.
        Begin(taken_ + at);
        ++at;
    }
    // Bytes after a whole frame are not examined, but they are still counted.
    taken_ += bytes.size();
}

std::span<const std::uint8_t> ErrorFrameScan::Kept() const
{
    // At most 50 bytes are kept, while frameLength_ goes on counting beyond them.
    return std::span(kept_).first(std::min(frameLength_, kept_.size()));
}

void ErrorFrameScan::Begin(std::uint64_t at)
{
    found_ = Found::Start;
    frameAt_ = at;
    frameLength_ = 0;
    Keep(std::span(&kMaintStart, 1));
}

void ErrorFrameScan::Keep(std::span<const std::uint8_t> bytes)
{
    if (frameLength_ < kept_.size()) {
        const std::size_t room = kept_.size() - frameLength_;
        // Only what fits is copied. With frameLength_ at 48 and 5 new bytes, 2 are copied and the
        // length becomes 53.
        std::copy_n(bytes.begin(), std::min(room, bytes.size()), kept_.begin() + static_cast<std::ptrdiff_t>(frameLength_));
    }
    frameLength_ += bytes.size();
}

EchoWatch::EchoWatch(std::span<const std::uint8_t> sent, EchoCopies copies)
    : sent_(sent), mode_(copies), fallback_(sent.size(), 0)
{
    // fallback_[at] is the length of the longest proper start of sent_ that ends at position at.
    // For "ABAB" the table is 0, 0, 1, 2.
    std::uint32_t length = 0;
    for (std::size_t at = 1; at < sent_.size(); ++at) {
        while (length > 0 && sent_[at] != sent_[length]) length = fallback_[length - 1];
        if (sent_[at] == sent_[length]) ++length;
        fallback_[at] = length;
    }
}

bool EchoWatch::Searching() const
{
    // With an empty frame nothing is searched, so AnswerAt stays 0.
    if (sent_.empty()) return false;
    return mode_ == EchoCopies::Every || (mode_ == EchoCopies::First && !Echoed());
}

void EchoWatch::Follow(std::span<const std::uint8_t> reply, ErrorFrameScan& noise)
{
    if (!Searching()) return;
    for (; looked_ < reply.size(); ++looked_) {
        const std::uint8_t byte = reply[looked_];
        while (matched_ > 0 && byte != sent_[matched_]) matched_ = fallback_[matched_ - 1];
        if (byte == sent_[matched_]) ++matched_;
        // This is where the candidate copy begins.
        const std::size_t copyAt = looked_ + 1 - matched_;
        // A copy begins where a read would still be reading, or not at all.
        if (copyAt >= answerAt_ + kMaxMaintReply) matched_ = 0;
        if (matched_ < sent_.size()) continue;
        // The bytes from the previous answer start up to this copy are scanned for errors, and any
        // may begin a frame.
        noise.Take(reply.subspan(answerAt_, copyAt - answerAt_));
        answerAt_ = looked_ + 1;
        // Restarting the match from zero keeps copies from overlapping.
        matched_ = 0;
        if (!Searching()) {
            // The return skips the loop's increment, so looked_ is advanced here to pass the
            // matched byte.
            ++looked_;
            return;
        }
    }
}

}  // namespace qv
