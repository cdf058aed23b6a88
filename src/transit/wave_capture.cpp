/*
 * Carries out one waveform capture over cx_.link. Capture clears the pending flag and the level.
 * It may then run PreRead on the peak block, writes the kind to the capture register and checks
 * the echo, and finally hands over to AwaitCompletion and then ReadSamples. Each step that fails
 * returns its own CaptureOutcome at once, so a later step runs only after the earlier ones have
 * succeeded. requested_ is the state shared with the owner: it is set only when the echo is
 * kAccepted, cleared when a poll reads kNone, and left unchanged by Release.
 */
#include "transit/wave_capture.h"

#include "context.h"
#include "link/comm_frames.h"
#include "link/register_block.h"

namespace qv {
namespace {

namespace Peak = WavePeakBlock;
using WaveCaptureRegister::kCommand;

}  // namespace

CaptureOutcome WaveCapture::Capture(WaveKind kind, bool preRead, WaveSamples& samples,
                                    const std::function<bool()>& stopRequested)
{
    requested_ = false;
    level_.reset();
    // Without preRead, level_ stays empty from the reset above, so Level() gives none.
    if (preRead && !PreRead(kind)) return CaptureOutcome::PreReadFailed;

    const auto echo = WriteRegisterEcho(cx_.link, kCommand.address, static_cast<std::int32_t>(kind));
    if (!echo) return CaptureOutcome::RequestFailed;
    // Any echo other than kAccepted counts as Refused; requested_ is still false from the start of
    // the capture.
    if (*echo != WaveCaptureRegister::kAccepted) return CaptureOutcome::Refused;
    requested_ = true;
    const CaptureOutcome polled = AwaitCompletion(stopRequested);
    if (polled != CaptureOutcome::Complete) return polled;
    return ReadSamples(samples) ? CaptureOutcome::Complete : CaptureOutcome::BlockReadFailed;
}

bool WaveCapture::PreRead(WaveKind kind)
{
    const auto block = ReadBlock(cx_.link, Peak::kBlock);
    if (!block) return false;
    switch (kind) {
    // The received kinds read their peak with Word and the filter kinds with Lng; the forward
    // kinds pair with TriggerU and the reverse kinds with TriggerD.
    case WaveKind::ForwardReceived: level_ = WaveLevel{double(block->Word(Peak::PeakU)), block->Scaled(Peak::TriggerU)}; break;
    case WaveKind::ReverseReceived: level_ = WaveLevel{double(block->Word(Peak::PeakD)), block->Scaled(Peak::TriggerD)}; break;
    case WaveKind::ForwardFilter: level_ = WaveLevel{double(block->Lng(Peak::FilterPeakU)), block->Scaled(Peak::TriggerU)}; break;
    case WaveKind::ReverseFilter: level_ = WaveLevel{double(block->Lng(Peak::FilterPeakD)), block->Scaled(Peak::TriggerD)}; break;
    // A zero level, whose Line() is 0.
    case WaveKind::Correlation: level_ = WaveLevel{}; break;  // the block has no line for it
    }
    return true;
}

CaptureOutcome WaveCapture::AwaitCompletion(const std::function<bool()>& stopRequested)
{
    // kNone and kComplete are checked before the limit, so the 200th poll can still complete. The
    // limit is checked before stopRequested, so on that poll PollLimit wins over Stopped. At 50 ms
    // per pause, reaching the limit takes at least 10 s.
    for (int polls = 1;; ++polls) {
        // Running events before each pause lets a click on the stop button be seen by
        // stopRequested.
        cx_.loop.DoEvents();
        platform::WaitMs(cx_.loop, kPollPauseMs);
        const auto state = ReadField(cx_.link, kCommand);
        if (!state) return CaptureOutcome::PollFailed;
        const std::int32_t value = state->Int(kCommand);
        if (value == WaveCaptureRegister::kNone) {
            requested_ = false;
            return CaptureOutcome::Abandoned;
        }
        if (value == WaveCaptureRegister::kComplete) return CaptureOutcome::Complete;
        if (polls >= kPollLimit) return CaptureOutcome::PollLimit;
        if (stopRequested && stopRequested()) return CaptureOutcome::Stopped;
    }
}

// Sample n = j * kSamplesPerBlock + k. For example, with 32 samples per block, block 1 sample 0
// lands at n = 32. If a block read fails, the earlier blocks stay written.
bool WaveCapture::ReadSamples(WaveSamples& samples)
{
    for (int j = 0; j < WaveSampleBuffer::kBlocks; ++j) {
        cx_.loop.DoEvents();
        const auto block = ReadBlock(cx_.link, WaveSampleBuffer::Block(j), CommModeBlock);
        if (!block) return false;
        for (int k = 0; k < WaveSampleBuffer::kSamplesPerBlock; ++k) {
            const int n = j * WaveSampleBuffer::kSamplesPerBlock + k;
            samples[static_cast<std::size_t>(n)] = block->Lng(WaveSampleBuffer::Sample(n));
        }
    }
    return true;
}

bool WaveCapture::Release() { return WriteRegister(cx_.link, kCommand.address, WaveCaptureRegister::kNone); }

}  // namespace qv
