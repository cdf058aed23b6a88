#pragma once
// The converter's four firmware modules and their files. Each module travels as one file,
// base name + ".bin", recognised by a 16-character identification code at a fixed offset;
// an uploaded module is saved beside it as base name + "_" + yyyymmddhhmmss + ".bin".

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/local_time.h"

namespace qv {

struct FirmwareModule {
    const char* caption;        // download tab and wait dialog
    const char* uploadCaption;  // upload tab
    const char* baseName;
    const char* idCode;         // 16 ASCII characters
    std::size_t codeOffset;
    std::uint8_t downloadId;
    std::uint8_t uploadId;
    std::uint8_t area;
    std::uint32_t address;
};

// In the order a run takes them; the row is the index of the module's boxes on both tabs.
inline constexpr std::array<FirmwareModule, 4> kFirmwareModules = {{
    {"SYSTEM EXECUTION MODULE", "SYSTEM EXECUTTON MODULE", "KTV_CNTL", "KTV_CNTL_KTV1SYS",
     0, 0xFC, 0xEC, 3, 0x00030000},
    {"BOOT MODULE", "BOOT MODULE", "KTV_BOOT", "KTV_BOOT_KTV1SYS",
     1280, 0xFF, 0xEF, 0, 0x00000000},
    {"UPDATE MODULE OF SOFTWARE", "UPDATE MODULE OF SOFTWARE", "KTV_UPSYS", "KTVUPSYS_KTV1SYS",
     0, 0xFE, 0xEE, 1, 0xFFF80000},
    {"HIGH-SPEED EXECUTION MODULE", "HIGH-SPEED EXECUTION MODULE", "KTV_SPEED", "KTV_SPED_KTV1SYS",
     0, 0xFD, 0xED, 2, 0xFFF80000},
}};
inline constexpr std::size_t kIdCodeLength = 16;

// The version check reads 20 bytes under its own module id.
inline constexpr std::uint8_t kVersionCheckId = 0xEB;
inline constexpr std::int32_t kVersionDataLength = 20;

// The largest module file the converter takes.
inline constexpr std::size_t kMaxModuleFileBytes = 0x70000;

// A module file in memory: its bytes, followed by one FFh when their count is odd, so that
// the data always has an even length. Loaded once, the same bytes are checked and sent.
struct ModuleImage {
    std::vector<std::uint8_t> data;  // padded
    std::size_t fileLength = 0;      // without the pad
};

// The module file at `path`; none when it cannot be read, is empty or is larger than
// kMaxModuleFileBytes.
std::optional<ModuleImage> LoadModuleFile(const std::string& path);

// Whether the identification code stands at `offset` of the loaded file.
bool CheckIdCode(const ModuleImage& image, std::size_t offset, std::string_view code);

// Whether the converter's reply holds the module file: every byte of the file (the pad is not
// compared, nor need it come) equals the reply's byte at its place. A reply shorter than the
// file never does.
bool CompareUpload(const ModuleImage& image, std::span<const std::uint8_t> reply);

// "<basePath>_yyyymmddhhmmss.bin".
std::string UploadFilePath(const std::string& basePath, const platform::LocalTime& time);

// Writes the uploaded image as a new file (nothing at `path` is replaced or written through);
// what went wrong, if anything.
std::error_code SaveUploadFile(const std::string& path, std::span<const std::uint8_t> image);

}  // namespace qv
