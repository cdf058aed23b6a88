#pragma once
// Register blocks of the converter as shared layouts, and the requests made from them. A block
// is described once (link/blocks/, one file per block): where it lies, how many words, and each
// field's address, kind and scale. The pages, the all-settings listing, the verification data
// set and the simulator's power-up values all use that one description, and every request
// frame is built here from it: nothing outside the link assembles a frame by hand.
//
//     const auto data = ReadBlock(cx.link, ProcessSettingBlock::kBlock);
//     if (data) diameter = data->ScaledText(ProcessSettingBlock::OUTER_DIAMETER, unitSystem);
//     const double count = ProcessSettingBlock::OUTER_DIAMETER.CountOf(x, unitSystem);
//     WriteRegisters(cx.link, ProcessSettingBlock::OUTER_DIAMETER.address,
//                    LngToBytes(static_cast<std::int32_t>(count)));

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "link/comm_frames.h"

namespace qv {

struct LinkContext;

// Holding words are read with 03h and written with 06h or 10h; input words are read with 04h.
enum class RegisterSpace { Holding, Input };

enum class FieldKind {
    List,     // one word: a list index, written as 00h and the index, read signed
    Int16,    // one word, signed
    UInt16,   // one word, unsigned
    Int32,    // two words, signed, most significant word first
    Float32,  // two words, an IEEE single, most significant byte first
    Float64,  // four words, an IEEE double, most significant byte first
};

constexpr std::uint16_t WordsOf(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Int32:
    case FieldKind::Float32: return 2;
    case FieldKind::Float64: return 4;
    default: return 1;
    }
}

// How a whole-number field stands for a decimal value: it counts units of 10^-decimals (the
// damping counts 0.1 s: one decimal). A value typed for a write is cut toward zero to these
// decimals before it is scaled, and a value read is shown with exactly these decimals. Where
// the unit system changes the unit, the inch count has decimals of its own.
struct Scale {
    int metric = 0;
    int inch = 0;

    // The decimals under `unitSystem`: 0 is metric, any other value inch (as gUnitFlag).
    constexpr int Decimals(std::int16_t unitSystem = 0) const { return unitSystem == 0 ? metric : inch; }
};
constexpr Scale Decimals(int decimals) { return {decimals, decimals}; }
constexpr Scale Decimals(int metric, int inch) { return {metric, inch}; }

// One field of a block: the device field's name, where it lies, how it is encoded and, for a
// whole number that counts fractions, its scale.
struct Field {
    std::string_view name;  // "OUTER_DIAMETER"
    RegisterSpace space;
    std::uint16_t address;  // byte address of its first word
    FieldKind kind;
    Scale scale = {};

    constexpr std::uint16_t Words() const { return WordsOf(kind); }
    // One past the field's last byte address.
    constexpr std::uint32_t End() const { return address + 2u * Words(); }

    // The decimal value a count of the field stands for: the count divided by 10^decimals.
    double ValueOf(double count, std::int16_t unitSystem = 0) const;
    // That value as the fixed text the tool shows: exactly the scale's decimals, rounded half
    // away from zero (FormatNumber "0.00" for two); a whole number for an unscaled field.
    std::string TextOf(double count, std::int16_t unitSystem = 0) const;
    // The count that writes the decimal value x: x cut toward zero to the scale's decimals and
    // multiplied by 10^decimals, the product through its decimal text so that 0.29 gives 29,
    // not 28; throws std::range_error for a value that is no finite number or whose cut
    // overflows. An unscaled field's count is x cut to a whole number, whatever x is.
    double CountOf(double x, std::int16_t unitSystem = 0) const;
};

// A run of words read with one request. `fields` are those the tool knows, in address order.
struct RegisterBlock {
    std::string_view name;  // "ProcessSettingBlock"
    RegisterSpace space;
    std::uint16_t start;
    std::uint16_t words;
    std::span<const Field> fields;

    constexpr std::uint32_t End() const { return start + 2u * words; }
};

// A text the converter holds, one character a byte, `chars` bytes from `address`.
struct TextField {
    std::string_view name;
    RegisterSpace space;
    std::uint16_t address;
    std::uint16_t chars;

    constexpr std::uint16_t Words() const { return static_cast<std::uint16_t>((chars + 1) / 2); }
    // The words that hold it, for a read of the text alone.
    constexpr RegisterBlock Block() const { return {name, space, address, Words(), {}}; }
};

