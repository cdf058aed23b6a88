// Firmware module files on any bytes: a file the converter can take loads as its bytes, padded
// to an even length; any other is refused. Identification codes are looked for only inside the
// file, an upload compares the file's bytes only, and an uploaded image saved as a new file loads
// back as it was.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "firmware/firmware_modules.h"
#include "support/checks.h"

using namespace qv;
using fuzz::Require;
using fuzz::ScratchFile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const auto offset = in.ConsumeIntegral<std::uint32_t>();
    const std::string code = in.ConsumeRandomLengthString(kIdCodeLength);
    const std::string reply = in.ConsumeRandomLengthString(64);
    const std::vector<std::uint8_t> file = in.ConsumeRemainingBytes<std::uint8_t>();

    const std::string path = ScratchFile("module.bin");
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }
    const auto image = LoadModuleFile(path);
    Require(image.has_value() == (!file.empty() && file.size() <= kMaxModuleFileBytes));
    if (!image) return 0;
    Require(image->fileLength == file.size() && image->data.size() % 2 == 0);
    Require(std::equal(file.begin(), file.end(), image->data.begin()));
    Require(image->data.size() == file.size() || image->data.back() == 0xFF);

    const bool found = CheckIdCode(*image, offset, code);
    Require(found == (offset <= file.size() && file.size() - offset >= code.size() &&
                      std::equal(code.begin(), code.end(), file.begin() + offset,
                                 [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; })));
    const std::vector<std::uint8_t> replyBytes(reply.begin(), reply.end());
    CompareUpload(*image, replyBytes);
    Require(CompareUpload(*image, image->data));

    // The image is saved as a new file: the name left by the previous input is cleared first,
    // and a second save to the same name fails and leaves the first file as it was.
    const std::string saved = ScratchFile("upload.bin");
    std::filesystem::remove(saved);
    Require(!SaveUploadFile(saved, file));
    Require(SaveUploadFile(saved, replyBytes).value() != 0);
    const auto again = LoadModuleFile(saved);
    Require(again && again->data == image->data && again->fileLength == image->fileLength);
    return 0;
}
