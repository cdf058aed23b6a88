// The settings-file readers on any file: the tool settings keys, the units and chart scales and
// the page stores of a user settings file. Whatever a file holds, what the tool writes of it
// reads back the same: written, read and written again gives the same file.

#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "context.h"
#include "platform/ini_file.h"
#include "platform/virtual_event_loop.h"
#include "shell/param_file.h"
#include "shell/tool_ini.h"
#include "support/scripted_port.h"

namespace {

using namespace qv;

void Require(bool ok)
{
    if (!ok) std::abort();
}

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
        std::ifstream saved(scratch, std::ios::binary);
        return {std::istreambuf_iterator<char>(saved), std::istreambuf_iterator<char>()};
    }

    platform::VirtualEventLoop loop;
    fuzz::ScriptedPort port{loop, {}};
    Context ctx{loop, port};
};

const std::string& ScratchFile()
{
    static const std::string path = [] {
        const auto shm = std::filesystem::path("/dev/shm");
        std::string folder = ((std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path()) /
                              "qv_settings_fuzz.XXXXXX").string();
        Require(::mkdtemp(folder.data()) != nullptr);
        return folder + "/fuzz.ini";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const int skipLang = in.ConsumeBool() ? 1 : 0;
    const std::string content = in.ConsumeRemainingBytesAsString();

    Reader first(platform::IniFile::Parse(content), skipLang);
    const std::string written = first.Written(ScratchFile());
    Reader second(platform::IniFile::Parse(written), skipLang);
    Require(second.Written(ScratchFile()) == written);
    return 0;
}
