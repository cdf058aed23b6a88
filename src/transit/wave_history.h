#pragma once
// The captures of the transit-time page's current (or last) collection run: a ring of 254
// captures with the local time at which each was complete, and the waveform CSV written from
// it. One slot more than the ring holds is kept empty, so that a reader walking the slots
// from 0 stops at the first empty one at the latest.

#include <memory>
#include <optional>
#include <string>

#include "platform/local_time.h"
#include "transit/wave_capture.h"

namespace qv {

struct Context;

class WaveHistory {
public:
    static constexpr int kSlots = 255;
    static constexpr int kRing = 254;  // slots written, 0 to 253

    WaveHistory();

    // Every slot empty, every sample 0, the write index 0, no data.
    void Clear();
    // A complete capture into the slot at the write index, which then moves on (253 to 0).
    void Store(const WaveSamples& samples, const platform::LocalTime& time);

    int HistoryIndex() const { return index_; }  // the slot the next capture writes
    bool HistoryFilled() const { return filled_; }  // a capture of this run was stored
    // The slots written, from 0 up to the first empty one (slot order, not time order once
    // the ring has wrapped).
    int Count() const;
    const std::optional<platform::LocalTime>& HistoryTime(int slot) const;
    const WaveSamples& HistorySamples(int slot) const;

private:
    struct Slot {
        std::optional<platform::LocalTime> time;  // none: empty
        WaveSamples samples{};
    };
    std::unique_ptr<Slot[]> slots_;  // kSlots, allocated once with the page
    int index_ = 0;
    bool filled_ = false;
};

// The waveform CSV of the history: 1027 lines, one column per capture in slot order, every
// column named by `kindName`; texts in the user-interface language.
std::string WaveformCsv(const WaveHistory& history, const Context& cx, const std::string& kindName);

}  // namespace qv
