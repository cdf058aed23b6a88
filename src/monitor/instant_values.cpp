/*
 * Decodes the instant-value block into InstantValues and turns them into measurement records.
 * ReadInstantValues and ReadInstantValuesOf read the block from the link station or a given
 * station and pass the reply to DecodeInstantValues, returning nothing when the read fails.
 * CutToThreeDecimals cuts the velocity, flow and total fields to three decimals with
 * TruncDecimals. RecordOf makes text of each field, and FailedRecord puts a dash in each of the
 * eight fields that RecordOf fills.
 */
#include "monitor/instant_values.h"

#include <cmath>
#include <stdexcept>

#include "context.h"
#include "desktop/ras_status.h"
#include "link/blocks/instant_value_block.h"
#include "link/convert.h"
#include "link/number_text.h"

namespace qv {
namespace {

double CutToMillis(double x)
{
    // NaN, infinities and values so large that x*1000 is not finite are returned as they are,
    // before TruncDecimals is tried.
    if (!std::isfinite(x * 1000)) return x;
    try {
        return TruncDecimals(x, 3);
    } catch (const std::range_error&) {  // the rounding of the cut overflowed at the top of the range
        return x;
    }
}

// A single is widened through its own decimal form: the converter's 56.78 is the single
// 56.77999878..., which widened bit for bit would be cut to 56.779.
float CutToMillis(float x)
{
    if (!std::isfinite(x)) return x;
    // When the single's text does not parse back, the single itself is widened instead.
    return static_cast<float>(CutToMillis(TextToDouble(SingleToText(x)).value_or(x)));
}

}  // namespace

InstantValues DecodeInstantValues(const BlockData& data)
{
    namespace B = InstantValueBlock;
    return {.velocity = data.Sng(B::VELOCITY),
            .flowRate = data.Sng(B::FLOW_RATE),
            .flowPercent = data.Sng(B::FLOW_PERCENT),
            .plusTotal = data.Dbl(B::PLUS_TOTAL),
            .minusTotal = data.Dbl(B::MINUS_TOTAL),
            .plusPulse = data.Lng(B::PLUS_PULSE),
            .minusPulse = data.Lng(B::MINUS_PULSE),
            .status = static_cast<std::uint16_t>(data.Word(B::RAS_STATUS))};
}

std::optional<InstantValues> ReadInstantValues(Context& ctx)
{
    const auto data = ReadBlock(ctx.link, InstantValueBlock::kBlock);
    if (!data) return std::nullopt;
    return DecodeInstantValues(*data);
}

std::optional<InstantValues> ReadInstantValuesOf(Context& ctx, int station, std::int16_t mode)
{
    const auto data = ReadBlockOf(ctx.link, station, InstantValueBlock::kBlock, mode);
    if (!data) return std::nullopt;
    return DecodeInstantValues(*data);
}

InstantValues CutToThreeDecimals(const InstantValues& values)
{
    // Starting from a copy keeps the pulse counts and the status exactly as read.
    InstantValues cut = values;
    cut.velocity = CutToMillis(values.velocity);
    cut.flowRate = CutToMillis(values.flowRate);
    cut.flowPercent = CutToMillis(values.flowPercent);
    cut.plusTotal = CutToMillis(values.plusTotal);
    cut.minusTotal = CutToMillis(values.minusTotal);
    return cut;
}

MeasureRecord RecordOf(const InstantValues& values)
{
    return {.velocity = SingleToText(values.velocity),
            .flowRate = SingleToText(values.flowRate),
            .flowPercent = SingleToText(values.flowPercent),
            .plusTotal = DoubleToText(values.plusTotal),
            .minusTotal = DoubleToText(values.minusTotal),
            .plusPulse = std::to_string(values.plusPulse),
            .minusPulse = std::to_string(values.minusPulse),
            .rasBits = RasBitString(values.status)};
}

MeasureRecord FailedRecord() { return {"-", "-", "-", "-", "-", "-", "-", "-"}; }

}  // namespace qv
