#pragma once
// The simulated converter's (or line's) answer to one request, for the block and bus tests.

#include <string>
#include <vector>

#include "converter.h"
#include "link/comm_proc.h"

namespace qv::sim {

// The reply to `request` (sent with its CRC, complete at `nowMs`) without its CRC, or "silent".
inline std::string Answer(Responder& line, std::vector<std::uint8_t> request, std::uint64_t nowMs = 0)
{
    const Crc16 crc = CalcCRC16(request, request.size());
    request.push_back(crc.low);
    request.push_back(crc.high);
    const auto reply = line.Respond(request, nowMs);
    if (!reply) return "silent";
    std::vector<std::uint8_t> body = reply->bytes;
    body.resize(body.size() - 2);
    return HexBytes(body);
}

}  // namespace qv::sim
