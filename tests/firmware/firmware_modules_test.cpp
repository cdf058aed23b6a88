#include "firmware/firmware_modules.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace qv {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::string Text(std::size_t n, char fill) { return std::string(n, fill); }

TEST(FirmwareModules, LoadPadsOddFilesAndRefusesWhatCannotBeSent)
{
    test::TempDir dir;
    struct Case { std::string content; std::optional<std::size_t> padded; };
    const Case cases[] = {
        {"\x01\x02\x03", 4},
        {"\x01\x02", 2},
        {Text(kMaxModuleFileBytes, 'x'), kMaxModuleFileBytes},
        {Text(kMaxModuleFileBytes - 1, 'x'), kMaxModuleFileBytes},
        {Text(kMaxModuleFileBytes + 1, 'x'), std::nullopt},  // its pad byte has no room
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::string path = dir.File("KTV_CNTL.bin");
        test::WriteFile(path, c.content);
        const auto image = LoadModuleFile(path);
        ASSERT_EQ(image.has_value(), c.padded.has_value()) << c.content.size();
        if (!image) continue;
        EXPECT_EQ(image->data.size(), *c.padded);
        EXPECT_EQ(image->fileLength, c.content.size());
        if (c.content.size() % 2 != 0) {
            EXPECT_EQ(image->data.back(), 0xFF);
        }
    }
    EXPECT_FALSE(LoadModuleFile(dir.File("missing.bin")));
    EXPECT_FALSE(LoadModuleFile(dir.Path().string()));  // a folder
}

TEST(FirmwareModules, IdentificationCodeAtItsOffset)
{
    const auto image = [](std::string content) {
        ModuleImage m;
        m.data.assign(content.begin(), content.end());
        m.fileLength = content.size();
        if (m.fileLength % 2 != 0) m.data.push_back(0xFF);
        return m;
    };
    const FirmwareModule& boot = kFirmwareModules[1];
    const std::string code = boot.idCode;
    EXPECT_TRUE(CheckIdCode(image(Text(1280, 0) + code), 1280, code));
    EXPECT_TRUE(CheckIdCode(image(Text(1280, 0) + code + "tail"), 1280, code));
    EXPECT_FALSE(CheckIdCode(image(Text(1280, 0) + code.substr(0, 15)), 1280, code));  // shorter than 1296
    // The right code at offset 0 is not enough for the boot module.
    EXPECT_FALSE(CheckIdCode(image(code + Text(1300, 0)), 1280, code));
    EXPECT_FALSE(CheckIdCode(image("\x01\x02\x03"), 0, kFirmwareModules[0].idCode));
    // The pad byte is no part of the file: a code ending in it does not count.
    EXPECT_FALSE(CheckIdCode(image(std::string(kFirmwareModules[0].idCode).substr(0, 15)), 0, kFirmwareModules[0].idCode));
    EXPECT_FALSE(CheckIdCode(image("KTV_CNTL_KTV1SYs"), 0, "KTV_CNTL_KTV1SYS"));
}

TEST(FirmwareModules, CompareUploadLooksAtTheFileBytesOnly)
{
    ModuleImage odd;
    odd.data = {1, 2, 3, 0xFF};
    odd.fileLength = 3;
    EXPECT_TRUE(CompareUpload(odd, Bytes{1, 2, 3, 0x00}));           // the pad is not compared
    EXPECT_TRUE(CompareUpload(odd, Bytes{1, 2, 3}));                 // nor need it come
    EXPECT_TRUE(CompareUpload(odd, Bytes{1, 2, 3, 0x77, 0x0D, 0x0A}));  // nor what follows the module
    EXPECT_FALSE(CompareUpload(odd, Bytes{1, 2, 4, 0xFF}));
    // A reply shorter than the file fails, even where its missing tail would read as 0.
    ModuleImage zeros;
    zeros.data = {7, 0, 0, 0};
    zeros.fileLength = 4;
    EXPECT_FALSE(CompareUpload(zeros, Bytes{7}));
    EXPECT_FALSE(CompareUpload(odd, Bytes{1, 2}));
}

TEST(FirmwareModules, UploadFileNameAndSave)
{
    EXPECT_EQ(UploadFilePath("C:\\work\\KTV_CNTL", {2024, 1, 31, 9, 30, 5}), "C:\\work\\KTV_CNTL_20240131093005.bin");
    test::TempDir dir;
    const std::string path = UploadFilePath(dir.File("KTV_BOOT"), {2026, 12, 14, 23, 59, 59});
    EXPECT_EQ(std::filesystem::path(path).filename(), "KTV_BOOT_20261214235959.bin");
    const Bytes image{0x00, 0x45, 0xFF, 0x0A};
    EXPECT_FALSE(SaveUploadFile(path, image));
    EXPECT_EQ(test::ReadFile(path), std::string("\x00\x45\xFF\x0A", 4));
    EXPECT_TRUE(SaveUploadFile(dir.File("no such folder/KTV_BOOT_1.bin"), image));
}

}  // namespace
}  // namespace qv
