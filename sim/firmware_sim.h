#pragma once
// A tool context whose firmware port reaches the simulated converter's firmware line, in
// virtual time: what the firmware tool's tests start from.
//
//     sim::FirmwareSim fw;
//     auto& tool = fw.ctx.forms.Get<frmMaint_MAIN>();
//     fw.device.FailNext(sim::FirmwareFault::Error("FLASH ERROR"));

#include "firmware_device.h"
#include "sim_context.h"
#include "virtual_firmware_port.h"

namespace qv::sim {

struct FirmwareSim {
    FirmwareSim() { ctx.firmwarePort = &port; }

    // The frames the converter received, each as hex ("02 41 EB ...").
    std::vector<std::string> Frames() const
    {
        std::vector<std::string> frames;
        for (const auto& frame : device.Frames()) frames.push_back(HexBytes(frame));
        return frames;
    }

    SimContext sim;
    Context& ctx = sim.ctx;
    platform::VirtualEventLoop& loop = sim.loop;
    FirmwareDevice device;
    VirtualFirmwarePort port{sim.loop, device};
};

}  // namespace qv::sim
