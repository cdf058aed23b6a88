/*
 * Checks the bounds ZipPackage enforces. The entry count is checked when the archive is opened.
 * Each part's size, and the running total of the parts read, are checked on Read before the part
 * is inflated. A refusal by a bound sets tooLarge, and a missing part does not.
 */
#include "platform/zip_package.h"

#include <gtest/gtest.h>

#include <string>

#include "support/crafted_workbook.h"

namespace qv::platform {
namespace {

// 2^20 = 1,048,576 bytes, which the error text below shows as "1 MB".
constexpr std::size_t kMegabyte = std::size_t{1} << 20;

TEST(ZipPackage, AnArchiveOfMoreEntriesThanItsBoundIsRefusedBeforeItIsOpened)
{
    test::Parts parts;
    for (int i = 0; i < 10; ++i) parts.emplace_back("part" + std::to_string(i), "content");
    const auto bytes = test::PackageWith("", parts);
    ZipError error;
    EXPECT_TRUE(ZipPackage::Open(bytes, error, {.entries = 10})) << error.text;
    // The entry bound is inclusive: ten parts pass a bound of 10, and the same ten fail a bound of
    // 9.
    EXPECT_FALSE(ZipPackage::Open(bytes, error, {.entries = 9}));
    EXPECT_EQ(error.text, "it holds more than 9 parts");
    EXPECT_TRUE(error.tooLarge);
}

TEST(ZipPackage, APartOrThePartsReadTogetherBeyondTheirBoundsAreRefusedBeforeTheyAreInflated)
{
    const std::string megabyte(kMegabyte, ' ');
    // "big" is one byte over the part bound. "one" to "three" add up to exactly the 3 MB read
    // bound, so the single byte of "four" is what overflows the total.
    const auto bytes = test::PackageWith(
        "", {{"big", megabyte + " "}, {"one", megabyte}, {"two", megabyte}, {"three", megabyte}, {"four", "4"}});
    ZipError error;
    auto package = ZipPackage::Open(bytes, error, {.part = kMegabyte, .read = 3 * kMegabyte});
    ASSERT_TRUE(package) << error.text;

    std::string content;
    EXPECT_FALSE(package->Read("big", content, error));
    EXPECT_EQ(error.text, "the part big holds more than 1 MB");
    EXPECT_TRUE(error.tooLarge);
    for (const char* name : {"one", "two", "three"}) {  // the refused part took nothing of the total
        EXPECT_TRUE(package->Read(name, content, error)) << error.text;
        EXPECT_EQ(content, megabyte);
    }
    EXPECT_FALSE(package->Read("four", content, error));
    EXPECT_EQ(error.text, "its parts hold more than 3 MB");
    EXPECT_TRUE(error.tooLarge);

    // A name absent from the archive fails for another reason, so tooLarge is reset to false.
    EXPECT_FALSE(package->Read("five", content, error));
    EXPECT_EQ(error.text, "the part five is missing");
    EXPECT_FALSE(error.tooLarge);
}

}  // namespace
}  // namespace qv::platform
