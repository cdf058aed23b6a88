#pragma once
// The status-output page and the display page opened from their page buttons against the
// simulated converter.

#include "pages/display/display_page.h"
#include "pages/status/status_page.h"
#include "support/page_rig.h"

namespace qv::test {

class StatusPageTest : public PageTest {
protected:
    StatusPageTest()
    {
        cx.units.gRangeKind = 1;
        cx.units.gRangeUnit = 8;  // m3/h, as the simulated converter
        cx.units.gTotalUnit = 2;  // m3
    }
    // Presses the page button and returns the page it shows.
    Form4& Open()
    {
        EXPECT_TRUE(main.Command5.UserClick());
        return Page();
    }
    // Closes the page's window as the user does.
    void Close() { EXPECT_TRUE(Page().UserClose()); }
    Form4& Page() { return *cx.forms.IfLoaded<Form4>(); }
};

class DisplayPageTest : public PageTest {
protected:
    Form5& Open()
    {
        EXPECT_TRUE(main.Command4.UserClick());
        return Page();
    }
    void Close() { EXPECT_TRUE(Page().UserClose()); }
    Form5& Page() { return *cx.forms.IfLoaded<Form5>(); }
};

}  // namespace qv::test
