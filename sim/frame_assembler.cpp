/*
 * Buffers received bytes and notes when the first and last arrived. Add hands back a frame as soon
 * as its function code sizes it or the buffer reaches kFrameCapacity. Otherwise the bytes wait
 * until Flush finds the line silent for the gap, and the caller must flush a due frame before
 * adding the next byte.
 */
#include "frame_assembler.h"

#include <algorithm>
#include <cmath>

#include "link/comm_frames.h"

namespace qv::sim {

void FrameAssembler::SetByteTime(double byteTimeUs)
{
    // The gap is three and a half byte times rounded up, never under 1000 us: 100 us bytes give
    // 350, raised to 1000.
    gapUs_ = std::max<std::uint64_t>(1000, static_cast<std::uint64_t>(std::ceil(3.5 * byteTimeUs)));
}

std::optional<std::size_t> FrameAssembler::ExpectedLength() const
{
    if (bytes_.size() < 2) return std::nullopt;
    switch (bytes_[1]) {
    case 0x03:
    case 0x04:
    case 0x06: return 8;
    case 0x10:
        if (bytes_.size() < 7) return std::nullopt;
        // A multiple write carries its data byte count at index 6, so a count of 4 makes 9 + 4 =
        // 13 bytes.
        return 9u + bytes_[6];
    default: return std::nullopt;
    }
}

std::optional<std::vector<std::uint8_t>> FrameAssembler::Add(std::uint8_t byte, std::uint64_t atUs)
{
    if (bytes_.empty()) firstUs_ = atUs;
    bytes_.push_back(byte);
    lastUs_ = atUs;
    const auto expected = ExpectedLength();
    if ((expected && bytes_.size() >= *expected) || bytes_.size() >= kFrameCapacity) {
        std::vector<std::uint8_t> frame;
        frame.swap(bytes_);
        return frame;
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> FrameAssembler::Flush(std::uint64_t nowUs)
{
    if (bytes_.empty() || nowUs < lastUs_ + gapUs_) return std::nullopt;
    std::vector<std::uint8_t> frame;
    frame.swap(bytes_);
    return frame;
}

std::optional<std::uint64_t> FrameAssembler::FlushDueUs() const
{
    if (bytes_.empty()) return std::nullopt;
    return lastUs_ + gapUs_;
}

}  // namespace qv::sim
