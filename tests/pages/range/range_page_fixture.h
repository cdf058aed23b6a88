#pragma once
// The range page opened from its page button against the simulated converter.

#include "pages/range/range_page.h"
#include "support/page_rig.h"

namespace qv::test {

using RangePageTest = PageButtonTest<Form2, &MDIForm1::Command2>;

}  // namespace qv::test
