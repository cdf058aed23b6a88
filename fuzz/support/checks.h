#pragma once
// What the fuzz targets need beside their readers: a broken invariant ends the run as a finding,
// and a file to go through when a reader takes a path.

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>

namespace qv::fuzz {

// The folder of this run's scratch files, made when the first is asked for and removed with
// them when the target ends: when it exits, or when a check fails.
class ScratchFolder {
public:
    ScratchFolder() = default;
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() { Remove(); }

    // The folder, in memory where the system offers it.
    const std::string& Path()
    {
        if (path_.empty()) {
            namespace fs = std::filesystem;
            const fs::path shm("/dev/shm");
            std::string path = ((fs::is_directory(shm) ? shm : fs::temp_directory_path()) / "qv_fuzz.XXXXXX").string();
            if (::mkdtemp(path.data()) == nullptr) std::abort();
            path_ = std::move(path);
        }
        return path_;
    }
    void Remove()
    {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
        path_.clear();
    }

private:
    std::string path_;
};

inline ScratchFolder scratchFolder;

// For a target's model of what is right: loops over every byte whose comparisons are no guide
// for the fuzzer, and instrumented would cost more than the code under test.
#define QV_FUZZ_MODEL __attribute__((no_sanitize("coverage")))

// A finding when `ok` is false: libFuzzer keeps the input that led here, and the report says
// which check it broke.
inline void Require(bool ok, const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    if (ok) return;
    std::fprintf(stderr, "check failed at %s:%d\n", file, line);
    scratchFolder.Remove();
    std::abort();
}

// A file named `name` in the run's scratch folder.
inline std::string ScratchFile(const std::string& name) { return scratchFolder.Path() + "/" + name; }

// The bytes of the file at `path` ("" when there is none).
inline std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace qv::fuzz
