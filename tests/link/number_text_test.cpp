/*
 * Checks the texts of link/number_text. DoubleToText gives a shortest form of at most fifteen
 * significant digits and switches to exponent form beyond them. TextToDouble accepts plain decimal
 * text only, and FormatNumber follows fixed patterns. None of them may follow the process locale.
 * The round-trip test ties the writer to the reader, so every text the program shows reads back as
 * a number with the same text.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "link/number_text.h"

namespace qv {
namespace {

TEST(DoubleToText, ShortestFormWithFifteenSignificantDigits)
{
    struct Case { double x; const char* text; };
    // 28.999999999999996 rounds at fifteen digits to 29.0000000000000, and the trailing zeros drop
    // to give "29". 123456789012345 has fifteen digits and stays plain, but 1e15 needs sixteen and
    // turns into "1E+15". 0.0001 stays plain, while 0.00001 becomes "1E-05" with a two-digit
    // exponent. Negative zero shows as "0".
    const Case cases[] = {
        {0.0, "0"}, {-0.0, "0"}, {0.29, "0.29"}, {-1.5, "-1.5"}, {1234.567, "1234.567"},
        {0.5, "0.5"}, {100.0, "100"}, {28.999999999999996, "29"}, {0.1 + 0.2, "0.3"},
        {123456789012345.0, "123456789012345"}, {1e15, "1E+15"}, {1e20, "1E+20"},
        {1234567890123456.0, "1.23456789012346E+15"}, {0.0001, "0.0001"}, {0.00001, "1E-05"},
        {-1.25e-7, "-1.25E-07"}, {1e100, "1E+100"}, {1.0 / 3.0, "0.333333333333333"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<double>::infinity(), "-Inf"},
    };
    for (const Case& c : cases) EXPECT_EQ(DoubleToText(c.x), c.text) << c.text;
}

TEST(TextToDouble, AcceptsPlainDecimalTextOnly)
{
    struct Case { const char* text; std::optional<double> value; };
    // Spaces around the number are allowed but not inside it. A comma, hex, "inf" and "nan" are
    // all refused. 1e999 overflows and gives no value rather than infinity.
    const Case cases[] = {
        {"0.29", 0.29}, {" -1.5 ", -1.5}, {"+7", 7.0}, {".5", 0.5}, {"5.", 5.0}, {"1E+20", 1e20},
        {"1.25e-7", 1.25e-7}, {"00012", 12.0},
        {"", std::nullopt}, {"   ", std::nullopt}, {".", std::nullopt}, {"-", std::nullopt},
        {"1,5", std::nullopt}, {"1.2.3", std::nullopt}, {"1e", std::nullopt}, {"1e+", std::nullopt},
        {"0x10", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt}, {"12abc", std::nullopt},
        {"1 2", std::nullopt}, {"--1", std::nullopt}, {"1e999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(TextToDouble(c.text), c.value) << '"' << c.text << '"';
}

TEST(TextToDouble, RoundTripsEveryTextOfDoubleToText)
{
    using Limits = std::numeric_limits<double>;
    // The texts are compared rather than the values, because fifteen digits cannot reproduce every
    // double.
    for (double x : {0.29, -1.5, 1e-5, 123456789012345.0, 1.23456789012346e15, 6.02214076e23, Limits::max(),
                     Limits::lowest(), Limits::min(), Limits::denorm_min(), -Limits::denorm_min()}) {
        const auto back = TextToDouble(DoubleToText(x));
        ASSERT_TRUE(back) << DoubleToText(x);
        EXPECT_EQ(DoubleToText(*back), DoubleToText(x));
    }
    // The text of the largest double, rounded up to 15 digits, lies above it and still reads
    // back as that double; a text beyond it is no double.
    EXPECT_EQ(DoubleToText(Limits::max()), "1.79769313486232E+308");
    // The largest double is about 1.7976931348623157E+308. This text lies a little above it but
    // still reads as that double.
    EXPECT_EQ(TextToDouble("1.79769313486232E+308"), Limits::max());
    EXPECT_EQ(TextToDouble("-1.79769313486232e308"), Limits::lowest());
    // This text is refused as an overflow, not read as infinity.
    EXPECT_EQ(TextToDouble("1.79769313486233E+308"), std::nullopt);
    // 1E-400 lies below the smallest subnormal and is refused rather than read as zero.
    EXPECT_EQ(TextToDouble("1E-400"), std::nullopt);
}

TEST(FormatNumber, FixedDecimalsRoundedHalfAwayFromZero)
{
    struct Case { double x; const char* pattern; const char* text; };
    // The double nearest 2.675 lies just below it, yet the expected text is 2.68. The same holds
    // for 0.00005 shown as "0.0001". -0.001 at two decimals shows without a minus sign. 999.999
    // rounds up to 1,000.00 and gains a group separator. A pattern of zeros pads after the sign
    // ("-0003"), and a wider number is kept whole ("12345").
    const Case cases[] = {
        {2.675, "0.00", "2.68"}, {-2.675, "0.00", "-2.68"}, {0.125, "0.00", "0.13"},
        {0.5, "0", "1"}, {-0.5, "0", "-1"}, {0.4, "0", "0"}, {-0.001, "0.00", "0.00"},
        {9.9999, "0.00", "10.00"}, {0.0, "0.0000", "0.0000"}, {1.23456789, "0.0000", "1.2346"},
        {0.00005, "0.0000", "0.0001"}, {0.000049, "0.0000", "0.0000"}, {1e20, "0.00", "100000000000000000000.00"},
        {1234567.891, "#,##0.00", "1,234,567.89"}, {-1234.5, "#,##0.00", "-1,234.50"},
        {999.999, "#,##0.00", "1,000.00"}, {12.0, "#,##0.00", "12.00"},
        {12, "0000", "0012"}, {-3, "0000", "-0003"}, {7.9, "0000", "0008"}, {0, "0000", "0000"},
        {12345, "0000", "12345"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.x, c.pattern), c.text) << c.x << " " << c.pattern;
}

TEST(NumberText, IgnoresTheProcessLocale)
{
    // The program's toolkit adopts the user's locale at start-up; texts must not follow it.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    bool switched = false;
    // Installed locales vary, so several names are tried. Each of them writes the decimal point as
    // a comma.
    for (const char* name : {"de_DE.UTF-8", "de_DE", "fr_FR.UTF-8"})
        if (std::setlocale(LC_ALL, name)) { switched = true; break; }
    EXPECT_EQ(DoubleToText(1234.5), "1234.5");
    EXPECT_EQ(TextToDouble("1234.5"), 1234.5);
    EXPECT_EQ(FormatNumber(1234.5, "#,##0.00"), "1,234.50");
    // The locale is restored before the skip, because GTEST_SKIP returns from the test body.
    std::setlocale(LC_ALL, saved.c_str());
    // The checks have already run in the C locale when no other locale exists; the test is then
    // only marked skipped.
    if (!switched) GTEST_SKIP() << "no other locale installed";
}

}  // namespace
}  // namespace qv
