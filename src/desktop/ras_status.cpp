/*
 * Turns the word into its bit string and names the first set bit.
 */
#include "desktop/ras_status.h"

#include "context.h"
#include "desktop/setting_names.h"
#include "resources/text_ids.h"

namespace qv {

std::string RasBitString(std::uint16_t word)
{
    std::string bits(16, '0');
    for (int k = 0; k < 16; ++k)
        if (word & (0x8000u >> k)) bits[static_cast<std::size_t>(k)] = '1';
    return bits;
}

std::string RasSummary(const Context& ctx, std::string_view bits)
{
    const auto first = bits.find('1');
    if (first == std::string_view::npos) return ctx.Text(kNormalText);
    // The position is the index of the first "1" from 0, so bit 15 is position 0 and names text
    // 4921.
    return GetErrorBitName(ctx, static_cast<std::int32_t>(first));
}

}  // namespace qv
