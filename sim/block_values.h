#pragma once
// The converter's words by the tool's own block descriptions (link/blocks/), so the simulator's
// power-up values and the tests' checks use the layout the tool reads and writes.

#include <cstdint>
#include <string_view>

#include "converter.h"
#include "link/register_block.h"

namespace qv::sim {

// Sets the field to `value` in its encoding: a one-word field takes the low 16 bits of the
// whole number, a two-word field the 32-bit whole number or the single, a four-word field the
// double.
void SetField(Converter& converter, const Field& field, double value);
// Sets a field with a scale to the count that stands for `value` (Field::CountOf), so a value
// is written as the tool shows it: a damping of 5.0 s sets the count 50. Metric counts unless
// `unitSystem` says inch.
void SetScaled(Converter& converter, const Field& field, double value, std::int16_t unitSystem = 0);
// Puts `text` into the text field, one byte a character, cut or filled with blanks to its length.
void SetText(Converter& converter, const TextField& field, std::string_view text);
// The field's value in its encoding.
double FieldValue(const Converter& converter, const Field& field);
// The exception code of a value the converter does not take.
inline constexpr std::uint8_t kValueRefused = 0x03;

// A one-word field that refuses (03h) a write of a value at or above `limit` (read unsigned,
// so a negative value is refused too), as the converter refuses a choice beyond its list.
void RefuseFrom(Converter& converter, const Field& field, std::size_t limit);

}  // namespace qv::sim
