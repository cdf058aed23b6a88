/*
 * Parses a "baud,parity,data,stop" text into SerialSettings, accepting it only when all four
 * fields are valid.
 */
#include "platform/serial_settings.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "platform/text.h"

namespace qv::platform {
namespace {

std::optional<int> WholeNumber(std::string_view s)
{
    int value = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole field must be a number, with an optional minus sign. A value that overflows int
    // gives no number.
    if (s.empty() || res.ec != std::errc() || res.ptr != s.data() + s.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<SerialSettings> ParseSerialSettings(std::string_view text)
{
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const auto comma = text.find(',', start);
        // Empty fields are kept, so "9600,,8,1" fails the parity length and "9600,O,8" fails the
        // count of four.
        parts.push_back(Trim(text.substr(start, comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (parts.size() != 4 || parts[1].size() != 1) return std::nullopt;

    SerialSettings s;
    const auto baud = WholeNumber(parts[0]);
    const auto data = WholeNumber(parts[2]);
    const auto stop = WholeNumber(parts[3]);
    // Clearing bit 0x20 turns an ASCII letter upper case; the next test narrows the result to N, E
    // or O.
    const char parity = static_cast<char>(parts[1][0] & ~0x20);  // upper case
    if (!baud || *baud <= 0 || !data || *data < 5 || *data > 8 || !stop || (*stop != 1 && *stop != 2))
        return std::nullopt;
    if (parity != 'N' && parity != 'E' && parity != 'O') return std::nullopt;
    s.baud = *baud;
    s.parity = parity;
    s.dataBits = *data;
    s.stopBits = *stop;
    return s;
}

}  // namespace qv::platform
