#pragma once
// What the converter's own display shows: the quantity and decimal point of its two display
// lines, and the LCD backlight with its lights-out time. The display page reads it whole and
// writes it field by field; the all-settings listing reads it too.

#include "link/register_block.h"

namespace qv {

// Holding 192-203, 6 words, no gaps.
namespace DisplaySettingBlock {
inline constexpr auto H = RegisterSpace::Holding;
inline constexpr Field DISPLAY1_SELECT{"DISPLAY1_SELECT", H, 192, FieldKind::List};                // selection 0-6
inline constexpr Field DISPLAY1_DECIMAL_POINT{"DISPLAY1_DECIMAL_POINT", H, 194, FieldKind::List};  // pattern 0-6
inline constexpr Field DISPLAY2_SELECT{"DISPLAY2_SELECT", H, 196, FieldKind::List};
inline constexpr Field DISPLAY2_DECIMAL_POINT{"DISPLAY2_DECIMAL_POINT", H, 198, FieldKind::List};
inline constexpr Field LCD_BACKLIGHT_MODE{"LCD_BACKLIGHT_MODE", H, 200, FieldKind::List};  // 0 on, 1 off after the time
inline constexpr Field LCD_BACKLIGHT_TIME{"LCD_BACKLIGHT_TIME", H, 202, FieldKind::List};  // minutes 0-99, its list index

inline constexpr Field kFields[] = {DISPLAY1_SELECT,        DISPLAY1_DECIMAL_POINT, DISPLAY2_SELECT,
                                    DISPLAY2_DECIMAL_POINT, LCD_BACKLIGHT_MODE,     LCD_BACKLIGHT_TIME};
inline constexpr RegisterBlock kBlock{"DisplaySettingBlock", H, 192, 6, kFields};
}  // namespace DisplaySettingBlock

}  // namespace qv
