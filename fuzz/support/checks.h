#pragma once
// What the fuzz targets need beside their readers: a broken invariant ends the run as a finding,
// and a file to go through when a reader takes a path.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace qv::fuzz {

// A finding when `ok` is false: libFuzzer keeps the input that led here.
inline void Require(bool ok)
{
    if (!ok) std::abort();
}

// A file named `name` in a folder of this run's own, in memory where the system offers it.
inline std::string ScratchFile(const std::string& name)
{
    static const std::string folder = [] {
        namespace fs = std::filesystem;
        const fs::path shm("/dev/shm");
        std::string path = ((fs::is_directory(shm) ? shm : fs::temp_directory_path()) / "qv_fuzz.XXXXXX").string();
        Require(::mkdtemp(path.data()) != nullptr);
        return path;
    }();
    return folder + "/" + name;
}

// The bytes of the file at `path` ("" when there is none).
inline std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace qv::fuzz
