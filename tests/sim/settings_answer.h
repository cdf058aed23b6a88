#pragma once
// The simulated converter's answer to one request of a settings block, for the block tests.

#include <string>
#include <vector>

#include "converter.h"
#include "link/comm_proc.h"

namespace qv::sim {

// The reply to `request` (sent with its CRC) without its CRC, or "silent".
inline std::string Answer(Converter& converter, std::vector<std::uint8_t> request)
{
    const Crc16 crc = CalcCRC16(request, request.size());
    request.push_back(crc.low);
    request.push_back(crc.high);
    const auto reply = converter.Respond(request, 0);
    if (!reply) return "silent";
    std::vector<std::uint8_t> body = reply->bytes;
    body.resize(body.size() - 2);
    return HexBytes(body);
}

}  // namespace qv::sim
