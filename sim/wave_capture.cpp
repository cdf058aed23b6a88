/*
 * Simulates the converter's waveform capture through one WaveCapture state shared with the test. A
 * write to the capture register starts a capture of one of five kinds. A later read completes it
 * once its time has come, fills the input sample buffer and reports the state. SimulatedWave
 * depends only on kind and capture number, so a test can compute the samples it will read.
 */
#include "wave_capture.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <span>

#include "block_values.h"
#include "link/convert.h"

namespace qv::sim {
namespace {

namespace Peak = WavePeakBlock;
constexpr std::uint16_t kRegister = WaveCaptureRegister::kCommand.address;

// Peaks of a sound installation: a verification passes them (5529 to 6757).
constexpr double kReceivedPeakU = 6000;
constexpr double kReceivedPeakD = 5900;
constexpr double kFilterPeakU = 600000;
constexpr double kFilterPeakD = 570000;
constexpr double kCorrelationPeak = 1000000;
constexpr double kTriggerLevel = 50.00;  // %

// A reproducible noise value in -1 to 1 for a capture and a sample.
double Noise(int capture, int n)
{
    // The capture and sample numbers are mixed by multiplication, and the shifts and multiply
    // spread the bits so neighbouring samples differ.
    std::uint32_t x = static_cast<std::uint32_t>(capture) * 2654435761u ^ static_cast<std::uint32_t>(n) * 40503u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    // x % 20001 is 0 to 20000, so the result runs from -1.0 to 1.0 in steps of 0.0001.
    return (x % 20001u) / 10000.0 - 1.0;
}

// A burst that starts at `onset`, rises to its peak in `rise` samples and dies away.
double Burst(int n, double onset, double rise, double period)
{
    // The burst is zero at and before its onset.
    const double t = n - onset;
    if (t <= 0) return 0;
    // The envelope is 0 at t = 0, exactly 1 at t = rise and decays after, so the amplitude given
    // is the burst's peak. With onset 300 and rise 30, the peak falls at sample 330.
    const double envelope = (t / rise) * (t / rise) * std::exp(2.0 * (1.0 - t / rise));
    return envelope * std::sin(2 * std::numbers::pi * t / period);
}

void FillSamples(Converter& c, WaveKind kind, int capture)
{
    const std::vector<std::int32_t> wave = SimulatedWave(kind, capture);
    // Each sample takes four bytes, so sample n sits at kStart + 4n.
    for (std::size_t n = 0; n < wave.size(); ++n)
        c.SetBytes(Space::Input, static_cast<std::uint16_t>(WaveSampleBuffer::kStart + 4 * n), LngToBytes(wave[n]));
}

}  // namespace

std::vector<std::int32_t> SimulatedWave(WaveKind kind, int capture)
{
    std::vector<std::int32_t> wave(WaveSampleBuffer::kSamples);
    // One jitter per capture, within ±2 %, scales the whole wave; sample index -1 keeps it apart
    // from the per-sample noise.
    const double jitter = 1 + 0.02 * Noise(capture, -1);
    for (int n = 0; n < WaveSampleBuffer::kSamples; ++n) {
        double v = 0;
        switch (kind) {
        // The received waves add up to ±25 of noise per sample, and the filtered ones have none.
        // The reverse bursts start 12 samples after the forward ones.
        case WaveKind::ForwardReceived: v = kReceivedPeakU * jitter * Burst(n, 300, 30, 16) + 25 * Noise(capture, n); break;
        case WaveKind::ReverseReceived: v = kReceivedPeakD * jitter * Burst(n, 312, 30, 16) + 25 * Noise(capture, n); break;
        case WaveKind::ForwardFilter: v = kFilterPeakU * jitter * Burst(n, 300, 30, 16); break;
        case WaveKind::ReverseFilter: v = kFilterPeakD * jitter * Burst(n, 312, 30, 16); break;
        case WaveKind::Correlation: {
            // The correlation peak sits at 512 shifted by capture % 5 - 2. Captures 5, 6 and 9 put
            // it at 510, 511 and 514, and the pattern repeats every five.
            const double t = n - 512 - (capture % 5 - 2);
            // A Gaussian envelope 80 samples wide times a cosine of period 16 gives
            // kCorrelationPeak times jitter at the centre.
            v = kCorrelationPeak * jitter * std::exp(-(t / 80) * (t / 80)) * std::cos(2 * std::numbers::pi * t / 16);
            break;
        }
        }
        wave[static_cast<std::size_t>(n)] = static_cast<std::int32_t>(std::lround(v));
    }
    return wave;
}

void MapWaveCapture(Converter& converter, std::shared_ptr<WaveCapture> capture)
{
    // The peak block holds the nominal peaks, without the per-capture jitter the waves carry.
    SetField(converter, Peak::PeakU, kReceivedPeakU);
    SetField(converter, Peak::PeakD, kReceivedPeakD);
    SetScaled(converter, Peak::TriggerU, kTriggerLevel);
    SetScaled(converter, Peak::TriggerD, kTriggerLevel);
    SetField(converter, Peak::FilterPeakU, kFilterPeakU);
    SetField(converter, Peak::FilterPeakD, kFilterPeakD);

    using State = WaveCapture::State;
    // The register shows the state of the capture, whatever was last written to it.
    converter.OnRead(Space::Holding, kRegister, 2,
                     [capture](Converter& c, Space, std::uint16_t, std::uint32_t) -> std::optional<std::uint8_t> {
                         WaveCapture& w = *capture;
                         // With abandons set, a running capture falls back to idle at the next
                         // read, before it can complete.
                         if (w.state == State::Running && w.abandons) w.state = State::Idle;
                         // A capture completes at the first read at or after readyAt. captures
                         // counts completions and numbers the wave, so the first wave is capture
                         // 1.
                         if (w.state == State::Running && !w.neverCompletes && c.NowMs() >= w.readyAt) {
                             FillSamples(c, w.kind, ++w.captures);
                             w.state = State::Complete;
                         }
                         // Idle reads kNone, running reads kAccepted and complete reads kComplete.
                         const std::int16_t word = w.state == State::Idle      ? WaveCaptureRegister::kNone
                                                   : w.state == State::Running ? WaveCaptureRegister::kAccepted
                                                                               : WaveCaptureRegister::kComplete;
                         c.SetWord(Space::Holding, kRegister, static_cast<std::uint16_t>(word));
                         return std::nullopt;
                     });
    converter.OnWrite(kRegister, 2,
                      [capture](Converter& c, std::uint16_t, std::span<const std::uint8_t>) -> std::optional<std::uint8_t> {
                          WaveCapture& w = *capture;
                          // The hook reads the value the write has already put in the register.
                          const auto value = static_cast<std::int16_t>(c.Word(Space::Holding, kRegister));
                          // Writing kNone cancels any capture, even a complete one.
                          if (value == WaveCaptureRegister::kNone) {
                              w.state = State::Idle;
                              return std::nullopt;
                          }
                          // Only kinds 1 to 5 pass. This check comes before refuses, so an
                          // out-of-range value is refused even when refuses is set.
                          if (value < 1 || value > 5) return kValueRefused;
                          // With refuses set, a valid kind is accepted on the wire, but nothing
                          // starts and the state stays as it was.
                          if (w.refuses) return std::nullopt;  // the echo is the kind itself
                          c.EchoInstead(static_cast<std::uint16_t>(WaveCaptureRegister::kAccepted));
                          ++w.requests;
                          w.state = State::Running;
                          w.kind = static_cast<WaveKind>(value);
                          // With a captureMs of 100, a request at converter time 2000 completes at
                          // the first read from 2100 on.
                          w.readyAt = c.NowMs() + w.captureMs;
                          return std::nullopt;
                      });
}

}  // namespace qv::sim
