#include "sim_context.h"

#include <span>
#include <stdexcept>

#include "converter_map.h"
#include "link/comm_port.h"

namespace qv::sim {

SimContext::SimContext(const std::string& settings, std::initializer_list<std::uint8_t> stations) : bus(stations)
{
    ctx.link.strictChecks = true;
    CommLink& link = ctx.link.state;
    link.gPort = "1";
    link.gCommSettings = settings;
    const auto first = settings.find(',');
    const auto second = settings.find(',', first + 1);
    link.gSpeed = settings.substr(0, first);
    link.gParity = settings.substr(first + 1, second - first - 1);
    link.gStopBit = settings.substr(settings.rfind(',') + 1);
    link.gTransMethod = "RS232C";
    link.gStationNo = "00";
    link.gRetryNo = 3;
    if (!OpenPort(ctx.link, 1, settings))
        throw std::invalid_argument("cannot open the simulated port with " + settings);
}

std::string SimContext::LastRequest() const
{
    const auto& requests = converter.Requests();
    return requests.empty() ? std::string() : HexBytes(requests.back());
}

std::vector<std::string> SimContext::TakeRequests()
{
    std::vector<std::string> sent;
    for (const auto& frame : converter.Requests()) sent.push_back(HexBytes(std::span(frame).first(frame.size() - 2)));
    converter.ClearRequests();
    return sent;
}

}  // namespace qv::sim
