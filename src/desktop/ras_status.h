#pragma once
// The alarm-status word as the tool shows and records it: sixteen "0"/"1" characters, most
// significant bit first, and one text that sums the word up. Every page that shows or logs the
// word uses these, so a bit has the same position and the same text everywhere.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

struct Context;

// The flags' text ids, most significant bit first (E1:DEVICE ERROR 1 .. E4:RANGE OVER); the
// unused bits say RESERVE.
inline constexpr std::array<int, 16> ErrorBitTextIds = {4921, 4922, 4923, 4924, 4925, 4926, 4927, 4928,
                                                        4929, 4929, 4929, 4929, 4929, 4929, 4930, 4929};

// "0000000000000000" for 0, "1000000000000010" for 8002h: character k (from 1) is bit 16 - k.
std::string RasBitString(std::uint16_t word);

// "Normal" (kNormalText) when no character of `bits` is "1", else the name of the first "1"
// from the left, the most significant set bit (GetErrorBitName of its position).
std::string RasSummary(const Context& ctx, std::string_view bits);

}  // namespace qv
