#pragma once
// The converter's version texts: its software version and its type, one character a byte, read
// only (BytesToText makes them texts). The system page shows both and the all-settings listing
// writes both; the verification run reads the software version.

#include "link/register_block.h"

namespace qv {

// Input 134-155, 11 words: the software version (134-147, 14 characters) and the type
// (148-155, 8 characters), in address order; a zero byte does not end a text.
namespace VersionTextBlock {
inline constexpr auto I = RegisterSpace::Input;
inline constexpr std::uint16_t kSoftwareVersionStart = 134;
inline constexpr int kSoftwareVersionChars = 14;

inline constexpr TextField VERSION{"VERSION", I, kSoftwareVersionStart, kSoftwareVersionChars};
inline constexpr TextField TYPE{"TYPE", I, 148, 8};

inline constexpr RegisterBlock kSoftwareVersion{"VersionTextBlock", I, kSoftwareVersionStart,
                                                kSoftwareVersionChars / 2, {}};
inline constexpr RegisterBlock kBlock{"VersionTextBlock", I, kSoftwareVersionStart, 11, {}};  // both texts
}  // namespace VersionTextBlock

}  // namespace qv
