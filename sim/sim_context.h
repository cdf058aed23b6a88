#pragma once
// A tool context talking to a simulated converter in virtual time: what nearly every test
// starts from. The line is SimLine's (sim_link.h).
//
//     sim::SimContext sim;                       // port open at 9600,O,8,1, station "00"
//     RequestFrame request{0, 0x03, 0x01, 0x00, 0x00, 0x02};
//     CommSendRecv(sim.ctx.link, request, 7, reply, 8, CommModeNormal);
//
//     sim::SimContext line("9600,O,8,1", {1, 2, 5});   // a bus of three converters
//     line.bus.At(5).converter.FailAlways(sim::Fault::Silence());

#include <initializer_list>
#include <string>

#include "context.h"
#include "sim_link.h"

namespace qv::sim {

struct SimContext : SimLine {
    // The tool's link opened as OpenSimulatedLink does, to a line with converters at `stations`
    // (one at station 1 unless told).
    explicit SimContext(const std::string& settings = "9600,O,8,1", std::initializer_list<std::uint8_t> stations = {1});

    Context ctx{loop, port};
};

}  // namespace qv::sim
