#pragma once
// The process-value page opened from the main window's PV button on an RS-485 line of simulated
// converters at stations 1, 2, 5 and 7 (3 and every other station absent), in virtual time,
// with its log in a folder of the test's own. Each converter's live values hold still at values
// of its own, and every instant-value read is timed.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "monitor/pv_page.h"
#include "shell/main_window.h"
#include "sim_context.h"
#include "support/temp_dir.h"

namespace qv::test {

class PvPageTest : public ::testing::Test {
protected:
    PvPageTest();

    Form12& Open();
    Form12& Page() { return *cx.forms.IfLoaded<Form12>(); }
    // Ticks the boxes of these stations.
    void Tick(std::initializer_list<int> stations);
    // Chooses `name` in the test's folder as the log file.
    void ChooseLog(const std::string& name = "pv.csv");
    // Ticks the stations, chooses the kinds, the cycle and a log file and presses Start.
    void StartRun(std::initializer_list<int> stations, int kind1, int kind2, const std::string& cycle = "2");
    // One field of a station's live values.
    void Set(int station, const Field& field, double value);
    sim::Converter& Station(int station) { return sim.bus.At(static_cast<std::uint8_t>(station)).converter; }

    // The frames on the line since the last call, as hex without the CRC.
    std::vector<std::string> Sent();
    // Panel 1 of the page's own status bar without its date and time.
    std::string Status();
    std::string Log() const;

    sim::SimContext sim{"9600,O,8,1", {1, 2, 5, 7}};
    Context& cx = sim.ctx;
    MDIForm1& main;
    TempDir dir;
    // Station and converter time (ms) of every instant-value read that was answered.
    std::vector<std::pair<int, std::uint64_t>> polls;
};

}  // namespace qv::test
