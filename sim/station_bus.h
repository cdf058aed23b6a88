#pragma once
// An RS-485 line of converters: each has its own station number, register map and memory,
// hears every frame on the line and answers only those addressed to its own station (or to
// station 0, as a converter alone on its line does). A station number no converter has stays
// silent, as an absent converter does. A frame that several converters answer (station 0 on a
// bus of more than one) gets no reply the tool could read: the replies collide on the wire.
//
//     sim::StationBus bus({1, 2, 5});
//     bus.At(5).converter.FailNext(sim::Fault::Late(250));   // station 5 answers late once
//     sim::VirtualPort port{loop, bus};

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <span>
#include <vector>

#include "converter.h"
#include "converter_map.h"

namespace qv::sim {

class StationBus final : public Responder {
public:
    struct Station {
        explicit Station(std::uint8_t number) : converter(number), behaviours(MapConverterRegisters(converter)) {}
        Converter converter;
        Behaviours behaviours;  // its quirks on demand
    };

    // One converter at each of these station numbers, as a new converter comes up. No number
    // at all, or one twice, throws std::invalid_argument.
    explicit StationBus(std::span<const std::uint8_t> stations);
    StationBus(std::initializer_list<std::uint8_t> stations)
        : StationBus(std::span<const std::uint8_t>(stations.begin(), stations.size())) {}

    // The converter at `station`; std::out_of_range when the bus has none there.
    Station& At(std::uint8_t station);
    // The converter named first.
    Station& First() { return stations_.front(); }
    std::size_t Size() const { return stations_.size(); }
    // Every converter answers this long after a request.
    void SetReplyDelayMs(std::uint32_t ms);

    std::optional<Reply> Respond(std::span<const std::uint8_t> frame, std::uint64_t nowMs) override;

    // Every frame on the line, in order, unless the bus keeps none.
    const std::vector<std::vector<std::uint8_t>>& Requests() const { return requests_; }
    void ClearRequests() { requests_.clear(); }
    // Whether the bus and its converters keep the frames they hear.
    void KeepRequests(bool keep);

private:
    std::deque<Station> stations_;  // a deque, so a station stays where it is
    bool keepRequests_ = true;
    std::vector<std::vector<std::uint8_t>> requests_;
};

}  // namespace qv::sim
