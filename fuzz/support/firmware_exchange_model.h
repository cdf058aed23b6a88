#pragma once
// How far a step's read of the firmware line should go, and which of its bytes are the
// converter's answer, worked out from the line's side: the bytes the scripted port put on the
// input, when each came and where the line's copies of the frame begin.
//
// The read takes the bytes as they came after the frame went out (those waiting then count as
// coming then) and ends after more than a second without one, at the port's read time, or at its
// byte bound: 0x70000 bytes after the last copy of the frame that counts, or in all without one;
// beyond that while a start of the frame that may yet be a copy comes back across the bound; and
// never past what the tool holds. A copy counts where it begins within the bytes a read takes after
// the copy before it (or from the start) and the step looks for it: every copy for the header, a
// data frame, the end frame and the version read; for an upload's read request the first where
// the line echoes (the image may hold the request anywhere after it), none where it does not.
// Where the bytes hold the whole frame elsewhere than at the line's copies (the converter sent it,
// or noise made it), it cannot be told from a copy and counts as one.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <vector>

#include "firmware/maint_reply.h"
#include "support/checks.h"
#include "support/scripted_firmware_port.h"

namespace qv::fuzz {

inline constexpr std::uint64_t kSilenceMs = 1000;
inline constexpr std::size_t kReadMost = 0x70000;
// The most a reply holds: noise as long as a read takes, a copy of the largest frame (the largest
// module and 8 bytes) and an answer as long as a read takes.
inline constexpr std::size_t kReplyCapacity = kReadMost + (0x70000 + 8) + kReadMost;

// One step's reply in the input, and what decides how far it goes.
struct ReplyScene {
    const Input& input;
    std::size_t from = 0;  // the reply's first byte
    std::span<const std::uint8_t> frame;
    EchoCopies copies = EchoCopies::Every;
    std::uint64_t writtenAt = 0;
    std::uint64_t readMs = 0;
    // Where a copy of the frame begins, from `from` on, in order: the line's, or wherever the
    // frame stands whole where that is not only at the line's copies.
    std::vector<std::size_t> copiesAt;
    bool ambiguous = false;  // the frame stands whole elsewhere than at the line's copies
};

// Where the frame stands whole in the input from `from` on, overlapping ones included.
QV_FUZZ_MODEL inline std::vector<std::size_t> WholeFramesAt(const Input& input, std::size_t from,
                                                            std::span<const std::uint8_t> frame)
{
    std::vector<std::size_t> at;
    const std::uint8_t* bytes = input.bytes.data();
    for (std::size_t i = from; i + frame.size() <= input.bytes.size(); ++i) {
        const void* start = std::memchr(bytes + i, frame[0], input.bytes.size() + 1 - frame.size() - i);
        if (start == nullptr) break;
        i = static_cast<std::size_t>(static_cast<const std::uint8_t*>(start) - bytes);
        if (std::memcmp(bytes + i, frame.data(), frame.size()) == 0) at.push_back(i - from);
    }
    return at;
}

inline ReplyScene SceneOf(const Input& input, const StepRecord& step, int id, EchoCopies copies, std::uint64_t readMs)
{
    ReplyScene scene{.input = input,
                     .from = step.replyFrom,
                     .frame = step.frame,
                     .copies = copies,
                     .writtenAt = step.writtenAt,
                     .readMs = readMs};
    for (const auto& [at, of] : input.copies)
        if (of == id && at >= step.replyFrom) scene.copiesAt.push_back(at - step.replyFrom);
    const auto whole = WholeFramesAt(input, step.replyFrom, step.frame);
    scene.ambiguous = whole != scene.copiesAt;
    if (scene.ambiguous) scene.copiesAt = whole;
    return scene;
}

struct ModelRead {
    std::size_t length = 0;
    std::size_t answerAt = 0;
    std::vector<std::size_t> counted;  // where the copies that count begin
    bool atByteBound = false;          // the read ends there, taking nothing more
};

// Whether the reply's bytes [p, end) are a start of the frame for some p from `first` up to
// `last` (exclusive).
QV_FUZZ_MODEL inline bool FrameStartRunsTo(const ReplyScene& s, std::size_t first, std::size_t last, std::size_t end)
{
    const std::size_t n = s.frame.size();
    for (std::size_t p = std::max(first, end + 1 > n ? end + 1 - n : 0); p < std::min(last, end); ++p)
        if (std::equal(s.frame.begin(), s.frame.begin() + static_cast<std::ptrdiff_t>(end - p),
                       s.input.bytes.begin() + static_cast<std::ptrdiff_t>(s.from + p)))
            return true;
    return false;
}

// The read of `scene` that ends after more than `silenceMs` without a byte, or after `most`
// bytes when nothing else ends it first. It takes the bytes a run at a time: up to the end of
// what came at once, the byte bound and the end of the next copy.
QV_FUZZ_MODEL inline ModelRead Read(const ReplyScene& s, std::uint64_t silenceMs,
                                    std::size_t most = std::numeric_limits<std::size_t>::max())
{
    ModelRead read;
    const std::size_t n = s.frame.size();
    const auto searching = [&] {
        return s.copies == EchoCopies::Every || (s.copies == EchoCopies::First && read.counted.empty());
    };
    const auto& pieces = s.input.pieces;
    std::size_t piece = 0;  // of the input, holding the next byte
    std::size_t nextCopy = 0;
    std::uint64_t lastCame = 0;
    for (std::size_t i = 0;;) {
        const std::size_t bound = read.answerAt + kReadMost;
        if (i >= kReplyCapacity || (i >= bound && !(searching() && FrameStartRunsTo(s, read.answerAt, bound, i)))) {
            read.atByteBound = true;
            return read;
        }
        const std::size_t at = s.from + i;
        if (i >= most || at >= s.input.bytes.size()) return read;
        while (piece + 1 < pieces.size() && pieces[piece + 1].first <= at) ++piece;
        const std::uint64_t came = std::max(pieces[piece].came, s.writtenAt);
        if (came > s.writtenAt + s.readMs || (i > 0 && came > lastCame + silenceMs)) return read;
        lastCame = came;
        const std::size_t pieceEnd = piece + 1 < pieces.size() ? pieces[piece + 1].first : s.input.bytes.size();
        std::size_t to = std::min({pieceEnd - s.from, i >= bound ? i + 1 : bound, most, kReplyCapacity});
        if (nextCopy < s.copiesAt.size()) to = std::min(to, s.copiesAt[nextCopy] + n);
        i = read.length = to;
        for (; nextCopy < s.copiesAt.size() && s.copiesAt[nextCopy] + n <= i; ++nextCopy) {
            const std::size_t copy = s.copiesAt[nextCopy];
            if (searching() && copy >= read.answerAt && copy < bound) {
                read.counted.push_back(copy);
                read.answerAt = i;
            }
        }
    }
}

}  // namespace qv::fuzz
