// Distances from the stroke, core and glow intensities, and the colour split.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "engine/effect.h"
#include "engine/literal_repaint.h"

namespace vortane {
namespace {

// Each row carries its own tolerance because some expected distances are rounded figures; a
// tolerance of 0 asks for the exact double.
struct DistanceCase {
    const char* what;
    double x1, y1, x2, y2, px, py;
    double expected;
    double tolerance;
};

// Past an end, the plain distance to that end counts. Between the perpendiculars through the two
// ends, the band, it is the vertical gap to the line times sin(1.5707 - atan(slope)). Pixel (150,
// 140) lies 10 above the diagonal: 10 * sin(0.7853) is 7.0704, where the true distance is 7.0711,
// so a geometrically exact formula would fail here.
TEST(FindDistanceToLine, MeasuresAsTheToolAlwaysHas)
{
    const double root50 = 5 * std::sqrt(2.0);
    // The 0.0001 keeps the ends from sharing an x or y, so a slope exists. An upright stroke 100
    // high then has slope 1000000, and a pixel 1 beside it measures 95.32; at a height of 1 the
    // slope is 10000, and 60 beside it measures 2.204.
    const DistanceCase cases[] = {
        {"beyond the first end", 100, 100, 200, 100.0001, 95, 100, 5, 0},
        {"beyond the second end", 100, 100, 200, 100.0001, 205, 100, 5, 1e-6},
        {"band of a horizontal stroke", 100, 100, 200, 100.0001, 150, 103, 3 - 0.00005, 1e-7},
        {"band of a diagonal", 100, 100, 200, 200, 150, 140, 7.0704, 0.00005},
        {"band of the reversed diagonal", 200, 200, 100, 100, 150, 140, 7.0704, 0.00005},
        {"beyond the end of a diagonal", 100, 100, 200, 200, 95, 95, root50, 1e-12},
        {"beyond the end of the reversed diagonal", 200, 200, 100, 100, 95, 95, root50, 1e-12},
        {"on a vertical stroke", 100, 100, 100.0001, 200, 100, 150, 0.0048, 0.00005},
        {"beside a vertical stroke", 100, 100, 100.0001, 200, 101, 150, 95.32, 0.005},
        {"beyond the end of a vertical stroke", 100, 100, 100.0001, 200, 100, 95, 5, 0},
        {"beside a one-pixel vertical stroke", 100, 100, 100.0001, 101, 101, 100, 0.0367, 0.00005},
        {"far beside a one-pixel vertical stroke", 100, 100, 100.0001, 101, 160, 100, 2.204, 0.0005},
        {"around a click, one side", 100, 100, 100.0001, 100.0001, 97, 96, 5, 0.0002},
        {"around a click, other side", 100, 100, 100.0001, 100.0001, 103, 104, 4.99986, 0.000005},
    };
    for (const DistanceCase& c : cases)
        EXPECT_NEAR(FindDistanceToLine(c.x1, c.y1, c.x2, c.y2, c.px, c.py), c.expected, c.tolerance) << c.what;
}

TEST(FindDistanceToLine, PixelOnAPerpendicularIsMeasuredInTheBand)
{
    // Stroke (0,0)-(10,10): the perpendicular through the first end is y = -x.
    const double band = 10 * std::sin(1.5707 - std::atan(1.0));
    // Pixel (5, -5) is exactly on the border, where both rules could apply; the band has to win,
    // with its vertical gap of 10.
    EXPECT_EQ(FindDistanceToLine(0, 0, 10, 10, 5, -5), band);
    EXPECT_EQ(FindDistanceToLine(0, 0, 10, 10, 5, 15), band);  // through the second end: y = 20 - x
    // Guards the two checks above: the distance to the end is 7.0711 and the band's 7.0704, so
    // they can tell which rule was used.
    EXPECT_NE(band, 5 * std::sqrt(2.0));
}

// 1.5707 falls short of half pi by about 0.0000963, so measured over exact is close to |1 -
// 0.0000963 * m|. For m = 10000 that leaves 0.0367, for m = 100000 it gives 8.63.
TEST(FindDistanceToLine, BandFactorDependsOnTheSlopeOnly)
{
    struct Ratio {
        double m, ratio, tolerance;
    };
    const Ratio ratios[] = {{1, 0.9999, 0.00005},   {10, 0.999, 0.0005},     {100, 0.990, 0.0005},
                            {1000, 0.904, 0.0005},  {10000, 0.0367, 0.00005}, {20000, 0.927, 0.0005},
                            {100000, 8.63, 0.005},  {1000000, 95.3, 0.05}};
    for (const Ratio& r : ratios) {
        // A falling stroke must give the same ratio as a rising one of equal steepness.
        for (const double sign : {1.0, -1.0}) {
            const double m = sign * r.m;
            // A pixel a quarter above the line at the segment's middle.
            const double measured = FindDistanceToLine(0, 0, 1, m, 0.5, m / 2 + 0.25);
            // The pixel's vertical gap is 0.25; dividing by sqrt(1 + m * m) turns it into the true
            // perpendicular distance.
            const double exact = 0.25 / std::sqrt(1 + m * m);
            EXPECT_NEAR(measured / exact, r.ratio, r.tolerance) << "m = " << m;
        }
    }
}

// Ends that share an x leave the line without a finite slope, and ends that share a y do the same
// to its perpendiculars, so these cannot go through the band formula. Here the true distance is
// expected: (13, 4) is 3 and 4 from the end (10, 0), hence 5.
TEST(FindDistanceToLine, DegenerateSegmentsGiveTheExactDistance)
{
    EXPECT_DOUBLE_EQ(FindDistanceToLine(0, 0, 0, 10, 3, 5), 3);
    EXPECT_DOUBLE_EQ(FindDistanceToLine(0, 0, 10, 0, 5, -4), 4);
    EXPECT_DOUBLE_EQ(FindDistanceToLine(0, 0, 10, 0, 13, 4), 5);
    EXPECT_DOUBLE_EQ(FindDistanceToLine(2, 2, 2, 2, 5, 6), 5);
}

struct GlowCase {
    double offset;  // distance beyond the width (core) or beyond width + 2 (glow)
    double expected;
};

// The core is 255 up to the width, then 255 - 80 * (d - w), held at 0. It runs out at 255 / 80 =
// 3.1875 beyond the width.
TEST(FindGlow, CoreFallsByEightyAPixelBeyondTheWidth)
{
    const double w = 1.00001;
    const GlowCase cases[] = {{-1, 255}, {-0.00001, 255}, {0, 255}, {0.25, 235}, {1, 175},
                              {3, 15},   {3.1875, 0},     {50, 0}};
    for (const GlowCase& c : cases) {
        // FindGlow leaves its results in the state, so a fresh one for each row keeps an earlier
        // row's value from passing as this one's.
        EffectState state;
        FindGlow(state, w + c.offset, w);
        EXPECT_EQ(state.CoreIntensity, c.expected) << "d - w = " << c.offset;
    }
}

// Below t = w + 2 the glow is a flat 255; above it is 255 / (d - t)^1.17 rounded down. It
// therefore jumps up just past t, to 573 at half a pixel, is back at 255 one pixel out, and
// reaches 0 at 114. Values over 255 are expected here, not clamped.
TEST(FindGlow, GlowFadesWithDistanceBeyondTheThreshold)
{
    const double w = 1.00001;
    const GlowCase cases[] = {{-2.5, 255}, {-0.000001, 255}, {0.001, 825163}, {0.5, 573}, {1, 255},
                              {2, 113},    {10, 17},         {100, 1},        {114, 0},   {1000, 0}};
    for (const GlowCase& c : cases) {
        EffectState state;
        FindGlow(state, w + 2 + c.offset, w);
        EXPECT_EQ(state.GlowIntensity, c.expected) << "d - t = " << c.offset;
    }
}

TEST(FindGlow, ChosenValuesWhereTheArithmeticBreaksDown)
{
    EffectState state;
    // Exactly at width + 2: a finite glow that saturates any non-zero glow colour.
    FindGlow(state, 2.5, 0.5);
    // 65025 is 255 * 255, so even a glow colour of 1 gives 65025 / 255 = 255, full brightness.
    EXPECT_EQ(state.GlowIntensity, 65025);
    EXPECT_EQ(state.CoreIntensity, 95);
    // So close above it that 255 / (d - t)^1.17 overflows.
    FindGlow(state, 2.5 + 1e-300, 0.5);
    EXPECT_EQ(state.GlowIntensity, 65025);
    // A negative distance lies below every positive width.
    FindGlow(state, -3, 1.00001);
    // The calls share one state, so the 95 and 65025 left by the calls above have to be
    // overwritten.
    EXPECT_EQ(state.CoreIntensity, 255);
    EXPECT_EQ(state.GlowIntensity, 255);
    // Infinitely far: nothing.
    FindGlow(state, INFINITY, 1.00001);
    EXPECT_EQ(state.CoreIntensity, 0);
    EXPECT_EQ(state.GlowIntensity, 0);
    // Infinite distance against an infinite width is no number: nothing either.
    FindGlow(state, INFINITY, INFINITY);
    // Ordered comparisons with NaN are false, so a clamp such as "below 0 becomes 0" would let it
    // through.
    EXPECT_EQ(state.CoreIntensity, 0);
    EXPECT_EQ(state.GlowIntensity, 0);
}

// The first argument is divided by the second, and only 0 / 0 is replaced. Infinities from a zero
// divisor or an overflow stay, with their sign.
TEST(ScaledDistance, NoNumberBecomesZero)
{
    EXPECT_EQ(ScaledDistance(6, 2), 3);
    EXPECT_EQ(ScaledDistance(0, 0), 0);
    EXPECT_EQ(ScaledDistance(1, 0), INFINITY);
    EXPECT_EQ(ScaledDistance(1, -0.0), -INFINITY);
    EXPECT_EQ(ScaledDistance(1e300, 1e-300), INFINITY);
}

// The value is read as hexadecimal text, padded to six digits, whose first pair is blue, second
// green and third red. Longer values keep only their first six digits: 0x1234567 gives 12, 34, 56
// and drops the 7, where masking the low bytes would give a red of 0x67.
TEST(SplitColor, ReadsTheHexadecimalPairs)
{
    struct Case {
        ColorValue color;
        double red, green, blue;
    };
    const Case cases[] = {
        {0, 0, 0, 0},
        {255, 255, 0, 0},
        {65536 * 255, 0, 0, 255},
        {-1, 255, 255, 255},
        {0x123456, 0x56, 0x34, 0x12},
        {0x1234567, 0x56, 0x34, 0x12},           // seven digits: pairs from the left
        {static_cast<ColorValue>(0x80000000u), 0, 0, 0x80},
    };
    for (const Case& c : cases) {
        const ColorParts p = SplitColor(c.color);
        EXPECT_EQ(p.Red, c.red) << c.color;
        EXPECT_EQ(p.Green, c.green) << c.color;
        EXPECT_EQ(p.Blue, c.blue) << c.color;
    }
}

// Random colours of each bit length from 0 to 32 cover every count of hexadecimal digits, since
// the digit count decides which bits form a pair. The fixed seed makes a failure repeatable.
TEST(SplitColor, AgreesWithTheTextFormForEveryLength)
{
    std::mt19937 random(7);
    for (int bits = 0; bits <= 32; ++bits) {
        for (int i = 0; i < 200; ++i) {
            std::uint32_t u = bits == 0 ? 0 : static_cast<std::uint32_t>(random());
            if (bits < 32)
                u &= (1u << bits) - 1;
            // Setting the top bit makes the value exactly this many bits long. Zero bits are left
            // out because a shift by -1 is undefined, as is the shift by 32 avoided above.
            if (bits > 0)
                u |= 1u << (bits - 1);
            const auto color = static_cast<ColorValue>(u);
            const ColorParts fast = SplitColor(color);
            const ColorParts text = SplitColorByText(color);
            ASSERT_EQ(fast.Red, text.Red) << u;
            ASSERT_EQ(fast.Green, text.Green) << u;
            ASSERT_EQ(fast.Blue, text.Blue) << u;
        }
    }
}

}  // namespace
}  // namespace vortane
