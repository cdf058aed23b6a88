/*
 * Turns a station text into a request's station byte in three layers. StationNumber parses a
 * signed decimal with its size capped, StationByte keeps only 0 to 255, and LinkStation applies
 * that to gStationNo and records a StationNo failure when it names no station.
 */
#include "link/station_no.h"

#include <algorithm>

#include "link/comm_proc.h"
#include "link/link_context.h"
#include "platform/text.h"

namespace qv {

std::optional<std::int64_t> StationNumber(std::string_view text)
{
    text = platform::Trim(text, " \t");
    if (text.empty()) return std::nullopt;
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    // A bare "+" or "-" with no digits is not a number.
    if (text.empty()) return std::nullopt;
    constexpr std::int64_t kCeiling = 1'000'000'000;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // Capping at each digit keeps the sum from overflowing. Twelve nines stop at
        // 1,000,000,000, which is still outside every station byte.
        value = std::min(value * 10 + (c - '0'), kCeiling);
    }
    return negative ? -value : value;
}

std::optional<std::uint8_t> StationByte(std::string_view text)
{
    const auto number = StationNumber(text);
    if (!number || *number < 0 || *number > 255) return std::nullopt;
    return static_cast<std::uint8_t>(*number);
}

std::optional<std::uint8_t> LinkStation(LinkContext& ctx)
{
    const auto station = StationByte(ctx.state.gStationNo);
    if (!station) SetLastFailure(ctx.state, {FailureKind::StationNo});
    return station;
}

}  // namespace qv
