#pragma once
// The register link talking to a simulated converter in virtual time, without the rest of the
// tool: what the link's own tests start from. SimContext (sim_context.h) is the same line under
// a whole tool context.
//
//     sim::SimLink sim;                          // port open at 9600,O,8,1, station "00"
//     RequestFrame request{0, 0x03, 0x01, 0x00, 0x00, 0x02};
//     CommSendRecv(sim.link, request, 7, reply, 8, CommModeNormal);
//
//     sim::SimLink line("9600,O,8,1", {1, 2, 5});   // a bus of three converters
//     line.bus.At(5).converter.FailAlways(sim::Fault::Silence());

#include <initializer_list>
#include <string>
#include <vector>

#include "converter.h"
#include "converter_map.h"
#include "link/link_context.h"
#include "platform/virtual_event_loop.h"
#include "station_bus.h"
#include "virtual_port.h"

namespace qv::sim {

// Converters at `stations` on a line behind a virtual serial port, in virtual time.
struct SimLine {
    explicit SimLine(std::initializer_list<std::uint8_t> stations) : bus(stations) {}
    SimLine(const SimLine&) = delete;
    SimLine& operator=(const SimLine&) = delete;

    // The last frame on the line, as hex ("01 03 01 50 00 01 85 E7").
    std::string LastRequest() const;
    // The frames the converter received since the last call, as hex without their CRC
    // ("00 03 01 00 00 01"), in order.
    std::vector<std::string> TakeRequests();

    platform::VirtualEventLoop loop;
    StationBus bus;
    // The first converter on the line and its quirks on demand
    // (behaviours.store->echoesZero = true).
    Converter& converter = bus.First().converter;
    Behaviours& behaviours = bus.First().behaviours;
    VirtualPort port{loop, bus};
};

// Sets the link state as the tool settings file would (port "1", `settings`, station "00",
// three retries) and opens the port; the tool's own faults throw (LinkContext::strictChecks).
// A port that does not open throws std::invalid_argument.
void OpenSimulatedLink(LinkContext& link, const std::string& settings);

struct SimLink : SimLine {
    // The link opened to a line with converters at `stations` (one at station 1 unless told).
    explicit SimLink(const std::string& settings = "9600,O,8,1", std::initializer_list<std::uint8_t> stations = {1});

    LinkContext link{loop, port};
};

}  // namespace qv::sim
