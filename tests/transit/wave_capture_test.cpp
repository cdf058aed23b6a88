// One waveform capture without the page, as the verification run uses it: what each outcome
// leaves pending at the converter, and the level line of each kind.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "converter.h"
#include "sim_context.h"
#include "transit/wave_capture.h"
#include "wave_capture.h"

namespace qv {
namespace {

TEST(WaveCapture, EachOutcomeSaysWhetherARequestIsPending)
{
    struct Case {
        const char* what;
        std::function<void(sim::SimContext&)> quirk;
        CaptureOutcome outcome;
        bool pending;
    };
    const Case cases[] = {
        {"complete", [](sim::SimContext&) {}, CaptureOutcome::Complete, true},
        {"refused", [](sim::SimContext& s) { s.behaviours.capture->refuses = true; }, CaptureOutcome::Refused, false},
        {"abandoned", [](sim::SimContext& s) { s.behaviours.capture->abandons = true; }, CaptureOutcome::Abandoned, false},
        {"never complete", [](sim::SimContext& s) { s.behaviours.capture->neverCompletes = true; },
         CaptureOutcome::PollLimit, true},
        {"a block fails",
         [](sim::SimContext& s) {
             // Input reads at 4000 answer 0x02 instead of the simulated value, which makes the
             // capture end in BlockReadFailed.
             s.converter.OnRead(sim::Space::Input, 4000, 2, [](sim::Converter&, sim::Space, std::uint16_t, std::uint32_t) {
                 return std::optional<std::uint8_t>(0x02);
             });
         },
         CaptureOutcome::BlockReadFailed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh SimContext for each case keeps one case's quirk from reaching the next.
        sim::SimContext sim;
        c.quirk(sim);
        WaveCapture capture(sim.ctx);
        WaveSamples samples{};
        // On Complete the samples must equal SimulatedWave(ReverseReceived, 1), compared element
        // by element below.
        EXPECT_EQ(capture.Capture(WaveKind::ReverseReceived, true, samples), c.outcome);
        EXPECT_EQ(capture.Requested(), c.pending);
        if (c.outcome == CaptureOutcome::Complete) {
            const auto wave = sim::SimulatedWave(WaveKind::ReverseReceived, 1);
            EXPECT_TRUE(std::equal(wave.begin(), wave.end(), samples.begin()));
        }
        // The release withdraws the request; the owner forgets it.
        sim.converter.ClearRequests();
        EXPECT_TRUE(capture.Release());
        // Only the first 17 characters, six hex bytes with spaces between, are compared.
        EXPECT_EQ(sim.LastRequest().substr(0, 17), "00 06 01 68 00 00");
        // Release alone leaves Requested() as it was; only ForgetRequest clears it.
        EXPECT_EQ(capture.Requested(), c.pending);
        capture.ForgetRequest();
        EXPECT_FALSE(capture.Requested());
    }
}

TEST(WaveCapture, TheLevelLineOfEachKind)
{
    struct Case {
        WaveKind kind;
        double peak, trigger;  // the forward and reverse peaks, with their own trigger levels
    };
    const Case cases[] = {{WaveKind::ForwardReceived, 6000, 0.5},
                          {WaveKind::ReverseReceived, 5900, 0.255},
                          {WaveKind::ForwardFilter, 600000, 0.5},
                          {WaveKind::ReverseFilter, 570000, 0.255}};
    sim::SimContext sim;
    // Only the reverse level is written; 2550 gives the 0.255 of the reverse cases, while the
    // forward kinds use 0.5.
    sim.converter.SetWord(sim::Space::Input, 118, 2550);  // the reverse trigger level, 25.50 %
    WaveCapture capture(sim.ctx);
    WaveSamples samples{};
    for (const Case& c : cases) {
        // One WaveCapture is reused across kinds; each line is peak times trigger, e.g. 5900 *
        // 0.255 = 1504.5.
        ASSERT_EQ(capture.Capture(c.kind, true, samples), CaptureOutcome::Complete);
        ASSERT_TRUE(capture.Level().has_value());
        EXPECT_DOUBLE_EQ(capture.Level()->peak, c.peak);
        EXPECT_DOUBLE_EQ(capture.Level()->Line(), c.peak * c.trigger);
    }
    // With the level flag false the capture still completes but leaves no level.
    ASSERT_EQ(capture.Capture(WaveKind::ForwardReceived, false, samples), CaptureOutcome::Complete);
    EXPECT_FALSE(capture.Level().has_value());
}

}  // namespace
}  // namespace qv
