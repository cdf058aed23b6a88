#pragma once
// The transit-time page opened from the main window's page button, talking to a simulated
// converter in virtual time, with the lines of its own status bar recorded as the user saw
// them.

#include <string>
#include <vector>

#include "support/page_rig.h"
#include "transit/transit_page.h"

namespace qv::test {

using Lines = std::vector<std::string>;

// The recorder hears the page's own status bar; Status() is still the main window's.
class TransitPageTest : public PageButtonTest<Form11, &MDIForm1::Command9> {
protected:
    TransitPageTest();

    // Panel 1 of the page's own status bar, without date and time.
    std::string PageStatus() { return WithoutTime(Page().StatusBar2.PanelText(1)); }
    // Presses Stop while the samples of the converter's `capture`-th capture are read, so
    // that the run ends after that capture (0: never).
    void StopDuringCapture(int capture) { stopAtCapture_ = capture; }

private:
    int stopAtCapture_ = 0;
};

}  // namespace qv::test
