#pragma once
// The station byte of a request frame, from the station text of the link settings.

#include <cstdint>
#include <optional>
#include <string_view>

namespace qv {

// The station number of a text of decimal digits (blanks around allowed) from 0 to 255: "00"
// gives 0, "07" 7. Nothing for any other text: no request is sent then, and the transaction
// fails with kStationNoError (link/comm_proc.h).
std::optional<std::uint8_t> StationByte(std::string_view text);

}  // namespace qv
