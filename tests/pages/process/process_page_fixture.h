#pragma once
// The process page opened from the main window's page button against the simulated converter.

#include "pages/process/process_page.h"
#include "support/page_rig.h"

namespace qv::test {

using ProcessPageTest = PageButtonTest<Form1, &MDIForm1::Command1>;

}  // namespace qv::test
