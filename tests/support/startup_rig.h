#pragma once
// The tool about to start from a folder of the test's own, as the program starts it: the test
// writes the executable's settings files there, calls Start() and lets time run. What it runs
// on is its line: StartupRig's is a simulated converter in virtual time; the program tests'
// (tests/app/app_rig.h) is convsim over a pseudo-terminal in real time.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "context.h"
#include "converter.h"
#include "converter_map.h"
#include "platform/instance_lock.h"
#include "platform/virtual_event_loop.h"
#include "settings/tool_ini.h"
#include "shell/startup.h"
#include "support/temp_dir.h"
#include "virtual_port.h"

namespace qv::test {

class FakeInstanceLock : public platform::InstanceLock {
public:
    bool TryLock() override { return !otherInstance; }
    bool otherInstance = false;
};

// The tool on `Line`, made before it: the line's `loop` and serial `port`, and the `dialogs`
// that show themselves where the line has them (else the test answers them in ctx.script).
template <class Line>
class StartingTool : public Line {
public:
    template <class... LineArgs>
    explicit StartingTool(LineArgs&&... lineArgs) : Line(std::forward<LineArgs>(lineArgs)...)
    {
        ctx.exeFolder = dir.Path().string();
    }

    // Writes `content` as the settings file `name` beside the executable.
    void WriteIni(const std::string& content, const std::string& name = std::string(kToolIniName)) const
    {
        WriteFile(dir.File(name), content);
    }
    // The tool settings file beside the executable.
    std::string ToolIni() const { return dir.File(std::string(kToolIniName)); }

    bool Start(std::int32_t userLcid = 1033) { return Main(ctx, lock, userLcid); }

    TempDir dir;
    Context ctx = ContextOn(*this);
    FakeInstanceLock lock;

private:
    static Context ContextOn(Line& line)
    {
        if constexpr (requires { line.dialogs; })
            return Context(line.loop, line.port, line.dialogs);
        else
            return Context(line.loop, line.port);
    }
};

// A simulated converter on a port that is not open yet, and a virtual clock.
struct VirtualLine {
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

    platform::VirtualEventLoop loop;
    sim::Converter converter;
    sim::Behaviours behaviours = sim::MapConverterRegisters(converter);
    sim::VirtualPort port{loop, converter};
};

using StartupRig = StartingTool<VirtualLine>;

}  // namespace qv::test
