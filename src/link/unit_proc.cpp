/*
 * Reads single unit words of a given station and applies the rules of the unit-name tables. Each
 * read goes through ReadWordOf, which reads one field in CommModeStationRead and narrows the word
 * to a signed 16 bits, so a failed read and a stored FFFFh both give -1. The table helpers check
 * the index range and the metric/inch difference in total units.
 */
#include "link/unit_proc.h"

#include "link/blocks/range_block.h"
#include "link/blocks/system_block.h"
#include "link/blocks/total_block.h"
#include "link/register_block.h"

namespace qv {
namespace {

// The one word of `field` of `station`, read signed; -1 when the transaction failed.
std::int16_t ReadWordOf(LinkContext& ctx, int station, const Field& field)
{
    const auto data = ReadFieldOf(ctx, station, field, CommModeStationRead);
    return data ? static_cast<std::int16_t>(data->Int(field)) : std::int16_t{-1};
}

}  // namespace

std::int16_t ReadUnitSystemSt(LinkContext& ctx, int station)
{
    return ReadWordOf(ctx, station, SystemSettingBlock::UNIT_SYSTEM);
}

std::int16_t ReadRangeUnitSt(LinkContext& ctx, int station)
{
    return ReadWordOf(ctx, station, RangeSettingBlock::RANGE_UNIT);
}

std::int16_t ReadTotalUnitSt(LinkContext& ctx, int station)
{
    return ReadWordOf(ctx, station, TotalSettingBlock::TOTAL_UNIT);
}

std::string UnitName(std::span<const std::string> table, std::int32_t index)
{
    // The sign is checked before the cast, so a negative index cannot wrap to a huge size_t.
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return {};
    return table[static_cast<std::size_t>(index)];
}

std::int32_t TotalUnitCount(std::int16_t unitSystem)
{
    // Gives 8 for metric and 9 for any other unit system.
    return static_cast<std::int32_t>(unitSystem == 0 ? kTotalUnitsMetric.size() : kTotalUnitsInch.size());
}

std::int32_t MetricTotalUnitRule(std::int16_t unitSystem, std::int32_t unit)
{
    // For example, (0, 8) gives 0, (1, 8) stays 8 and (0, 3) stays 3.
    return unitSystem == 0 && unit == kInchOnlyTotalUnit ? 0 : unit;
}

}  // namespace qv
