#pragma once
// The system page opened from its page button against the simulated converter.

#include <string>
#include <vector>

#include "converter.h"
#include "pages/system/system_page.h"
#include "support/page_rig.h"

namespace qv::test {

using Lines = std::vector<std::string>;

class SystemPageTest : public PageButtonTest<Form6, &MDIForm1::Command6> {
protected:
    SystemPageTest() { cx.app.gUserInfo = "Standard"; }

    void UseServiceMode() { cx.app.gUserInfo = "Fixmode"; }
    // The next transaction goes wrong in every try: the first and its three retries.
    void FailNextTransaction(const sim::Fault& fault) { sim.converter.FailNext(fault, 4); }
};

}  // namespace qv::test
