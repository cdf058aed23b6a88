#pragma once
// The converter's waveform capture as the simulator models it: the capture register (holding
// 360) takes a request for a kind of waveform, reads as running until the capture is ready
// and then as complete, with the 1024 samples in the sample buffer (input 192 on); the peak
// block (input 112 to 127) holds the peaks and trigger levels of the signal. The waveforms look
// like what a converter receives: a burst that rises and dies away behind the noise, its
// filtered form, and the correlation of the two directions. Tests give the converter quirks
// through the fields.

#include <cstdint>
#include <memory>
#include <vector>

#include "converter.h"
#include "link/blocks/wave_capture_block.h"

namespace qv::sim {

struct WaveCapture {
    std::uint64_t captureMs = 100;  // from a taken request to the samples being ready
    bool refuses = false;           // requests are echoed as they came, not taken
    bool abandons = false;          // a capture under way is given up: the register reads 0
    bool neverCompletes = false;
    int requests = 0;   // requests taken
    int captures = 0;   // captures completed

    // The register's state.
    enum class State { Idle, Running, Complete } state = State::Idle;
    WaveKind kind = WaveKind::ForwardReceived;
    std::uint64_t readyAt = 0;
};

void MapWaveCapture(Converter& converter, std::shared_ptr<WaveCapture> capture);

// The samples of the `capture`-th completed capture (from 1) of a kind: each differs a little
// from the one before, as a real signal does.
std::vector<std::int32_t> SimulatedWave(WaveKind kind, int capture);

}  // namespace qv::sim
