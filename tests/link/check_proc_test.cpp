/*
 * Table test of CheckNumText: a length of zero or less gives 1, text taken as a number gives 0,
 * and rejected text gives -1.
 */
#include "link/check_proc.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(CheckNumText, Cases)
{
    struct Case {
        const char* text;
        int length;
        int expected;
    };
    // Only the first length bytes are judged: "12x" with length 2 passes, while "12" with length 3
    // also takes in the terminating nul and fails.
    const Case cases[] = {
        {"", 0, 1},        {"12", -1, 1},      {"-", 1, -1},       {".", 1, -1},       {",", 1, -1},
        {"+", 1, 0},       {"-12.5", 5, 0},    {"12-", 3, -1},     {"1.2.3", 5, 0},    {"1,000.5", 7, 0},
        {"-.5", 3, 0},     {".5", 2, -1},      {"5-", 2, -1},      {"+-1", 3, -1},     {" 5", 2, -1},
        {"1e5", 3, -1},    {"abc", 3, -1},     {"０", 1, -1},      {"1０", 2, -1},     {"12", 3, -1},
        {"12x", 2, 0},     {"7", 1, 0},        {"0.", 2, 0},       {"1 ", 2, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckNumText(c.text, c.length), c.expected) << '"' << c.text << "\" " << c.length;
}

}  // namespace
}  // namespace qv
