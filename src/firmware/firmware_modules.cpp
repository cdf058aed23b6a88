/*
 * Reads module files into padded images, checks their identification code, compares an uploaded
 * image with the file, and names and writes the saved upload. LoadModuleFile's image is what
 * CheckIdCode and CompareUpload read; both stop at fileLength, so the pad byte never enters a
 * comparison.
 */
#include "firmware/firmware_modules.h"

#include <algorithm>
#include <cstdio>

#include "platform/file_read.h"
#include "platform/file_writer.h"

namespace qv {

std::optional<ModuleImage> LoadModuleFile(const std::string& path)
{
    // A file too large to send is refused before it is read.
    std::string bytes;
    // The read's result tests true on failure, including a file over the limit; an empty file is
    // refused as well.
    if (platform::ReadWholeFile(path, bytes, kMaxModuleFileBytes) || bytes.empty()) return std::nullopt;
    ModuleImage image;
    image.fileLength = bytes.size();
    image.data.reserve(image.fileLength + 1);
    image.data.assign(bytes.begin(), bytes.end());
    // A 1001-byte file gives 1002 data bytes ending in FFh while fileLength stays 1001; the
    // reserve above leaves room for that byte.
    if (image.fileLength % 2 != 0) image.data.push_back(0xFF);
    return image;
}

bool CheckIdCode(const ModuleImage& image, std::size_t offset, std::string_view code)
{
    // Written as a subtraction after the offset check, so offset plus length is never formed: the
    // boot module's code at 1280 fails on a 1290-byte file because only 10 bytes remain.
    if (offset > image.fileLength || image.fileLength - offset < code.size()) return false;
    return std::equal(code.begin(), code.end(), image.data.begin() + static_cast<std::ptrdiff_t>(offset),
                      [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; });
}

bool CompareUpload(const ModuleImage& image, std::span<const std::uint8_t> reply)
{
    if (reply.size() < image.fileLength) return false;
    return std::equal(image.data.begin(), image.data.begin() + static_cast<std::ptrdiff_t>(image.fileLength),
                      reply.begin());
}

std::string UploadFilePath(const std::string& basePath, const platform::LocalTime& time)
{
    char stamp[32];
    // Fields are zero-padded, so month 3 and second 7 give "03" and "07"; with a four-digit year
    // the stamp is 19 characters.
    std::snprintf(stamp, sizeof stamp, "_%04d%02d%02d%02d%02d%02d.bin", time.year, time.month, time.day, time.hour,
                  time.minute, time.second);
    return basePath + stamp;
}

std::error_code SaveUploadFile(const std::string& path, std::span<const std::uint8_t> image)
{
    // A new file: a name that is taken, by a file or a link, is a failed save.
    return platform::WriteNewFile(path, {reinterpret_cast<const char*>(image.data()), image.size()});
}

}  // namespace qv
