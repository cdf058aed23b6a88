#pragma once
// The settings text of a serial port ("9600,O,8,1") and the timing it implies on the wire.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qv::platform {

struct SerialSettings {
    std::int32_t baud = 9600;
    char parity = 'N';     // 'N', 'E', 'O'
    int dataBits = 8;      // 5 to 8
    int stopBits = 1;      // 1 or 2

    // Start bit, data bits, parity bit and stop bits of one byte.
    constexpr int BitsPerByte() const { return 1 + dataBits + (parity == 'N' ? 0 : 1) + stopBits; }
    // Microseconds one byte takes on the wire.
    constexpr double ByteTimeUs() const { return 1e6 * BitsPerByte() / baud; }
    // Whole milliseconds `bytes` take on the wire, rounded up.
    std::uint32_t WireTimeMs(std::size_t bytes) const
    {
        return static_cast<std::uint32_t>(std::ceil(static_cast<double>(bytes) * ByteTimeUs() / 1000.0));
    }
};

// Reads "baud,parity,data,stop"; blanks around the parts are allowed, the parity letter may be
// lower case. Anything else (missing parts, a baud rate that is not a positive whole number,
// another parity letter) gives no value.
std::optional<SerialSettings> ParseSerialSettings(std::string_view text);

}  // namespace qv::platform
