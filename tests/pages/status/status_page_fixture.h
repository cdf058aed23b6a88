#pragma once
// The status-output page opened from its page button against the simulated converter.

#include "pages/status/status_page.h"
#include "support/page_rig.h"

namespace qv::test {

class StatusPageTest : public PageButtonTest<Form4, &MDIForm1::Command5> {
protected:
    StatusPageTest()
    {
        cx.units.gRangeKind = 1;
        cx.units.gRangeUnit = 8;  // m3/h, as the simulated converter
        cx.units.gTotalUnit = 2;  // m3
    }
};

}  // namespace qv::test
