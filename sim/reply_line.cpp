#include "reply_line.h"

#include <algorithm>
#include <cmath>

namespace qv::sim {

void QueueReply(Converter& converter, std::span<const std::uint8_t> frame, std::uint64_t completeUs, double byteUs,
                std::deque<TimedByte>& line)
{
    const auto reply = converter.Respond(frame, completeUs / 1000);
    if (!reply) return;
    std::uint64_t startUs = completeUs + std::uint64_t{reply->delayMs} * 1000;
    if (!line.empty()) startUs = std::max(startUs, line.back().second);
    for (std::size_t k = 0; k < reply->bytes.size(); ++k)
        line.emplace_back(reply->bytes[k], startUs + static_cast<std::uint64_t>(std::llround(byteUs * double(k + 1))));
}

}  // namespace qv::sim
