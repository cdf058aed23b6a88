#pragma once
// The converter's live values (InstantValueBlock) as the measurement and process-value pages
// read, cut and show them.

#include <cstdint>
#include <optional>
#include <string>

#include "link/register_block.h"

namespace qv {

struct Context;

struct InstantValues {
    float velocity = 0;     // m/s or ft/s
    float flowRate = 0;     // the converter's flow-rate unit
    float flowPercent = 0;  // % of the range
    double plusTotal = 0;   // the converter's total unit
    double minusTotal = 0;
    std::int32_t plusPulse = 0;  // total pulse counts
    std::int32_t minusPulse = 0;
    std::uint16_t status = 0;  // RasStatusWord
};

// The values of a read of the whole block, as the converter sent them.
InstantValues DecodeInstantValues(const BlockData& data);

// One read of the block from the station of the link settings (04h, address 0, 19 words),
// decoded. Nothing when the transaction failed (the reason in gCommErrMsg).
std::optional<InstantValues> ReadInstantValues(Context& ctx);
// The same read of `station` on an RS-485 line, in `mode`.
std::optional<InstantValues> ReadInstantValuesOf(Context& ctx, int station, std::int16_t mode);

// The five decimal values cut toward zero to 3 decimals (-1.23456 gives -1.234, a single read
// as 56.78 stays 56.78), as the pages show and log them. A value that is no finite number, or
// too large for the cut, stays as it is.
InstantValues CutToThreeDecimals(const InstantValues& values);

// The texts of one poll, in the general number form: as many digits as the value needs (at most
// 7 significant digits for velocity and flow rates, 15 for the totals), "NaN" or "Inf" for a
// value that is no number; the status word as its RasBitString.
struct MeasureRecord {
    std::string velocity;
    std::string flowRate;
    std::string flowPercent;
    std::string plusTotal;
    std::string minusTotal;
    std::string plusPulse;
    std::string minusPulse;
    std::string rasBits;
};

MeasureRecord RecordOf(const InstantValues& values);
// The record of a failed poll: "-" in all eight texts.
MeasureRecord FailedRecord();

}  // namespace qv
