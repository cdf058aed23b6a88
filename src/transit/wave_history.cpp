/*
 * Keeps a collection run's captures in kSlots heap slots and writes them out as a CSV. Store
 * writes at index_ and wraps it modulo kRing, so slot 254 is never written. Count walks from slot
 * 0 to the first slot without a time, so it can return at most 254. WaveformCsv takes Count once
 * and then reads HistoryTime and HistorySamples for each slot below it.
 */
#include "transit/wave_history.h"

#include <stdexcept>
#include <vector>

#include "context.h"
#include "platform/csv.h"
#include "resources/text_ids.h"

namespace qv {

WaveHistory::WaveHistory() : slots_(std::make_unique<Slot[]>(kSlots)) {}

void WaveHistory::Clear()
{
    // The spare slot 254 is reset as well, so it stays empty for Count.
    for (int i = 0; i < kSlots; ++i) {
        slots_[i].time.reset();
        slots_[i].samples.fill(0);
    }
    index_ = 0;
    filled_ = false;
}

void WaveHistory::Store(const WaveSamples& samples, const platform::LocalTime& time)
{
    Slot& slot = slots_[index_];
    slot.samples = samples;
    slot.time = time;
    filled_ = true;
    // From 253 the index goes to (253 + 1) % 254 = 0, and the next capture overwrites slot 0.
    index_ = (index_ + 1) % kRing;
}

int WaveHistory::Count() const
{
    int n = 0;
    while (n < kSlots && slots_[n].time) ++n;
    return n;
}

const std::optional<platform::LocalTime>& WaveHistory::HistoryTime(int slot) const
{
    // Any slot outside 0 to 254 throws std::out_of_range instead of reading past the array.
    if (slot < 0 || slot >= kSlots) throw std::out_of_range("no history slot " + std::to_string(slot));
    return slots_[slot].time;
}

const WaveSamples& WaveHistory::HistorySamples(int slot) const
{
    if (slot < 0 || slot >= kSlots) throw std::out_of_range("no history slot " + std::to_string(slot));
    return slots_[slot].samples;
}

std::string WaveformCsv(const WaveHistory& history, const Context& cx, const std::string& kindName)
{
    const int captures = history.Count();
    std::vector<std::string> lines;
    lines.reserve(3 + WaveSampleBuffer::kSamples);
    std::vector<std::string> fields;
    const auto row = [&](std::string first, auto&& column) {
        fields.assign(1, std::move(first));
        for (int slot = 0; slot < captures; ++slot) fields.push_back(column(slot));
        lines.push_back(platform::CsvLine(fields));
    };
    lines.push_back("<" + platform::CsvField(cx.Text(kMeasurementResultText)) + ">,,");
    // Every slot below Count has a time, so the dereference always finds a value.
    row(cx.Text(kMeasurementTimeText), [&](int slot) { return platform::DateTimeText(*history.HistoryTime(slot)); });
    row(cx.Text(kKindText), [&](int) { return kindName; });
    for (int n = 0; n < WaveSampleBuffer::kSamples; ++n) {
        const auto sample = static_cast<std::size_t>(n);
        // Only the first sample row has the FIFO COUNTER label; the others are numbered from [2]
        // to [1024]. With the heading and the two rows above, this gives 1027 lines.
        row(n == 0 ? std::string("FIFO COUNTER[1]") : "[" + std::to_string(n + 1) + "]",
            [&](int slot) { return std::to_string(history.HistorySamples(slot)[sample]); });
    }
    return platform::CsvText(lines);
}

}  // namespace qv
