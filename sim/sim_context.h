#pragma once
// A tool context talking to a simulated converter in virtual time: what nearly every test
// starts from.
//
//     sim::SimContext sim;                       // port open at 9600,O,8,1, station "00"
//     RequestFrame request{0, 0x03, 0x01, 0x00, 0x00, 0x02};
//     CommSendRecv(sim.ctx.link, request, 7, reply, 8, CommModeNormal);
//
//     sim::SimContext line("9600,O,8,1", {1, 2, 5});   // a bus of three converters
//     line.bus.At(5).converter.FailAlways(sim::Fault::Silence());

#include <string>
#include <vector>

#include "context.h"
#include "converter.h"
#include "converter_map.h"
#include "platform/virtual_event_loop.h"
#include "station_bus.h"
#include "virtual_port.h"

namespace qv::sim {

struct SimContext {
    // Sets CommLink as the tool settings file would (port "1", `settings`, station "00",
    // three retries) and opens the port to a line with converters at `stations` (one at
    // station 1 unless told). The tool's own faults throw (LinkContext::strictChecks).
    explicit SimContext(const std::string& settings = "9600,O,8,1", std::initializer_list<std::uint8_t> stations = {1});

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
    Context ctx{loop, port};
};

}  // namespace qv::sim
