/*
 * Writes and reads the simulated converter's memory one field at a time, using the Field and
 * TextField descriptions from the register blocks. SetField and FieldValue pick the byte encoding
 * from the field's kind and go through Converter::SetBytes and Converter::Bytes, so for the same
 * field a value written by one is decoded by the other. SetScaled turns a shown value into its
 * count before it reaches SetField. RefuseFrom registers a write hook that judges the word after
 * it has been stored, and relies on the converter to put the old bytes back when the hook refuses.
 */
#include "block_values.h"

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "link/convert.h"

namespace qv::sim {
namespace {

Space SpaceOf(const Field& field) { return field.space == RegisterSpace::Holding ? Space::Holding : Space::Input; }

// The IEEE binary32 bytes of x, most significant first.
std::array<std::uint8_t, 4> SngBytes(float x)
{
    // The bit pattern is taken unchanged, so the converter gets the exact single: 1.0f is
    // 0x3F800000, which is sent as 3F 80 00 00.
    const auto bits = std::bit_cast<std::uint32_t>(x);
    return {static_cast<std::uint8_t>(bits >> 24), static_cast<std::uint8_t>(bits >> 16),
            static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits)};
}

}  // namespace

void SetField(Converter& converter, const Field& field, double value)
{
    const Space space = SpaceOf(field);
    switch (field.kind) {
    case FieldKind::Int32: converter.SetBytes(space, field.address, LngToBytes(static_cast<std::int32_t>(value))); break;
    case FieldKind::Float32: converter.SetBytes(space, field.address, SngBytes(static_cast<float>(value))); break;
    case FieldKind::Float64: converter.SetBytes(space, field.address, DblToBytes(value)); break;
    // UInt16 has no case of its own, so it falls here along with any other one-word kind, and the
    // value passes through int32 first.
    default: converter.SetBytes(space, field.address, IntToBytes(static_cast<std::int32_t>(value))); break;
    }
}

void SetScaled(Converter& converter, const Field& field, double value, std::int16_t unitSystem)
{
    // The count comes from the field's own scale, so a field without a matching scale gets
    // whatever CountOf returns for it.
    SetField(converter, field, field.CountOf(value, unitSystem));
}

void SetText(Converter& converter, const TextField& field, std::string_view text)
{
    // The buffer is always field.chars long: "AB" in a four-character field becomes 41 42 20 20,
    // and a longer text is cut at the field's length.
    std::vector<std::uint8_t> bytes(field.chars, ' ');
    for (std::size_t i = 0; i < bytes.size() && i < text.size(); ++i) bytes[i] = static_cast<std::uint8_t>(text[i]);
    converter.SetBytes(field.space == RegisterSpace::Holding ? Space::Holding : Space::Input, field.address, bytes);
}

double FieldValue(const Converter& converter, const Field& field)
{
    // The byte count comes from the field's word count, so each case below reads only the bytes
    // that its own kind occupies.
    const std::vector<std::uint8_t> b = converter.Bytes(SpaceOf(field), field.address, 2u * field.Words());
    switch (field.kind) {
    case FieldKind::UInt16: return BytesToWord(b[0], b[1]);
    case FieldKind::Int32: return BytesToLng(b[0], b[1], b[2], b[3]);
    case FieldKind::Float32: return BytesToSng(b, 0);
    case FieldKind::Float64: return BytesToDbl(b, 0);
    default: return BytesToInt(b[0], b[1]);
    }
}

void RefuseFrom(Converter& converter, const Field& field, std::size_t limit)
{
    // The hook covers the field's two bytes, so it also fires for a 10h write that spans this
    // field among others.
    converter.OnWrite(field.address, 2,
                      [field, limit](Converter& c, std::uint16_t, std::span<const std::uint8_t>) -> std::optional<std::uint8_t> {
                          // The word is read back after the write was stored, unsigned: with limit
                          // 3, writing 2 passes, while 3 or 0xFFFF (a written -1) is refused and
                          // the old bytes come back.
                          if (c.Word(Space::Holding, field.address) >= limit) return kValueRefused;
                          return std::nullopt;
                      });
}

}  // namespace qv::sim
