#include "display_registers.h"

#include "block_values.h"
#include "link/blocks/display_block.h"
#include "link/status_lists.h"

namespace qv::sim {

using namespace DisplaySettingBlock;

void MapDisplayRegisters(Converter& converter)
{
    // The flow rate with three decimals above the forward actual total with two; the
    // backlight always on, ten minutes kept for when it is switched to go out.
    SetField(converter, DISPLAY1_SELECT, 1);
    SetField(converter, DISPLAY1_DECIMAL_POINT, 3);
    SetField(converter, DISPLAY2_SELECT, 3);
    SetField(converter, DISPLAY2_DECIMAL_POINT, 4);
    SetField(converter, LCD_BACKLIGHT_MODE, 0);
    SetField(converter, LCD_BACKLIGHT_TIME, 10);

    RefuseFrom(converter, DISPLAY1_SELECT, DisplaySelectionTextIds.size());
    RefuseFrom(converter, DISPLAY1_DECIMAL_POINT, DecimalPointNames.size());
    RefuseFrom(converter, DISPLAY2_SELECT, DisplaySelectionTextIds.size());
    RefuseFrom(converter, DISPLAY2_DECIMAL_POINT, DecimalPointNames.size());
    RefuseFrom(converter, LCD_BACKLIGHT_MODE, BacklightModeTextIds.size());
    RefuseFrom(converter, LCD_BACKLIGHT_TIME, kLightsOutMinutes);
}

}  // namespace qv::sim
