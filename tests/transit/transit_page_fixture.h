#pragma once
// The transit-time page opened from the main window's page button, talking to a simulated
// converter in virtual time, with the lines of its own status bar recorded as the user saw
// them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/main_window.h"
#include "sim_context.h"
#include "transit/transit_page.h"
#include "ui/observer.h"

namespace qv::test {

using Lines = std::vector<std::string>;

// Every text panel 1 of a status bar showed, without its date and time.
class StatusLines : public ui::Observer {
public:
    explicit StatusLines(std::string bar) : bar_(std::move(bar)) {}
    void FormChanged(ui::Form&, ui::FormChange) override {}
    void ControlChanged(ui::Control& control) override;
    void FocusChanged(ui::Control*) override {}
    void MousePointerChanged(ui::MousePointer) override {}

    Lines lines;

private:
    std::string bar_;
};

// "2026/12/14 05:39:25 text" gives "text".
std::string WithoutTime(const std::string& line);

class TransitPageTest : public ::testing::Test {
protected:
    TransitPageTest();

    // Presses the page button and returns the page it shows.
    Form11& Open();
    Form11& Page() { return *cx.forms.IfLoaded<Form11>(); }
    // The requests the converter received since the last call, as hex without the CRC.
    Lines Sent();
    // Panel 1 of the page's own status bar and of the main window's, without date and time.
    std::string Status() { return WithoutTime(Page().StatusBar2.PanelText(1)); }
    std::string MainStatus() const { return WithoutTime(main.StatusBar1.PanelText(1)); }
    // Presses Stop while the samples of the converter's `capture`-th capture are read, so
    // that the run ends after that capture (0: never).
    void StopDuringCapture(int capture) { stopAtCapture_ = capture; }

    sim::SimContext sim;
    Context& cx = sim.ctx;
    MDIForm1& main;
    StatusLines status{"StatusBar2"};

private:
    int stopAtCapture_ = 0;
};

}  // namespace qv::test
