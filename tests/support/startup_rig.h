#pragma once
// The tool about to start: a folder holding the executable's tool settings file, a simulated
// converter on a port that is not open yet, and a virtual clock. The test writes the
// settings, calls Start() and lets time run.

#include <functional>
#include <string>

#include "context.h"
#include "converter.h"
#include "converter_map.h"
#include "platform/instance_lock.h"
#include "platform/virtual_event_loop.h"
#include "shell/startup.h"
#include "support/temp_dir.h"
#include "virtual_port.h"

namespace qv::test {

class FakeInstanceLock : public platform::InstanceLock {
public:
    bool TryLock() override { return !otherInstance; }
    bool otherInstance = false;
};

struct StartupRig {
    StartupRig() { ctx.exeFolder = dir.Path().string(); }

    // Writes `content` as the settings file `name` beside the executable.
    void WriteIni(const std::string& content, const std::string& name = "QVN.ini") { WriteFile(dir.File(name), content); }

    bool Start(std::int32_t userLcid = 1033) { return Main(ctx, lock, userLcid); }

    // Runs `act` when the clock has moved `ms` on from now, as a user acting then would, also
    // while a handler is waiting in the pump.
    void At(std::uint32_t ms, std::function<void()> act) { loop.Post(ms, std::move(act)); }

    // The frames the converter received, as hex, in order.
    std::vector<std::string> Frames() const
    {
        std::vector<std::string> frames;
        for (const auto& f : converter.Requests()) frames.push_back(sim::HexBytes(f));
        return frames;
    }

    TempDir dir;
    platform::VirtualEventLoop loop;
    sim::Converter converter;
    sim::Behaviours behaviours = sim::MapConverterRegisters(converter);
    sim::VirtualPort port{loop, converter};
    Context ctx{loop, port};
    FakeInstanceLock lock;
};

}  // namespace qv::test
