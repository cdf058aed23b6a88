#pragma once
// The range page and the totalizer page opened from their page buttons against the simulated
// converter.

#include "converter.h"
#include "desktop/converter_units.h"
#include "pages/range/range_page.h"
#include "pages/totalizer/total_page.h"
#include "support/page_rig.h"

namespace qv::test {

// The unit-system read a read adds for its labels.
inline const std::string kUnitSystemRead = "00 03 01 00 00 01";

// Switches the converter and the tool to the inch unit system, as the tool learns of it.
inline void UseInch(sim::SimContext& sim)
{
    sim.converter.SetWord(sim::Space::Holding, 256, 1);
    sim.ctx.app.gUnitFlag = 1;
    ClearRangeUnitLabels(sim.ctx);
    ClearTotalUnitLabels(sim.ctx);
}

class RangePageTest : public PageTest {
protected:
    // Presses the page button and returns the page it shows.
    Form2& Open()
    {
        EXPECT_TRUE(main.Command2.UserClick());
        return Page();
    }
    // Closes the page's window as the user does.
    void Close() { EXPECT_TRUE(Page().UserClose()); }
    Form2& Page() { return *cx.forms.IfLoaded<Form2>(); }
};

class TotalPageTest : public PageTest {
protected:
    Form3& Open()
    {
        EXPECT_TRUE(main.Command3.UserClick());
        return Page();
    }
    void Close() { EXPECT_TRUE(Page().UserClose()); }
    Form3& Page() { return *cx.forms.IfLoaded<Form3>(); }
};

}  // namespace qv::test