// The words of one read, decoded field by field (big-endian, the field at address A lies at
// reply byte 3 + A - start). A field outside what was read throws std::out_of_range.
class BlockData {
public:
    BlockData(std::uint16_t start, std::uint16_t words, const ReplyFrame& reply);

    std::int32_t Int(const Field& field) const;   // one word, signed
    std::int32_t Word(const Field& field) const;  // one word, unsigned
    std::int32_t Lng(const Field& field) const;   // two words, signed
    float Sng(const Field& field) const;          // two words, IEEE single
    double Dbl(const Field& field) const;         // four words, IEEE double
    // The field by its kind, as a number (the listing's and the verification's generic view).
    double Value(const Field& field) const;
    // The field's count as the decimal value its scale makes of it (Field::ValueOf), and as the
    // fixed text of that value (Field::TextOf).
    double Scaled(const Field& field, std::int16_t unitSystem = 0) const;
    std::string ScaledText(const Field& field, std::int16_t unitSystem = 0) const;
    // The text's bytes as characters (BytesToText, link/convert.h).
    std::string Text(const TextField& field) const;
    // The reply as received: station, function code, byte count, the data, the CRC.
    const ReplyFrame& Reply() const { return reply_; }

private:
    std::size_t At(std::string_view name, std::uint16_t address, std::uint16_t words) const;
    std::size_t At(const Field& field, std::uint16_t words) const;

    std::uint16_t start_;
    std::uint16_t words_;
    ReplyFrame reply_;
};

// One read of the whole block from the station of the link settings. Nothing when the
// transaction failed (the reason in gCommErrMsg).
std::optional<BlockData> ReadBlock(LinkContext& ctx, const RegisterBlock& block, std::int16_t mode = CommModeNormal);
// One read of the words from `first` to `last` (both included, same space) in one request.
std::optional<BlockData> ReadFields(LinkContext& ctx, const Field& first, const Field& last,
                                    std::int16_t mode = CommModeNormal);
std::optional<BlockData> ReadField(LinkContext& ctx, const Field& field, std::int16_t mode = CommModeNormal);
// The same reads of any station on the line (0 to 255; another number fails with
// kStationNoError).
std::optional<BlockData> ReadBlockOf(LinkContext& ctx, int station, const RegisterBlock& block, std::int16_t mode);
std::optional<BlockData> ReadFieldOf(LinkContext& ctx, int station, const Field& field, std::int16_t mode);

// Writes `data` (whole words, most significant byte first) from holding address `address` with
// one 10h request. True when the converter echoed the number of words written.
bool WriteRegisters(LinkContext& ctx, std::uint16_t address, std::span<const std::uint8_t> data);
// How the converter's echo confirms a 06h write.
enum class Echo {
    Signed,    // the echoed word, read signed, equals the value written
    Unsigned,  // the same, read unsigned (a count up to 65535)
    Ignored,   // any valid reply will do
};

// How a write went. A transaction that succeeds after a failed try keeps that try's failure
// text in gCommErrMsg, so the text never tells whether the write was answered: this does.
enum class WriteResult {
    Written,      // answered, and the echo confirms it
    OtherEcho,    // answered with another echo: the converter did not take it
    Refused,      // answered with a refusal
    NotSent,      // no request went out (SentNothing, link/comm_proc.h)
    NoGoodReply,  // sent without a good reply: the converter may have carried it out
};

// Writes one holding word with 06h (the low 16 bits of `value`), its echo checked as `echo`
// says.
WriteResult WriteRegisterResult(LinkContext& ctx, std::uint16_t address, std::int32_t value,
                                std::int16_t mode = CommModeNormal, Echo echo = Echo::Signed);
// The same write: true when it was Written.
bool WriteRegister(LinkContext& ctx, std::uint16_t address, std::int32_t value, std::int16_t mode = CommModeNormal,
                   Echo echo = Echo::Signed);
// The same write for a command whose echo is its answer: the value echoed (read signed), or
// nothing when the transaction failed.
std::optional<std::int32_t> WriteRegisterEcho(LinkContext& ctx, std::uint16_t address, std::int32_t value,
                                              std::int16_t mode = CommModeNormal);

}  // namespace qv
