/*
 * Renders the converter's logged requests as hex for tests. It also opens a tool link on the
 * simulated port, filling the link settings from a settings string.
 */
#include "sim_link.h"

#include <span>
#include <stdexcept>

#include "link/comm_port.h"

namespace qv::sim {

std::string SimLine::LastRequest() const
{
    const auto& requests = converter.Requests();
    return requests.empty() ? std::string() : HexBytes(requests.back());
}

std::vector<std::string> SimLine::TakeRequests()
{
    std::vector<std::string> sent;
    // Each frame loses its last two bytes before rendering, and the log is cleared, so the next
    // call returns only later requests.
    for (const auto& frame : converter.Requests()) sent.push_back(HexBytes(std::span(frame).first(frame.size() - 2)));
    converter.ClearRequests();
    return sent;
}

void OpenSimulatedLink(LinkContext& link, const std::string& settings)
{
    link.strictChecks = true;
    CommLink& state = link.state;
    state.gPort = "1";
    state.gCommSettings = settings;
    const auto first = settings.find(',');
    // "9600,O,8,1" gives speed "9600", parity "O" and stop bit "1". The data bits are not stored.
    const auto second = settings.find(',', first + 1);
    state.gSpeed = settings.substr(0, first);
    state.gParity = settings.substr(first + 1, second - first - 1);
    state.gStopBit = settings.substr(settings.rfind(',') + 1);
    state.gTransMethod = "RS232C";
    state.gStationNo = "00";
    state.gRetryNo = 3;
    if (!OpenPort(link, 1, settings)) throw std::invalid_argument("cannot open the simulated port with " + settings);
}

SimLink::SimLink(const std::string& settings, std::initializer_list<std::uint8_t> stations) : SimLine(stations)
{
    OpenSimulatedLink(link, settings);
}

}  // namespace qv::sim
