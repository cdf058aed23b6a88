#pragma once
// The measurement page opened from the main window's page button, polling a simulated converter
// in virtual time, with its log in a folder of the test's own. The converter's live values hold
// still unless a test sets them, and every instant-value read is timed.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "monitor/measure_page.h"
#include "shell/main_window.h"
#include "sim_context.h"
#include "support/page_rig.h"
#include "support/temp_dir.h"

namespace qv::test {

class MeasurePageTest : public ::testing::Test {
protected:
    MeasurePageTest();

    // Presses the page button and returns the page it shows.
    Form9& Open();
    Form9& Page() { return *cx.forms.IfLoaded<Form9>(); }
    // Chooses `name` in the test's folder as the log file.
    void ChooseLog(const std::string& name = "run.csv");
    // Chooses a log file and starts a run.
    void StartRun();
    // One field of the converter's live values.
    void Set(const Field& field, double value);

    // The requests the converter received since the last call, as hex without the CRC.
    std::vector<std::string> Sent();
    // Panel 1 of the page's own status bar without its date and time.
    std::string Status();
    // The log file's content.
    std::string Log() const;

    sim::SimContext sim;
    Context& cx = sim.ctx;
    MDIForm1& main;
    TempDir dir;
    // The converter's time (ms) of every instant-value read.
    std::vector<std::uint64_t> polls;
};

}  // namespace qv::test
