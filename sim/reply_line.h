#pragma once
// The converter's side of a serial line, shared by the in-memory port and the pseudo-terminal:
// its replies queued byte by byte at the times they arrive.

#include <cstdint>
#include <deque>
#include <span>
#include <utility>

#include "converter.h"

namespace qv::sim {

// A byte on the line and the microsecond its last bit is through.
using TimedByte = std::pair<std::uint8_t, std::uint64_t>;

// Has `converter` answer `frame`, a request complete at `completeUs`, and queues the reply on
// `line`: after the reply delay, one byte time apart, behind the bytes already queued.
void QueueReply(Converter& converter, std::span<const std::uint8_t> frame, std::uint64_t completeUs, double byteUs,
                std::deque<TimedByte>& line);

}  // namespace qv::sim
