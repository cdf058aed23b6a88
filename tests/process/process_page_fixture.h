#pragma once
// The process page opened from the main window's page button, talking to a simulated converter
// in virtual time, with the status line and the mouse pointer recorded as the user saw them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/process/process_page.h"
#include "shell/main_window.h"
#include "sim_context.h"
#include "ui/observer.h"

namespace qv::test {

// Every text status panel 1 showed, without its date and time, and the pointer's changes.
class StatusRecorder : public ui::Observer {
public:
    void FormChanged(ui::Form&, ui::FormChange) override {}
    void ControlChanged(ui::Control& control) override;
    void FocusChanged(ui::Control*) override {}
    void MousePointerChanged(ui::MousePointer pointer) override { pointers.push_back(pointer); }

    std::vector<std::string> lines;
    std::vector<ui::MousePointer> pointers;
};

class ProcessPageTest : public ::testing::Test {
protected:
    ProcessPageTest();

    // Presses the page button and returns the page it shows.
    Form1& Open();
    // Closes the page's window as the user does.
    void Close();
    Form1& Page() { return *cx.forms.IfLoaded<Form1>(); }

    // The requests the converter received since the last call, as hex without the CRC.
    std::vector<std::string> Sent();
    // The status line without its date and time.
    std::string Status() const;
    // Switches the converter and the tool to the inch unit system.
    void UseInch();

    sim::SimContext sim;
    Context& cx = sim.ctx;
    MDIForm1& main;
    StatusRecorder recorder;
};

}  // namespace qv::test
