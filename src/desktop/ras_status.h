#pragma once
// The alarm-status word as the tool shows and records it: sixteen "0"/"1" characters, most
// significant bit first, and one text that sums the word up. Every page that shows or logs the
// word uses these, so a bit has the same position and the same text everywhere.

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

struct Context;

// "0000000000000000" for 0, "1000000000000010" for 8002h: character k (from 1) is bit 16 - k.
std::string RasBitString(std::uint16_t word);

// "Normal" (kNormalText) when no character of `bits` is "1", else the name of the first "1"
// from the left, the most significant set bit (GetErrorBitName of its position).
std::string RasSummary(const Context& ctx, std::string_view bits);

}  // namespace qv
