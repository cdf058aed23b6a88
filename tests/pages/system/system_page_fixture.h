#pragma once
// The system page and the alarm-status page opened from their page buttons against the
// simulated converter.

#include "converter.h"
#include "pages/alarm/ras_page.h"
#include "pages/system/system_page.h"
#include "support/page_rig.h"

namespace qv::test {

using Lines = std::vector<std::string>;

class SystemPageTest : public PageTest {
protected:
    SystemPageTest() { cx.app.gUserInfo = "Standard"; }

    // Presses the page button and returns the page it shows.
    Form6& Open()
    {
        EXPECT_TRUE(main.Command6.UserClick());
        return Page();
    }
    Form6& Page() { return *cx.forms.IfLoaded<Form6>(); }
    void UseServiceMode() { cx.app.gUserInfo = "Fixmode"; }
    // The next transaction goes wrong in every try: the first and its three retries.
    void FailNextTransaction(const sim::Fault& fault) { sim.converter.FailNext(fault, 4); }
};

class RasPageTest : public PageTest {
protected:
    Form8& Open()
    {
        EXPECT_TRUE(main.Command10.UserClick());
        return *cx.forms.IfLoaded<Form8>();
    }
};

}  // namespace qv::test
