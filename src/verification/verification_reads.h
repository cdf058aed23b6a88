#pragma once
// The converter reads of a verification: thirteen one-request reads of settings and measured
// values and the captures of the forward and reverse received waves, each filling its members
// of a VerificationDataSet. The verification run walks them as the sixteen steps of its wait
// dialog (RunStep), asking after each failed step whether to go on.
//
//     VerificationReads reads(cx, data);
//     for (int step = 1; step <= VerificationReads::kSteps; ++step)
//         if (!reads.RunStep(step) && !UserGoesOn(reads.StepItem(step))) ...;

#include <cstdint>
#include <string>

#include "transit/wave_capture.h"
#include "verification/verification_data_set.h"

namespace qv {

struct Context;

class VerificationReads {
public:
    VerificationReads(Context& cx, VerificationDataSet& data) : cx_(cx), data_(data), capture_(cx) {}

    // --- The reads, in the run's order -----------------------------------------------------
    // Each is one request to the station of the link settings; a failed exchange (the reason
    // in gCommErrMsg) is the only failure, and no value is checked against a range. The
    // formats by unit system follow data.UnitSystem as it stands, so that read comes first.

    // The unit system (holding 256, station read mode), or -1 when the exchange failed.
    std::int16_t ReadVeriUnitSystem();
    // Damping, range kind, range type, full scales, hysteresis, burnout and its timer (holding
    // 0, 15 words). A failure empties them and sets the range kind to 0.
    bool ReadRangeSetting();
    // The flow-rate unit index (holding 4), or -1.
    std::int16_t ReadFlowUnit();
    // The 14 characters of the converter's software version (input 134); `text` is "" unless
    // the read succeeded.
    bool ReadSoftwareVersion(std::string& text);
    // Pipe, lining and fluid (holding 210, 16 words). A failure empties them.
    bool ReadPipeSetting();
    // The sensor spacing and its unit (input 128, 3 words). A failure leaves them as they were.
    bool ReadSensorSpacing();
    // The measurement method (holding 276). A failure sets it to 0 and empties its text.
    bool ReadMeasMethod();
    bool ReadTriggerControl();      // holding 264
    bool ReadTriggerLevel();        // input 116, 2 words: up and down
    bool ReadFluidSoundVelocity();  // input 92, 2 words
    bool ReadTransitTimeT0C();      // input 64
    // Transit times, Reynolds number, flow velocity, signal powers and peaks (input 68, 24
    // words). A failure empties them.
    bool ReadTransitData();
    // The alarm-status word (input 36) as FaultBits and FaultBit. A failure empties them.
    bool ReadFaultBits();

    // --- The received waves ----------------------------------------------------------------

    // One capture of the forward (1) or reverse (2) received wave: the peak pre-read, the
    // request, the polls, the 32 block reads. True with all 1024 samples and the trigger-level
    // line, turned over under METHOD 3 (data.MeasMethod 2); on false neither is to be used.
    // A failed block read withdraws the request at once but still counts it as pending.
    bool ReadWaveData(WaveKind kind, WaveSamples& samples, double& level);
    // Withdraws the converter's pending capture request; true when it echoed 0.
    bool ReleaseWaveCapture();
    // A request of the last capture is still pending at the converter.
    bool WaveCaptureRequested() const { return capture_.Requested(); }

    // --- The run's steps ---------------------------------------------------------------------

    static constexpr int kSteps = 16;
    // Step 1 to 16 of the run: the read and the members the run writes from it, the unit system,
    // flow unit and software version included (-1, -1 and "" after their failures), each
    // received wave with its level line and capture time (and the release of its request).
    // Step 1 first empties the whole data set, so every run starts from the first-run state.
    // Step 14 reads nothing. False when the step's read failed.
    bool RunStep(int step);
    // The name of step `step`'s item in the prompt after its failure ("RANGE"); "" for step 14.
    std::string StepItem(int step) const;

private:
    bool CaptureWave(WaveKind kind, WaveSamples& wave, double& level, std::optional<platform::LocalTime>& time);

    Context& cx_;
    VerificationDataSet& data_;
    WaveCapture capture_;
};

}  // namespace qv
