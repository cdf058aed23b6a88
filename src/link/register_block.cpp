/*
 * Reads and writes the converter's registers for the pages. It builds 03h/04h reads and 06h
 * single-word and 10h multi-word writes, hands them to CommSendRecv, and wraps a read reply in
 * BlockData. Register addresses step by two per word, so a field's byte index in the reply is 3
 * plus its address minus the block start. The calls take the station from the link settings
 * through LinkStation and stop before any request when it yields none; ReadBlockOf and ReadFieldOf
 * take the station as an argument instead. Field converts between raw counts and scaled values
 * using the field's decimals for a unit system.
 */
#include "link/register_block.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "link/comm_proc.h"
#include "link/convert.h"
#include "link/link_context.h"
#include "link/number_text.h"
#include "link/station_no.h"

namespace qv {
namespace {

std::uint8_t High(std::uint32_t value) { return static_cast<std::uint8_t>(value >> 8); }
std::uint8_t Low(std::uint32_t value) { return static_cast<std::uint8_t>(value & 0xFF); }

std::optional<BlockData> Read(LinkContext& ctx, std::uint8_t station, RegisterSpace space, std::uint16_t start,
                              std::uint16_t words, std::int16_t mode)
{
    // Holding registers are read with kReadHolding, any other space with kReadInput.
    const std::uint8_t function = space == RegisterSpace::Holding ? kReadHolding : kReadInput;
    RequestFrame request{station, function, High(start), Low(start), High(words), Low(words)};
    ReplyFrame reply{};
    // Request index 7 is the last of the six header bytes plus the CRC. A reply holds station,
    // function, byte count, two bytes per word and the CRC, so its last index is 4 + 2 * words: 10
    // words give 24.
    if (!CommSendRecv(ctx, request, 7, reply, static_cast<std::int16_t>(4 + 2 * words), mode)) return std::nullopt;
    return BlockData(start, words, reply);
}

// One 06h request of the low 16 bits of `value`: the reply, or nothing when the transaction failed.
std::optional<ReplyFrame> WriteWord(LinkContext& ctx, std::uint16_t address, std::int32_t value, std::int16_t mode)
{
    const auto station = LinkStation(ctx);
    if (!station) return std::nullopt;
    const auto bytes = IntToBytes(value);
    RequestFrame request{*station, kWriteWord, High(address), Low(address), bytes[0], bytes[1]};
    ReplyFrame reply{};
    // The 06h reply echoes the eight request bytes, so its last index is 7. Whether the echo
    // matches is left to the callers.
    if (!CommSendRecv(ctx, request, 7, reply, 7, mode)) return std::nullopt;
    return reply;
}

std::uint16_t WordsFromTo(const Field& first, const Field& last)
{
    // The run must stay in one space and end after it starts. The word count is half the address
    // span: a first field at 10h and a last whose End() is 18h give 4 words.
    if (last.space != first.space || last.End() <= first.address)
        throw std::invalid_argument(std::string(first.name) + " to " + std::string(last.name) + " is no run of words");
    return static_cast<std::uint16_t>((last.End() - first.address) / 2);
}

// 10^n, exact for the few decimals a scale has.
constexpr double PowerOfTen(int n)
{
    // A zero or negative n leaves 1, so such a scale neither divides nor multiplies.
    double p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

}  // namespace

double Field::ValueOf(double count, std::int16_t unitSystem) const
{
    // A count of 1234 with 2 decimals gives 12.34.
    return count / PowerOfTen(scale.Decimals(unitSystem));
}

std::string Field::TextOf(double count, std::int16_t unitSystem) const
{
    const int decimals = scale.Decimals(unitSystem);
    // Two decimals give the pattern "0.00", so FormatNumber rounds the shown value half away from
    // zero rather than cutting it.
    const std::string pattern = decimals > 0 ? "0." + std::string(static_cast<std::size_t>(decimals), '0') : "0";
    return FormatNumber(ValueOf(count, unitSystem), pattern);
}

double Field::CountOf(double x, std::int16_t unitSystem) const
{
    const int decimals = scale.Decimals(unitSystem);
    // With no decimals the value is the count itself, cut toward zero.
    if (decimals <= 0) return std::trunc(x);
    const double scaled = TruncDecimals(x, decimals) * PowerOfTen(decimals);
    // The product can land just below the whole number, and trunc would then lose one count (1233
    // instead of 1234). The trip through 15-digit text restores the intended number first;
    // value_or keeps the product if the text does not read back.
    return std::trunc(TextToDouble(DoubleToText(scaled)).value_or(scaled));
}

// start_ and words_ record the register run the reply answers; At checks every field against them.
BlockData::BlockData(std::uint16_t start, std::uint16_t words, const ReplyFrame& reply)
    : start_(start), words_(words), reply_(reply)
{
}

std::size_t BlockData::At(std::string_view name, std::uint16_t address, std::uint16_t words) const
{
    // A field must lie wholly inside the run that was read. A field that starts before the block
    // or ends past it throws out_of_range with its name.
    if (address < start_ || address + 2u * words > start_ + 2u * words_)
        throw std::out_of_range(std::string(name) + " was not read");
    // Adding 3 skips the station, function and byte-count bytes: with start 100h, a field at 104h
    // is at index 7.
    return 3u + address - start_;
}

std::size_t BlockData::At(const Field& field, std::uint16_t words) const { return At(field.name, field.address, words); }

std::int32_t BlockData::Int(const Field& field) const
{
    const std::size_t i = At(field, 1);
    return BytesToInt(reply_[i], reply_[i + 1]);
}

std::int32_t BlockData::Word(const Field& field) const
{
    const std::size_t i = At(field, 1);
    return BytesToWord(reply_[i], reply_[i + 1]);
}

std::int32_t BlockData::Lng(const Field& field) const
{
    const std::size_t i = At(field, 2);
    return BytesToLng(reply_[i], reply_[i + 1], reply_[i + 2], reply_[i + 3]);
}

float BlockData::Sng(const Field& field) const { return BytesToSng(reply_, static_cast<int>(At(field, 2))); }

double BlockData::Dbl(const Field& field) const { return BytesToDbl(reply_, static_cast<int>(At(field, 4))); }

double BlockData::Value(const Field& field) const
{
    switch (field.kind) {
    case FieldKind::UInt16: return Word(field);
    case FieldKind::Int32: return Lng(field);
    case FieldKind::Float32: return Sng(field);
    case FieldKind::Float64: return Dbl(field);
    // Any kind not listed above is read as a signed 16-bit word.
    default: return Int(field);
    }
}

double BlockData::Scaled(const Field& field, std::int16_t unitSystem) const
{
    return field.ValueOf(Value(field), unitSystem);
}

std::string BlockData::ScaledText(const Field& field, std::int16_t unitSystem) const
{
    return field.TextOf(Value(field), unitSystem);
}

std::string BlockData::Text(const TextField& field) const
{
    // The bounds check covers field.Words() words, and only the first field.chars bytes from there
    // become text.
    const std::size_t i = At(field.name, field.address, field.Words());
    return BytesToText(std::span(reply_).subspan(i, field.chars));
}

std::optional<BlockData> ReadBlock(LinkContext& ctx, const RegisterBlock& block, std::int16_t mode)
{
    const auto station = LinkStation(ctx);
    if (!station) return std::nullopt;
    return Read(ctx, *station, block.space, block.start, block.words, mode);
}

std::optional<BlockData> ReadFields(LinkContext& ctx, const Field& first, const Field& last, std::int16_t mode)
{
    // WordsFromTo runs before the station lookup, so a first and last that form no run throw even
    // when no station is set.
    const std::uint16_t words = WordsFromTo(first, last);
    const auto station = LinkStation(ctx);
    if (!station) return std::nullopt;
    return Read(ctx, *station, first.space, first.address, words, mode);
}

std::optional<BlockData> ReadField(LinkContext& ctx, const Field& field, std::int16_t mode)
{
    return ReadFields(ctx, field, field, mode);
}

std::optional<BlockData> ReadBlockOf(LinkContext& ctx, int station, const RegisterBlock& block, std::int16_t mode)
{
    // A station outside one byte fails like a bad station text, with no request sent and before
    // the cast could wrap it.
    if (station < 0 || station > 255) {
        SetLastFailure(ctx.state, {FailureKind::StationNo});
        return std::nullopt;
    }
    return Read(ctx, static_cast<std::uint8_t>(station), block.space, block.start, block.words, mode);
}

std::optional<BlockData> ReadFieldOf(LinkContext& ctx, int station, const Field& field, std::int16_t mode)
{
    // Builds a block covering exactly this field's words, read from the given station rather than
    // the one in the settings.
    const RegisterBlock words{field.name, field.space, field.address, field.Words(), {}};
    return ReadBlockOf(ctx, station, words, mode);
}

bool WriteRegisters(LinkContext& ctx, std::uint16_t address, std::span<const std::uint8_t> data)
{
    // One 10h request here carries at most 123 words, 246 bytes. An empty or odd-length run is a
    // caller's mistake and throws before any station lookup.
    if (data.empty() || data.size() % 2 != 0 || data.size() > 2u * 123)
        throw std::invalid_argument("a write of " + std::to_string(data.size()) + " bytes is no run of words");
    const auto station = LinkStation(ctx);
    if (!station) return false;
    const auto words = static_cast<std::uint16_t>(data.size() / 2);
    RequestFrame request{*station, kWriteWords, High(address), Low(address), High(words), Low(words),
                         static_cast<std::uint8_t>(data.size())};
    // The data starts after station, function, address, count and byte count (bytes 0 to 6), and
    // the CRC follows it, so the last request index is 8 + size: 4 bytes give 12.
    std::copy(data.begin(), data.end(), request.begin() + 7);
    ReplyFrame reply{};
    // These writes always use CommModeNormal, and the 8-byte reply must also echo the word count.
    return CommSendRecv(ctx, request, static_cast<std::int16_t>(8 + data.size()), reply, 7, CommModeNormal) &&
           CheckWriteCount(reply, words);
}

WriteResult WriteRegisterResult(LinkContext& ctx, std::uint16_t address, std::int32_t value, std::int16_t mode,
                                Echo echo)
{
    const auto reply = WriteWord(ctx, address, value, mode);
    if (reply) {
        // With Echo::Ignored, any reply that passed CommSendRecv's checks counts as written.
        // Otherwise the echo is compared signed or unsigned, as `echo` says.
        const bool confirmed = echo == Echo::Ignored || CheckWriteValue(*reply, value, echo == Echo::Unsigned ? 1 : 0);
        return confirmed ? WriteResult::Written : WriteResult::OtherEcho;
    }
    // The transaction failed: the failure kept is its own.
    const LinkFailure& failure = ctx.state.lastFailure;
    // A refusal means the converter answered and SentNothing means no request left. Anything else,
    // such as no reply or a bad CRC, is NoGoodReply.
    if (IsRefusal(failure)) return WriteResult::Refused;
    if (SentNothing(failure)) return WriteResult::NotSent;
    return WriteResult::NoGoodReply;
}

bool WriteRegister(LinkContext& ctx, std::uint16_t address, std::int32_t value, std::int16_t mode, Echo echo)
{
    // Refused, NotSent, NoGoodReply and OtherEcho all give false; callers that need the reason use
    // WriteRegisterResult.
    return WriteRegisterResult(ctx, address, value, mode, echo) == WriteResult::Written;
}

std::optional<std::int32_t> WriteRegisterEcho(LinkContext& ctx, std::uint16_t address, std::int32_t value,
                                              std::int16_t mode)
{
    const auto reply = WriteWord(ctx, address, value, mode);
    if (!reply) return std::nullopt;
    // The echo is returned signed and is not compared with value, so the caller decides what a
    // differing echo means.
    return BytesToInt((*reply)[4], (*reply)[5]);
}

}  // namespace qv
