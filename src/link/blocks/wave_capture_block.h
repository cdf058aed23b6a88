#pragma once
// The converter's waveform capture: the command register that asks for one capture of a kind
// of waveform, the peak and trigger levels of the received signal, and the 1024 samples of
// the capture. Used by the transit-time page's collection and the verification run.

#include <cstdint>

#include "link/register_block.h"

namespace qv {

// The waveform a capture asks for, written to the capture register.
enum class WaveKind : std::uint8_t {
    ForwardReceived = 1,  // U received wave
    ReverseReceived = 2,  // D received wave
    ForwardFilter = 3,    // U filter output
    ReverseFilter = 4,    // D filter output
    Correlation = 5,
};

// Holding 360, written and read with single-word requests.
namespace WaveCaptureRegister {
inline constexpr Field kCommand{"WAVE_CAPTURE", RegisterSpace::Holding, 360, FieldKind::Int16};
inline constexpr std::int16_t kAccepted = 10;  // the echo of a request the converter takes
inline constexpr std::int16_t kComplete = 20;  // read: the samples are ready
inline constexpr std::int16_t kNone = 0;       // read: the capture failed, nothing is pending;
                                               // written: withdraws the pending request
}  // namespace WaveCaptureRegister

// Input 112-127, 8 words: the peaks and trigger levels of the signal the converter receives.
namespace WavePeakBlock {
inline constexpr auto I = RegisterSpace::Input;
inline constexpr Field PeakU{"PEAK_U", I, 112, FieldKind::UInt16};
inline constexpr Field PeakD{"PEAK_D", I, 114, FieldKind::UInt16};
inline constexpr Field TriggerU{"TRIGGER_U", I, 116, FieldKind::Int16, Decimals(2)};  // %
inline constexpr Field TriggerD{"TRIGGER_D", I, 118, FieldKind::Int16, Decimals(2)};
inline constexpr Field FilterPeakU{"FILTER_PEAK_U", I, 120, FieldKind::Int32};
inline constexpr Field FilterPeakD{"FILTER_PEAK_D", I, 124, FieldKind::Int32};

inline constexpr Field kFields[] = {PeakU, PeakD, TriggerU, TriggerD, FilterPeakU, FilterPeakD};
inline constexpr RegisterBlock kBlock{"WavePeakBlock", I, 112, 8, kFields};
}  // namespace WavePeakBlock

// Input 192-4287: 1024 signed 32-bit samples, read in 32 blocks of 64 words (32 samples).
namespace WaveSampleBuffer {
inline constexpr int kSamples = 1024;
inline constexpr int kBlocks = 32;
inline constexpr int kSamplesPerBlock = kSamples / kBlocks;
inline constexpr std::uint16_t kStart = 192;

constexpr Field Sample(int n)
{
    return {"SAMPLE", RegisterSpace::Input, static_cast<std::uint16_t>(kStart + 4 * n), FieldKind::Int32};
}
constexpr RegisterBlock Block(int j)
{
    return {"WaveSampleBuffer", RegisterSpace::Input, static_cast<std::uint16_t>(kStart + 128 * j),
            2 * kSamplesPerBlock, {}};
}
}  // namespace WaveSampleBuffer

}  // namespace qv
