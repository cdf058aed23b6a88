#include "link/unit_proc.h"

#include <array>
#include <optional>
#include <vector>

#include "context.h"
#include "link/comm_port.h"
#include "link/comm_proc.h"
#include "link/convert.h"
#include "link/station_no.h"
#include "link/unit_names.h"
#include "desktop/status_bar.h"

namespace qv {
namespace {

constexpr std::uint16_t kRangeKindAddress = 2;
constexpr std::uint16_t kRangeUnitAddress = 4;
constexpr std::uint16_t kOpModeAddress = 62;
constexpr std::uint16_t kTotalUnitAddress = 64;
constexpr std::uint16_t kUnitSystemAddress = 256;

constexpr std::int16_t kInchOnlyTotalUnit = 8;  // "ACRf": metric units have no such entry

// One 03h read of one word at `address` from `station`: the word signed, or nothing when the
// transaction failed.
std::optional<std::int16_t> ReadWord(Context& ctx, int station, std::uint16_t address, std::int16_t mode)
{
    if (station < 0 || station > 255) {
        ctx.link.gCommErrMsg = kStationNoError;
        return std::nullopt;
    }
    RequestFrame request{static_cast<std::uint8_t>(station), kReadHolding, static_cast<std::uint8_t>(address >> 8),
                         static_cast<std::uint8_t>(address & 0xFF), 0, 1};
    ReplyFrame reply{};
    if (!CommSendRecv(ctx, request, 7, reply, 6, mode)) return std::nullopt;
    return static_cast<std::int16_t>(BytesToInt(reply[3], reply[4]));
}

// The same from the station of the link settings.
std::optional<std::int16_t> ReadOwnWord(Context& ctx, std::uint16_t address, std::int16_t mode)
{
    const auto station = LinkStation(ctx);
    if (!station) return std::nullopt;
    return ReadWord(ctx, *station, address, mode);
}

// A read into `global`, which keeps its value when the read fails.
std::int16_t ReadInto(Context& ctx, std::uint16_t address, std::int16_t mode, std::int16_t& global)
{
    const auto value = ReadOwnWord(ctx, address, mode);
    if (!value) return -1;
    global = *value;
    return *value;
}

template <std::size_t N>
void Fill(std::vector<std::string>& table, const std::array<const char*, N>& names)
{
    table.assign(names.begin(), names.end());
}

}  // namespace

std::int16_t ReadUnitSystem(Context& ctx)
{
    const std::int16_t value = ReadInto(ctx, kUnitSystemAddress, CommModeStationRead, ctx.app.gUnitFlag);
    // Only the two known systems are shown; any other value leaves panel 3 as it was.
    if (value == 0 || value == 1) ShowUnitSystem(ctx);
    return value;
}

std::int16_t ReadRangeKind(Context& ctx)
{
    return ReadInto(ctx, kRangeKindAddress, CommModeNormal, ctx.units.gRangeKind);
}

std::int16_t ReadRangeUnit(Context& ctx)
{
    return ReadInto(ctx, kRangeUnitAddress, CommModeNormal, ctx.units.gRangeUnit);
}

std::int16_t ReadTotalUnit(Context& ctx)
{
    auto value = ReadOwnWord(ctx, kTotalUnitAddress, CommModeNormal);
    if (!value) return -1;
    if (ctx.app.gUnitFlag == 0 && *value == kInchOnlyTotalUnit) value = 0;
    ctx.units.gTotalUnit = *value;
    return *value;
}

std::int16_t ReadOperationMode(Context& ctx)
{
    return ReadInto(ctx, kOpModeAddress, CommModeNormal, ctx.units.gOpMode);
}

std::int16_t ReadUnitSystemSt(Context& ctx, int station)
{
    return ReadWord(ctx, station, kUnitSystemAddress, CommModeStationRead).value_or(-1);
}

std::int16_t ReadRangeUnitSt(Context& ctx, int station)
{
    return ReadWord(ctx, station, kRangeUnitAddress, CommModeStationRead).value_or(-1);
}

std::int16_t ReadTotalUnitSt(Context& ctx, int station)
{
    return ReadWord(ctx, station, kTotalUnitAddress, CommModeStationRead).value_or(-1);
}

void SetFlowUnitTable(Context& ctx, std::int16_t unitSystem)
{
    Fill(ctx.units.gFlowUnitNames, unitSystem == 0 ? kFlowUnitsMetric : kFlowUnitsInch);
}

void SetTotalUnitTable(Context& ctx, std::int16_t unitSystem)
{
    if (unitSystem == 0)
        Fill(ctx.units.gTotalUnitNames, kTotalUnitsMetric);
    else
        Fill(ctx.units.gTotalUnitNames, kTotalUnitsInch);
}

void SetLengthUnitTable(Context& ctx, std::int16_t unitSystem)
{
    Fill(ctx.units.gLengthUnitNames, unitSystem == 0 ? kLengthUnitsMetric : kLengthUnitsInch);
}

std::string UnitName(std::span<const std::string> table, std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return {};
    return table[static_cast<std::size_t>(index)];
}

bool ReadUnitSystemAndLanguage(Context& ctx)
{
    const auto station = LinkStation(ctx);
    if (!station) return false;
    RequestFrame request{*station, kReadHolding, 0x01, 0x00, 0x00, 0x02};
    ReplyFrame reply{};
    if (!OpenLinkPort(ctx)) return false;
    if (!CommSendRecv(ctx, request, 7, reply, 8, CommModeNormal)) return false;
    ctx.app.gUnitFlag = static_cast<std::int16_t>(BytesToInt(reply[3], reply[4]));
    ctx.app.gConvLang = static_cast<std::int16_t>(BytesToInt(reply[5], reply[6]));
    return true;
}

void RefreshConverterUnits(Context& ctx)
{
    ClearLengthUnitLabels(ctx);
    ReadRangeUnit(ctx);
    ClearRangeUnitLabels(ctx);
    ReadTotalUnit(ctx);
    ClearTotalUnitLabels(ctx);
    ReadOperationMode(ctx);
}

void ClearRangeUnitLabels(Context& ctx)
{
    RangeStore& range = ctx.gRangeStore;
    StatusStore& status = ctx.gStatusStore;
    for (std::string* caption : {&range.FullScale1Unit, &range.FullScale2Unit, &range.RateLimitUnit,
                                 &range.LowFlowOutputCutUnit, &range.ZeroUnit, &status.Do1FlowSwHighUnit,
                                 &status.Do1FlowSwLowUnit, &status.Do2FlowSwHighUnit, &status.Do2FlowSwLowUnit})
        caption->clear();
}

void ClearTotalUnitLabels(Context& ctx)
{
    for (std::string* caption : {&ctx.gTotalStore.TotalRateUnit, &ctx.gTotalStore.FTotalPresetUnit,
                                 &ctx.gStatusStore.Do1TotalSwUnit, &ctx.gStatusStore.Do2TotalSwUnit})
        caption->clear();
}

void ClearLengthUnitLabels(Context& ctx)
{
    ProcessStore& p = ctx.gProcessStore;
    for (std::string* caption : {&p.SensorSpacingUnit, &p.OuterDiameterUnit, &p.PipeSVUnit, &p.WallThicknessUnit,
                                 &p.LiningSVUnit, &p.LiningThicknessUnit, &p.FluidSVUnit, &p.ViscosityUnit})
        caption->clear();
}

}  // namespace qv
