// The number-reading rule and the number-to-text form.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "toolkit/number_text.h"

namespace vortane {
namespace {

// The bound that readings outside the range of a double are held to, with the sign kept, instead
// of becoming infinity.
constexpr double kLargest = std::numeric_limits<double>::max();

// Expected values are compared exactly, without a tolerance, so a reading that is off by the last
// bit fails.
struct ReadCase {
    const char* text;
    double expected;
};

TEST(ReadNumber, ReadsTheNumberTheTextStartsWith)
{
    // Reading stops at the first character that does not fit: "12.5.6" gives 12.5, and "1e+" gives
    // 1 because an exponent without digits is dropped. Blanks, tabs and line ends are skipped even
    // between digits, so "1 2 3" is 123. Hexadecimal is unsigned, so "&HFFFF" is 65535, and a sign
    // before "&" gives 0. A zero stays zero however large its exponent.
    const ReadCase cases[] = {
        {"", 0},
        {"0", 0},
        {"12", 12},
        {"0012", 12},
        {"+7", 7},
        {"-5", -5},
        {"12.5", 12.5},
        {"12.", 12},
        {".5", 0.5},
        {"-.5", -0.5},
        {"1.00001", 1.00001},
        {"12a", 12},
        {"12.5.6", 12.5},
        {"1,5", 1},
        {"abc", 0},
        {"-", 0},
        {"+", 0},
        {".", 0},
        {"--5", 0},
        {"+-5", 0},
        {"$5", 0},
        {"1e3", 1000},
        {"1E3", 1000},
        {"2.5e2", 250},
        {"1e+3", 1000},
        {"1e-3", 0.001},
        {"-1.5E-2", -0.015},
        {"1e", 1},
        {"1e+", 1},
        {"1ex", 1},
        {"1e3.5", 1000},
        {"1d3", 1},
        {".e3", 0},
        {"e3", 0},
        {" 12", 12},
        {"1 2 3", 123},
        {"\t-\n4 . 5", -4.5},
        {"1 e 3", 1000},
        {"- 5", -5},
        {"12\r3", 12},
        {"&HFF", 255},
        {"&hff", 255},
        {"&H7fffFFFF", 2147483647},
        {"&HFFFF", 65535},
        {"&H10000", 65536},
        {"&HFFFFFFFFFFFFFFFF", 18446744073709551615.0},
        {"&HFG", 15},
        {"&H", 0},
        {"&HG", 0},
        {"& H 1 0", 16},
        {"&O17", 15},
        {"&o777", 511},
        {"&O8", 0},
        {"&O178", 15},
        {"&", 0},
        {"&17", 0},
        {"-&HFF", 0},
        {"1e308", 1e308},
        {"1.7976931348623157e308", kLargest},
        {"1e309", kLargest},
        {"-1e309", -kLargest},
        {"1e99999999999999999999999", kLargest},
        {"-1e99999999999999999999999", -kLargest},
        {"1e-400", 0},
        {"-1e-400", 0},
        {"1e-99999999999999999999999", 0},
        {"0e99999999999999999999999", 0},
        {"000.000e99999999999999999999999", 0},
        {"-.0e-99999999999999999999999", 0},
        {"4.9e-324", 4.9e-324},
    };
    for (const ReadCase& c : cases)
        EXPECT_EQ(ReadNumber(c.text), c.expected) << '"' << c.text << '"';
}

// Octal digits are three bits each; past 2^53 they must round once, to the
// nearest double, as the same bits written in hexadecimal do.
TEST(ReadNumber, OctalRoundsPast2To53AsHexadecimalDoes)
{
    // The third case is the first with leading zeros, which must not use up any precision.
    const ReadCase cases[] = {
        {"&O75366317600410227144", 1107547941152829028.0},
        {"&O772204637715312151644", 9119958563423835044.0},
        {"&O0000000000000075366317600410227144", 1107547941152829028.0},
    };
    for (const ReadCase& c : cases)
        EXPECT_EQ(ReadNumber(c.text), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(ReadNumber("&O75366317600410227144"), ReadNumber("&HF5ECCFC04212E64"));
    // A 1 and 341 octal zeros is 8^341 = 2^1023, which still fits. The 2 on the next line makes it
    // 2^1024, just past the range, so it is held to the largest double.
    EXPECT_EQ(ReadNumber("&O1" + std::string(341, '0')), std::ldexp(1.0, 1023));
    EXPECT_EQ(ReadNumber("&O2" + std::string(341, '0')), kLargest);
}

TEST(ReadNumber, NeverGivesMinusZero)
{
    // Needs signbit because -0.0 == 0 is true, so the equality checks of the tables above cannot
    // tell the two apart.
    for (const char* text : {"-0", "-0.0", "-1e-400", "- 0e5"})
        EXPECT_FALSE(std::signbit(ReadNumber(text))) << text;
}

TEST(ReadNumber, LongDigitRunsBeyondTheRangeReadAsTheLargestDouble)
{
    EXPECT_EQ(ReadNumber(std::string(400, '9')), kLargest);
    EXPECT_EQ(ReadNumber("-" + std::string(400, '9') + ".5"), -kLargest);
    EXPECT_EQ(ReadNumber("0." + std::string(400, '0') + "1"), 0);
    // 300 hexadecimal digits, like the 400 octal ones below, make 1200 bits, more than the 1024 a
    // double can reach.
    EXPECT_EQ(ReadNumber("&H" + std::string(300, 'F')), kLargest);
    EXPECT_EQ(ReadNumber("&O" + std::string(400, '7')), kLargest);
    // The digits alone are 10^400, out of range, but the exponent brings them back to 10^10.
    // Limiting the value before applying the exponent would give a wrong result.
    EXPECT_EQ(ReadNumber("1" + std::string(400, '0') + "e-390"), 1e10);
    EXPECT_EQ(ReadNumber("1" + std::string(40000, ' ') + "2"), 12);
}

struct TextCase {
    double value;
    const char* expected;
};

TEST(NumberToText, ShowsNumbersWithoutALeadingBlank)
{
    // Whole numbers are written out in full, others with at most 15 significant digits: 0.1 + 0.2
    // becomes "0.3". That is why 1e15 has all its digits while 1e15 + 0.5 turns into "1E+15".
    // Small values stay in plain form at 0.00001 and use an exponent at 0.000001.
    const TextCase cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {255, "255"},
        {-3, "-3"},
        {1000, "1000"},
        {1e15, "1000000000000000"},
        {1e20, "100000000000000000000"},
        {-1e20, "-100000000000000000000"},
        {4503599627370497, "4503599627370497"},
        {1.00001, "1.00001"},
        {2.00001, "2.00001"},
        {2 + 0.00001, "2.00001"},
        {-3 + 0.00001, "-2.99999"},
        {0 + 0.00001, "0.00001"},
        {0.5, "0.5"},
        {-0.5, "-0.5"},
        {2.5, "2.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {123456789.125, "123456789.125"},
        {99999999999999.9, "99999999999999.9"},
        {999999999999999.4, "999999999999999"},
        {0.000012345, "0.000012345"},
        {0.0000099999999999999999, "0.00001"},
        {0.000001, "1E-6"},
        {1e-20, "1E-20"},
        {-1.5e-20, "-1.5E-20"},
        {4.9e-324, "4.94065645841247E-324"},
        {1e15 + 0.5, "1E+15"},
        {1234567890123456.5, "1.23456789012346E+15"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(NumberToText(c.value), c.expected) << c.value;
}

TEST(NumberToText, WholeNumbersReadBackExactly)
{
    // 9007199254740993 is 2^53 + 1, which no double holds; the literal is already rounded to the
    // neighbour ending in 2, and that stored value is what must come back.
    const double values[] = {0, 7, -7, 9007199254740993.0, 1e22, 1.2345678901234567e300, kLargest, -kLargest};
    for (double value : values) {
        const std::string text = NumberToText(value);
        // Only digits and a minus sign may appear, so even 1e300 sizes are spelled out without a
        // point or an exponent.
        EXPECT_EQ(text.find_first_not_of("-0123456789"), std::string::npos) << text;
        EXPECT_EQ(ReadNumber(text), value) << text;
    }
    EXPECT_EQ(NumberToText(kLargest).size(), 309u);
}

TEST(NumberToText, OtherNumbersReadBackTo15Digits)
{
    const double values[] = {1.00001, -2.99999, 0.1, 1.0 / 3, 2.0 / 3 * 1e-10, 12345.678901234567, 1e-300, -4.5e15 + 0.5};
    for (double value : values) {
        const std::string text = NumberToText(value);
        // Rounding to 15 digits changes a value by at most 5 parts in 10^15, half of what is
        // allowed here. For example, -4.5e15 + 0.5 comes back as -4.5e15.
        EXPECT_NEAR(ReadNumber(text), value, std::abs(value) * 1e-14) << text;
    }
}

}  // namespace
}  // namespace vortane
