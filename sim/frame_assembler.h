#pragma once
// Cuts the byte stream a converter receives into request frames: by the length its function
// code implies, or, for anything it cannot size, by a silence of three and a half bytes.

#include <cstdint>
#include <optional>
#include <vector>

namespace qv::sim {

class FrameAssembler {
public:
    explicit FrameAssembler(double byteTimeUs) { SetByteTime(byteTimeUs); }
    void SetByteTime(double byteTimeUs);

    // A byte whose last bit arrived at `atUs`. Returns the frame it completes, if any. A partial
    // frame that is due (FlushDueUs) must be flushed first: after that silence the byte starts
    // a new frame.
    std::optional<std::vector<std::uint8_t>> Add(std::uint8_t byte, std::uint64_t atUs);
    // The partial frame once the line has been silent long enough at `nowUs`.
    std::optional<std::vector<std::uint8_t>> Flush(std::uint64_t nowUs);
    // When a partial frame will be flushed, if one is waiting.
    std::optional<std::uint64_t> FlushDueUs() const;

    std::uint64_t FirstByteUs() const { return firstUs_; }

private:
    std::optional<std::size_t> ExpectedLength() const;

    std::vector<std::uint8_t> bytes_;
    std::uint64_t firstUs_ = 0;
    std::uint64_t lastUs_ = 0;
    std::uint64_t gapUs_ = 0;
};

}  // namespace qv::sim
