#pragma once
// The process page opened from the main window's page button against the simulated converter.

#include "pages/process/process_page.h"
#include "support/page_rig.h"

namespace qv::test {

class ProcessPageTest : public PageTest {
protected:
    // Presses the page button and returns the page it shows.
    Form1& Open();
    // Closes the page's window as the user does.
    void Close();
    Form1& Page() { return *cx.forms.IfLoaded<Form1>(); }
    // Switches the converter and the tool to the inch unit system.
    void UseInch();
};

}  // namespace qv::test
