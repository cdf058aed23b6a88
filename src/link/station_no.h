#pragma once
// The station number of the link settings' station text, as the request frames carry it and
// as the port-settings dialog counts it.

#include <cstdint>
#include <optional>
#include <string_view>

namespace qv {

struct LinkContext;

// The whole number a station text holds: decimal digits with an optional sign, blanks around
// allowed ("07" is 7, "+5" is 5). Digits beyond a billion count as a billion, so a long text
// is simply a number far above every station. Nothing for any other text.
std::optional<std::int64_t> StationNumber(std::string_view text);

// The station byte of a request: StationNumber from 0 to 255. Nothing for any other text: no
// request is sent then, and the transaction fails with kStationNoError (link/comm_proc.h).
std::optional<std::uint8_t> StationByte(std::string_view text);

// The station byte of gStationNo; nothing, with kStationNoError in gCommErrMsg, when it names
// no station.
std::optional<std::uint8_t> LinkStation(LinkContext& ctx);

}  // namespace qv
