#pragma once
// One waveform capture of the converter, without a page: the peak pre-read, the request on
// the capture register, the polls until the capture is complete, the 32 sample block reads
// and the release of a pending request. The transit-time page's collection and the
// verification run each wrap it with their own reports, history and rules.
//
//     WaveCapture capture(cx);
//     WaveSamples samples;
//     if (capture.Capture(WaveKind::ForwardReceived, true, samples) == CaptureOutcome::Complete)
//         line = capture.Level()->Line();
//     if (capture.Requested()) capture.Release();

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "link/blocks/wave_capture_block.h"

namespace qv {

struct Context;

using WaveSamples = std::array<std::int32_t, WaveSampleBuffer::kSamples>;

// What the pre-read gives for the kind captured: the peak of the signal and its trigger level
// in percent; the trigger-level line of a chart lies at Line().
struct WaveLevel {
    double peak = 0;
    double triggerPercent = 0;
    double Line() const { return triggerPercent / 100 * peak; }
};

enum class CaptureOutcome {
    Complete,
    PreReadFailed,    // the peak block could not be read; nothing was requested
    RequestFailed,    // the request's exchange failed
    Refused,          // the converter did not take the request: nothing is pending
    PollFailed,       // a poll's exchange failed; the request is pending
    Abandoned,        // a poll read 0, the converter gave the capture up: nothing is pending
    PollLimit,        // no completion after kPollLimit polls; the request is pending
    Stopped,          // a stop was asked for during the polls; the request is pending
    BlockReadFailed,  // a sample block could not be read; the request is pending
};

class WaveCapture {
public:
    static constexpr int kPollLimit = 200;
    static constexpr int kPollPauseMs = 50;

    explicit WaveCapture(Context& cx) : cx_(cx) {}

    // One capture of `kind`. With `preRead` the peak block is read first (Level()). The
    // request follows, then a poll every kPollPauseMs, events running meanwhile, until the
    // converter reports the capture complete; `stopRequested` is asked after every poll that
    // is not. Then the 1024 samples, block by block, into `samples`: it holds a whole capture
    // only when the outcome is Complete. Every failure leaves its reason in gCommErrMsg.
    CaptureOutcome Capture(WaveKind kind, bool preRead, WaveSamples& samples,
                           const std::function<bool()>& stopRequested = {});

    // Withdraws the pending request; true when the converter echoed 0. Leaves Requested() as
    // it was: the owner forgets the request once it is done with it.
    bool Release();

    // The converter holds a request of this capture that was not given up: set when a request
    // is taken, cleared at the start of every capture, when it is refused or abandoned, and by
    // ForgetRequest.
    bool Requested() const { return requested_; }
    void ForgetRequest() { requested_ = false; }

    // The pre-read of the last capture; none when it made none (or it failed).
    const std::optional<WaveLevel>& Level() const { return level_; }

private:
    bool PreRead(WaveKind kind);
    CaptureOutcome AwaitCompletion(const std::function<bool()>& stopRequested);
    bool ReadSamples(WaveSamples& samples);

    Context& cx_;
    bool requested_ = false;
    std::optional<WaveLevel> level_;
};

}  // namespace qv
