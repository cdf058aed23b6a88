/*
 * Points the recorder at the page's own status bar and hooks converter input reads, so that
 * StopDuringCapture can press Stop while the chosen capture is being read.
 */
#include "transit_page_fixture.h"

#include <optional>

namespace qv::test {

TransitPageTest::TransitPageTest()
{
    recorder.bar = "StatusBar2";
    sim.converter.OnRead(sim::Space::Input, 192, 128, [this](sim::Converter&, sim::Space, std::uint16_t, std::uint32_t) {
        if (stopAtCapture_ != 0 && sim.behaviours.capture->captures == stopAtCapture_)
            sim.loop.Post(0, [this] { EXPECT_TRUE(Page().ProfileStopButton.UserClick()); });
        return std::optional<std::uint8_t>();
    });
}

}  // namespace qv::test
