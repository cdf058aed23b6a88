/*
 * Computes a flow from the converter's uptime and writes it, with the velocity, percentage, totals
 * and pulses that follow from it, into the instant-value block. A read hook recomputes the block
 * before each read while the shared LiveValues say moving.
 */
#include "instant_values.h"

#include <cmath>
#include <numbers>

#include "block_values.h"
#include "link/blocks/instant_value_block.h"

namespace qv::sim {
namespace {

using namespace InstantValueBlock;

constexpr double kMeanFlow = 50;        // m3/h
constexpr double kSwing = 20;           // m3/h either side
constexpr double kPeriodS = 60;         // one swing a minute
constexpr double kRange = 100;          // m3/h full scale
constexpr double kPipeAreaM2 = 0.0079;  // a 100 mm pipe
constexpr double kPulseM3 = 0.1;

void Update(Converter& converter, const LiveValues& live)
{
    const double hours = static_cast<double>(converter.NowMs()) / 3'600'000;
    // The phase turns once per kPeriodS seconds. At 15 s of uptime it is π/2, so the flow peaks at
    // 70 m3/h, 70 % of range and about 2.46 m/s.
    const double phase = 2 * std::numbers::pi * hours * 3600 / kPeriodS;
    const double flow = kMeanFlow + kSwing * std::sin(phase);
    // The integral of the flow over the hours since power-up.
    const double total = kMeanFlow * hours + kSwing * kPeriodS / 3600 / (2 * std::numbers::pi) * (1 - std::cos(phase));
    SetField(converter, VELOCITY, flow / 3600 / kPipeAreaM2);
    SetField(converter, FLOW_RATE, flow);
    SetField(converter, FLOW_PERCENT, flow / kRange * 100);
    SetField(converter, PLUS_TOTAL, total);
    SetField(converter, MINUS_TOTAL, 0);
    // At 15 s the total is about 0.208 + 0.053 = 0.261 m3, which gives 2 whole pulses.
    SetField(converter, PLUS_PULSE, std::floor(total / kPulseM3));
    SetField(converter, MINUS_PULSE, 0);
    SetField(converter, RAS_STATUS, live.alarms);
}

}  // namespace

void MapInstantValues(Converter& converter, std::shared_ptr<LiveValues> live)
{
    // The block is filled once here, so it holds values before the first read.
    Update(converter, *live);
    converter.OnRead(Space::Input, kBlock.start, 2u * kBlock.words,
                     [live](Converter& c, Space, std::uint16_t, std::uint32_t) -> std::optional<std::uint8_t> {
                         if (live->moving) Update(c, *live);
                         return std::nullopt;
                     });
}

}  // namespace qv::sim
