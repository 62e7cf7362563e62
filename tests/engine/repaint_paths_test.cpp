// The shortcuts of the fast repaint, each against what it stands for: the
// integer blend against the double one for every input it takes, the spans of
// reachable columns against the distances, and whole repaints (one thread and
// shared, whole and non-whole glow colours, reach edges on the surface)
// against the step-by-step repaint.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "engine/effect.h"
#include "engine/literal_repaint.h"
#include "engine/stroke_reach.h"
#include "engine/whole_blend.h"

namespace vortane {
namespace {

// One channel as the step-by-step repaint blends it, from the exact whole
// number n = (255 - G) * core + G * glow that its products and sum give.
int DoubleBlend(int n, int old)
{
    double v = static_cast<double>(n) / 255 + old;
    if (v > 255)
        v = 255;
    return static_cast<int>(std::nearbyint(v));
}

// The double blend depends on G, core and glow only through n (whole numbers
// below 2^53 multiply and add exactly), so this covers every glow colour, core
// and glow: every n below the point where both forms saturate, with every old
// value, then every larger n that a core up to 255 and a glow up to 65025 give.
TEST(WholeBlend, IsTheDoubleBlendForEveryInput)
{
    for (int n = 0; n <= kWholeGlowLimit; ++n) {
        const int addition = RoundedShare(n);
        for (int old = 0; old < 256; ++old)
            ASSERT_EQ(static_cast<int>(AddToChannel(static_cast<std::uint32_t>(old), addition)), DoubleBlend(n, old))
                << "n " << n << ", old " << old;
    }
    // From 255 * 255 on, n / 255 is at least 255: white from any old value.
    const int largest = 255 * 255 + 255 * kWholeGlowLimit;
    for (int n = kWholeGlowLimit; n <= largest; ++n)
        ASSERT_EQ(AddToChannel(0, RoundedShare(n)), 255u) << "n " << n;
    EXPECT_EQ(DoubleBlend(kWholeGlowLimit, 0), 255);
}

// Every pixel of the box whose distance, as the repaint measures it, is below
// the reach lies inside its row's span: strokes long and short, steep and
// level, fractional and off the surface, reaches from tiny to wide.
TEST(StrokeReach, EveryPixelWithinReachLiesInItsRowSpan)
{
    std::mt19937 random(77);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto coordinate = [&](double size) {
        const double v = unit(random) * (size + 200) - 100;
        switch (random() % 4) {
        case 0: return static_cast<double>(static_cast<float>(std::floor(v)));
        case 1: return static_cast<double>(static_cast<float>(v));
        case 2: return static_cast<double>(static_cast<float>(std::floor(v) + 0.5));
        default: return static_cast<double>(static_cast<float>(size / 2 + unit(random) * 4));
        }
    };
    const double reaches[] = {0.5, 3, 29.5, 118.00001, 240, 1e-3};
    int reached = 0;
    for (int round = 0; round < 400; ++round) {
        const double x1 = coordinate(160), y1 = coordinate(120);
        double x2 = coordinate(160), y2 = coordinate(120);
        if (random() % 6 == 0) {  // a click, nudged as a release nudges it
            x2 = x1 + 0.0001;
            y2 = y1 + 0.0001;
        } else if (random() % 5 == 0) {  // nearly upright or nearly level
            (random() % 2 ? x2 : y2) = (random() % 2 ? x1 : y1) + 0.0001;
        }
        if (x2 == x1 || y2 == y1)
            continue;
        const double reach = reaches[random() % 6];
        const StrokeGeometry g(x1, y1, x2, y2);
        const double xFrom = std::min(x1, x2) - 60, xTo = std::max(x1, x2) + 60;
        const StrokeReach spans(g, reach, std::max(std::fabs(xFrom), std::fabs(xTo)));
        for (double y = std::min(y1, y2) - 60; y <= std::max(y1, y2) + 60; y = y + 1) {
            const ColumnSpan span = spans.Columns(y);
            for (double x = xFrom; x <= xTo; x = x + 1) {
                if (FindDistanceToLine(x1, y1, x2, y2, x, y) < reach) {
                    ++reached;
                    ASSERT_TRUE(span.from <= x && x <= span.to)
                        << "stroke (" << x1 << ", " << y1 << ")-(" << x2 << ", " << y2 << "), reach " << reach
                        << ", pixel (" << x << ", " << y << "), span " << span.from << " to " << span.to;
                }
            }
        }
    }
    EXPECT_GT(reached, 100000);
}

void FillRandom(MemorySurface& surface, std::mt19937& random)
{
    for (int i = 0; i < surface.width() * surface.height(); ++i)
        surface.bits()[i] = random() % 4 == 0 ? 0xff000000u : 0xff000000u | (random() & 0xffffffu);
}

struct SharingCase {
    const char* name;
    Sharing sharing;
};

// Random strokes and settings on a surface where the reach often ends inside
// the box, painted on one thread and shared out, with whole and non-whole glow
// colours: exactly the step-by-step repaint's pixels.
TEST(RepaintPaths, EveryWayOfSharingPaintsTheStepByStepPixels)
{
    const SharingCase cases[] = {
        {"by size", Sharing::BySize}, {"calling thread", Sharing::CallingThread}, {"pool", Sharing::Pool}};
    std::mt19937 random(4242);
    std::uniform_real_distribution<double> unit(0, 1);
    const int width = 170, height = 130;
    const auto point = [&](int size) {
        const double v = unit(random) * (size + 160) - 80;
        return random() % 2 ? static_cast<float>(std::floor(v)) : static_cast<float>(v);
    };
    const auto glowColor = [&]() -> double {
        switch (random() % 6) {
        case 0: return 0;
        case 1: return 255;
        case 2: return unit(random) * 255;               // not whole: the double blend
        case 3: return std::floor(unit(random) * 255) + 0.5;
        default: return static_cast<double>(random() % 256);
        }
    };
    const double widths[] = {1.00001, 0.00001, 4.5, -3, 12.00001};
    const double magnifications[] = {1, 0.25, 0.1, 0.4, 2, 1e-3};
    for (int round = 0; round < 45; ++round) {
        EffectState settings;
        settings.BladeWidth = widths[random() % 5];
        settings.Magnification = magnifications[random() % 6];
        settings.GlowRed = glowColor();
        settings.GlowGreen = glowColor();
        settings.GlowBlue = glowColor();
        MemorySurface start(width, height);
        FillRandom(start, random);
        const float x1 = point(width), y1 = point(height);
        const bool click = random() % 4 == 0;
        const float x2 = click ? x1 : point(width), y2 = click ? y1 : point(height);

        MemorySurface literal = start;
        EffectState literalState = settings;
        Picture1_MouseDown(literalState, 1, 0, x1, y1);
        LiteralMouseUp(literalState, literal, x2, y2);
        for (const SharingCase& c : cases) {
            MemorySurface fast = start;
            EffectState state = settings;
            Picture1_MouseDown(state, 1, 0, x1, y1);
            Picture1_MouseUp(state, fast, 1, 0, x2, y2, c.sharing);
            for (int i = 0; i < width * height; ++i)
                ASSERT_EQ(fast.bits()[i], literal.bits()[i])
                    << c.name << ", round " << round << ", pixel (" << i % width << ", " << i / width << "), glow "
                    << settings.GlowRed << " " << settings.GlowGreen << " " << settings.GlowBlue << ", width "
                    << settings.BladeWidth << ", magnification " << settings.Magnification;
        }
    }
}

// Glow just past the reach: a white glow colour turns a glow of 1 into a
// visible step on black, so a span one pixel too narrow shows.
TEST(RepaintPaths, OutermostGlowIsPaintedOnEveryThreadCount)
{
    for (const Sharing sharing : {Sharing::CallingThread, Sharing::Pool}) {
        for (const double magnification : {1.0, 0.3, 0.15}) {
            EffectState settings;
            settings.GlowRed = settings.GlowGreen = settings.GlowBlue = 255;
            settings.Magnification = magnification;
            MemorySurface fast(300, 240), literal(300, 240);
            EffectState a = settings, b = settings;
            Picture1_MouseDown(a, 1, 0, 40.25f, 30.5f);
            Picture1_MouseDown(b, 1, 0, 40.25f, 30.5f);
            Picture1_MouseUp(a, fast, 1, 0, 251.75f, 197.125f, sharing);
            LiteralMouseUp(b, literal, 251.75f, 197.125f);
            for (int i = 0; i < 300 * 240; ++i)
                ASSERT_EQ(fast.bits()[i], literal.bits()[i]) << "magnification " << magnification << ", pixel " << i;
        }
    }
}

}  // namespace
}  // namespace vortane
