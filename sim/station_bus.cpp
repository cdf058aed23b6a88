/*
 * Builds a line of converters from a list of station numbers and stands in for the whole line as
 * one Responder. Each frame goes to every converter, and the bus keeps its own copy while
 * recording is on. A single answer passes through, while two or more are dropped as a collision.
 * Lookups scan the list by each converter's own station number.
 */
#include "station_bus.h"

#include <stdexcept>
#include <string>

namespace qv::sim {

StationBus::StationBus(std::span<const std::uint8_t> stations)
{
    if (stations.empty()) throw std::invalid_argument("a bus needs a converter");
    for (const std::uint8_t number : stations) {
        // The number is checked against the converters built so far, so {1, 2, 1} throws on the
        // second 1.
        for (const Station& station : stations_)
            if (station.converter.Station() == number)
                throw std::invalid_argument("station " + std::to_string(number) + " twice on the bus");
        stations_.emplace_back(number);
    }
}

StationBus::Station& StationBus::At(std::uint8_t station)
{
    for (Station& s : stations_)
        if (s.converter.Station() == station) return s;
    throw std::out_of_range("no converter at station " + std::to_string(station));
}

void StationBus::SetReplyDelayMs(std::uint32_t ms)
{
    for (Station& s : stations_) s.converter.SetReplyDelayMs(ms);
}

void StationBus::KeepRequests(bool keep)
{
    keepRequests_ = keep;
    for (Station& s : stations_) s.converter.KeepRequests(keep);
}

std::optional<Reply> StationBus::Respond(std::span<const std::uint8_t> frame, std::uint64_t nowMs)
{
    if (keepRequests_) requests_.emplace_back(frame.begin(), frame.end());
    std::optional<Reply> answer;
    int answers = 0;
    for (Station& s : stations_) {
        // Every converter hears the frame even after one has answered, so the count of answers is
        // complete.
        if (auto reply = s.converter.Respond(frame, nowMs)) {
            answer = std::move(reply);
            ++answers;
        }
    }
    // Two or more answers collide: station 0 on a bus {1, 2, 5} gets three, and the tool reads
    // nothing.
    if (answers > 1) return std::nullopt;
    return answer;
}

}  // namespace qv::sim
