// The settings-file readers on any file: the tool settings keys, the units and chart scales and
// the page stores of a user settings file. Whatever a file holds, what the tool writes of it
// settles: read and written again a few times, it reads back as it was written. (The first trips
// may change texts: a key a file lacks or holds unusable keeps the record's initial value, and
// an empty port key reads as "00", which reads back as port "0".)

#include <fuzzer/FuzzedDataProvider.h>

#include <memory>
#include <string>

#include "context.h"
#include "platform/ini_file.h"
#include "platform/virtual_event_loop.h"
#include "settings/param_file.h"
#include "settings/tool_ini.h"
#include "support/checks.h"
#include "support/scripted_port.h"

namespace {

using namespace qv;
using fuzz::Require;
using fuzz::ScratchFile;

// A tool that has read `file` the way start-up (skipLang 0) or File > Open (1) reads one.
struct Reader {
    Reader(const platform::IniFile& file, int skipLang)
    {
        ctx.exeFolder = "/opt/quorvane2";
        ReadIniKeys(ctx, file, skipLang);
        ReadUnitScaleKeys(ctx, file);
        ReadParamKeys(ctx, file);
    }
    // Everything the tool writes of what it read, as the bytes of a file.
    std::string Written(const std::string& scratch)
    {
        platform::IniFile out;
        WriteIniKeys(out, ctx);
        WriteUnitScaleKeys(out, ctx);
        WriteParamKeys(out, ctx);
        Require(out.Save(scratch));
        return fuzz::FileBytes(scratch);
    }

    platform::VirtualEventLoop loop;
    fuzz::ScriptedPort port{loop, {}};
    Context ctx{loop, port};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const int skipLang = in.ConsumeBool() ? 1 : 0;
    const std::string content = in.ConsumeRemainingBytesAsString();

    std::string written = Reader(platform::IniFile::Parse(content), skipLang).Written(ScratchFile("fuzz.ini"));
    for (int trip = 0;; ++trip) {
        std::string again = Reader(platform::IniFile::Parse(written), skipLang).Written(ScratchFile("fuzz.ini"));
        if (again == written) break;
        Require(trip < 3);
        written = std::move(again);
    }
    return 0;
}
