#pragma once
// The totalizer page opened from its page button against the simulated converter.

#include "pages/totalizer/total_page.h"
#include "support/page_rig.h"

namespace qv::test {

using TotalPageTest = PageButtonTest<Form3, &MDIForm1::Command3>;

}  // namespace qv::test
