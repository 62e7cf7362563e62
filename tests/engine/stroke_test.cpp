// Press and release on a surface: the box, the profile of a click, clipping,
// repeated releases, extreme settings, and the fast repaint against the
// step-by-step one.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <tuple>
#include <vector>

#include "engine/effect.h"
#include "engine/literal_repaint.h"

namespace vortane {
namespace {

using Rgb = std::tuple<int, int, int>;

// Reads the pixel back through the surface's own GetPixelColor and narrows the parts to int, so a
// colour compares directly with an Rgb literal.
Rgb At(const MemorySurface& surface, int x, int y)
{
    const ColorParts p = SplitColor(surface.GetPixelColor(static_cast<float>(x), static_cast<float>(y)));
    return {static_cast<int>(p.Red), static_cast<int>(p.Green), static_cast<int>(p.Blue)};
}

// Press and release share one state because the release paints from the press point stored there.
// The returned box is dropped, so tests that check it call the two handlers themselves.
void Stroke(EffectState& state, PictureSurface& surface, float x1, float y1, float x2, float y2)
{
    Picture1_MouseDown(state, 1, 0, x1, y1);
    Picture1_MouseUp(state, surface, 1, 0, x2, y2);
}

// The same pixels, seen only through the two calls: no buffer to write to.
class CallsOnlySurface : public PictureSurface {
public:
    // Keeps a reference and no copy, so the wrapped surface must outlive this object, and whatever
    // is painted here shows up in its buffer.
    explicit CallsOnlySurface(MemorySurface& inner) : inner_(inner) {}
    ColorValue GetPixelColor(float x, float y) const override { return inner_.GetPixelColor(x, y); }
    void SetPixelColor(float x, float y, ColorValue color) override { inner_.SetPixelColor(x, y, color); }

private:
    MemorySurface& inner_;
};

TEST(Stroke, ClickOnBlackWithStartUpSettings)
{
    EffectState state;
    MemorySurface surface(400, 400);
    Picture1_MouseDown(state, 1, 0, 200, 200);
    // The box is half-open. With a reach of 60 around the click, left is 200 - 60 = 140 and right
    // is 200 + 60 + 1 = 261, one past the last painted column.
    const PixelRect box = Picture1_MouseUp(state, surface, 1, 0, 200, 200);
    EXPECT_EQ(box.left, 140);
    EXPECT_EQ(box.top, 140);
    EXPECT_EQ(box.right, 261);
    EXPECT_EQ(box.bottom, 261);

    // Colours by distance from the click. From 2 to 4 pixels red and green drop by 80 a pixel
    // (175, 95, 15) while blue stays full; from 5 on only blue is left and it fades. At 60 blue is
    // still 2, so the black at 61 comes from the edge of the box and not from the fade.
    const struct {
        int distance;
        Rgb color;
    } profile[] = {{0, {255, 255, 255}}, {1, {255, 255, 255}}, {2, {175, 175, 255}}, {3, {95, 95, 255}},
                   {4, {15, 15, 255}},   {5, {0, 0, 113}},     {10, {0, 0, 26}},     {60, {0, 0, 2}},
                   {61, {0, 0, 0}}};
    for (const auto& p : profile) {
        const int k = p.distance;
        EXPECT_EQ(At(surface, 200 + k, 200), p.color) << "right " << k;
        EXPECT_EQ(At(surface, 200 - k, 200), p.color) << "left " << k;
        EXPECT_EQ(At(surface, 200, 200 + k), p.color) << "down " << k;
        EXPECT_EQ(At(surface, 200, 200 - k), p.color) << "up " << k;
    }
    // The corners lie about 84.9 pixels from the click and still get 1 of blue: the painted area
    // is a square, not a circle of radius 60.
    for (const int dx : {-60, 60})
        for (const int dy : {-60, 60})
            EXPECT_EQ(At(surface, 200 + dx, 200 + dy), Rgb(0, 0, 1));

    // Every pixel of the box took some glow; none outside it changed.
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 400; ++x) {
            const bool inside = x >= 140 && x <= 260 && y >= 140 && y <= 260;
            // The surface starts black, so any colour other than black means the pixel was
            // painted.
            ASSERT_EQ(At(surface, x, y) != Rgb(0, 0, 0), inside) << x << "," << y;
        }
    }
    EXPECT_FALSE(state.ImageSaved);
    // The flag outlives the release, which is why a later release without a press paints again.
    EXPECT_TRUE(state.MousePressed);
    // The stored end point is the release point plus 0.0001 on both axes. The comparison is exact,
    // so the offset has to be added in double precision.
    EXPECT_EQ(state.StrokeX2, 200 + 0.0001);
    EXPECT_EQ(state.StrokeY2, 200 + 0.0001);
}

// A fresh state has no press to start from, so the release returns an empty box and must leave
// ImageSaved true, as nothing changed that would need saving.
TEST(Stroke, ReleaseWithoutPressPaintsNothing)
{
    EffectState state;
    MemorySurface surface(50, 50);
    const PixelRect box = Picture1_MouseUp(state, surface, 1, 0, 20, 20);
    EXPECT_TRUE(box.empty());
    EXPECT_TRUE(state.ImageSaved);
    EXPECT_EQ(At(surface, 20, 20), Rgb(0, 0, 0));
}

TEST(Stroke, SecondReleaseWithoutPressPaintsFromTheOldPressPoint)
{
    EffectState state;
    MemorySurface surface(300, 300);
    Stroke(state, surface, 100, 100, 100, 100);
    EXPECT_EQ(At(surface, 105, 100), Rgb(0, 0, 113));
    // Button 2 paints just as button 1 does. The stroke again runs from (100, 100) to itself, so
    // the blue at distance 5 becomes 113 + 113 = 226.
    Picture1_MouseUp(state, surface, 2, 0, 100, 100);
    EXPECT_EQ(At(surface, 105, 100), Rgb(0, 0, 226));  // the glow added twice
    Picture1_MouseUp(state, surface, 1, 0, 200, 100);  // a blade from the old press point
    EXPECT_EQ(At(surface, 150, 100), Rgb(255, 255, 255));
}

// The reach stays 60 pixels whatever the blade width. The farthest pixel of the box, a corner, is
// about 84.9 away, which is less than the width of 100, so the whole box turns white and the
// pixels around it stay black.
TEST(Stroke, BoxDoesNotGrowWithTheBlade)
{
    EffectState state;
    state.BladeWidth = 100;
    MemorySurface surface(300, 300);
    Stroke(state, surface, 150, 150, 150, 150);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) {
            const bool inside = x >= 90 && x <= 210 && y >= 90 && y <= 210;
            ASSERT_EQ(At(surface, x, y), inside ? Rgb(255, 255, 255) : Rgb(0, 0, 0)) << x << "," << y;
        }
}

// A negative magnification makes the scaled distances negative, below any positive width, so each
// pixel counts as blade. The box runs from 80 - 60 = 20 to 120 + 60 = 180 across and from 90 - 60
// = 30 to 100 + 60 = 160 down; column 19 is the first one outside.
TEST(Stroke, NegativeMagnificationTurnsTheBoxWhite)
{
    EffectState state;
    state.Magnification = -2;
    MemorySurface surface(200, 200);
    Stroke(state, surface, 80, 90, 120, 100);
    for (int y = 30; y <= 160; ++y)
        for (int x = 20; x <= 180; ++x)
            ASSERT_EQ(At(surface, x, y), Rgb(255, 255, 255)) << x << "," << y;
    EXPECT_EQ(At(surface, 19, 100), Rgb(0, 0, 0));
}

// Distances are divided by the magnification, so with 0 or 1e-300 a pixel off the stroke ends up
// infinitely or hugely far away and gets no glow. The clicked pixel itself must still come out
// white in both cases.
TEST(Stroke, ZeroMagnificationPaintsOnlyWhatLiesOnTheStroke)
{
    for (const double magnification : {0.0, 1e-300}) {
        EffectState state;
        state.Magnification = magnification;
        MemorySurface surface(200, 200);
        Stroke(state, surface, 100, 100, 100, 100);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                ASSERT_EQ(At(surface, x, y), x == 100 && y == 100 ? Rgb(255, 255, 255) : Rgb(0, 0, 0))
                    << magnification << " at " << x << "," << y;
    }
}

TEST(Stroke, GlowExactlyAtTheThresholdSaturates)
{
    EffectState state;
    // Width 0.5, magnification 2 and the scaled distance 2.5 are all exact in binary, so the pixel
    // checked below falls right on the threshold and not a rounding error to one side of it.
    state.BladeWidth = 0.5;
    state.Magnification = 2;
    MemorySurface surface(300, 200);
    Stroke(state, surface, 100, 100, 200, 100);
    // (95, 100) measures 5: scaled 2.5 = width + 2.
    EXPECT_EQ(At(surface, 95, 100), Rgb(95, 95, 255));
}

// The box must not depend on which end was pressed. Left comes from the smaller x, 100 - 60 = 40,
// and bottom from the larger y, 200 + 60 + 1 = 261. Only the boxes are compared here, not the
// pixels.
TEST(Stroke, ReversedStrokeRepaintsTheSameBox)
{
    EffectState state;
    MemorySurface a(400, 300), b(400, 300);
    Picture1_MouseDown(state, 1, 0, 300, 200);
    const PixelRect forward = Picture1_MouseUp(state, a, 1, 0, 100, 150);
    Picture1_MouseDown(state, 1, 0, 100, 150);
    const PixelRect backward = Picture1_MouseUp(state, b, 1, 0, 300, 200);
    EXPECT_EQ(std::tie(forward.left, forward.top, forward.right, forward.bottom),
              std::tie(backward.left, backward.top, backward.right, backward.bottom));
    EXPECT_EQ(forward.left, 40);
    EXPECT_EQ(forward.bottom, 261);
}

TEST(Stroke, BoxIsClippedToTheSurface)
{
    EffectState state;
    MemorySurface surface(100, 80);
    Picture1_MouseDown(state, 1, 0, 5, 70);
    // Unclipped, the box would span -360 to 66 across and 10 to 561 down. Left is raised to 0 and
    // bottom is lowered to the height of 80, while top and right already lie inside.
    const PixelRect box = Picture1_MouseUp(state, surface, 1, 0, -300, 500);
    EXPECT_EQ(std::tie(box.left, box.top, box.right, box.bottom), std::make_tuple(0, 10, 66, 80));
    // This stroke's box would start at x 440 and y 340, past both edges of the 100 by 80 surface,
    // so clipping leaves nothing.
    Picture1_MouseDown(state, 1, 0, 500, 500);
    EXPECT_TRUE(Picture1_MouseUp(state, surface, 1, 0, 600, 400).empty());
}

// Painting may only add light. A channel sum that wrapped past 255 instead of stopping there would
// show up here as a darker value, and the random start pixels include many bright enough to reach
// that limit.
TEST(Stroke, NoChannelEverDarkens)
{
    std::mt19937 random(11);
    MemorySurface surface(160, 120);
    for (int i = 0; i < 160 * 120; ++i)
        surface.bits()[i] = 0xff000000u | (random() & 0xffffffu);
    const std::vector<std::uint32_t> before(surface.bits(), surface.bits() + 160 * 120);
    EffectState state;
    state.GlowRed = 194;
    state.GlowGreen = 0;
    state.GlowBlue = 255;
    Stroke(state, surface, 20, 30, 140, 90);
    for (int i = 0; i < 160 * 120; ++i)
        for (const int shift : {0, 8, 16})
            ASSERT_GE((surface.bits()[i] >> shift) & 0xff, (before[i] >> shift) & 0xff) << i;
}

// Random strokes and settings, fractional points and points off the surface:
// the fast repaint (through the buffer and through the calls alone) leaves
// exactly the pixels of the step-by-step one.
TEST(Stroke, FastRepaintMatchesTheStepByStepOne)
{
    // The fixed seed makes a failing round come back on the next run.
    std::mt19937 random(2024);
    std::uniform_real_distribution<double> unit(0, 1);
    const int width = 150, height = 110;
    // For a size of 150, v runs from -60 up to 210. A v of 12.6 becomes 12, 12.5 or stays close to
    // 12.6, depending on the case drawn.
    const auto point = [&](int size) {
        // Whole, quarter or finely fractional points, some off the surface.
        const double v = unit(random) * (size + 120) - 60;
        switch (random() % 3) {
        case 0: return static_cast<float>(std::floor(v));
        case 1: return static_cast<float>(std::floor(v * 4) / 4);
        default: return static_cast<float>(v);
        }
    };
    for (int round = 0; round < 60; ++round) {
        MemorySurface fast(width, height), calls(width, height), literal(width, height);
        for (int i = 0; i < width * height; ++i) {
            // About a quarter of the pixels start white, so full channels are met in each round.
            // All three surfaces get the same start pixels.
            const std::uint32_t p = random() % 4 == 0 ? 0xffffffffu : 0xff000000u | (random() & 0xffffffu);
            fast.bits()[i] = calls.bits()[i] = literal.bits()[i] = p;
        }
        EffectState settings;
        const double widths[] = {1.00001, 0.00001, 2.5, 7.00001, -1, 30};
        const double magnifications[] = {1, 2, 0.5, 0.25, 3.7, -1, 0};
        // The divisors 6 and 7 here and on the next line are the lengths of the two arrays; a
        // value added to either needs its divisor raised too.
        settings.BladeWidth = widths[random() % 6];
        settings.Magnification = magnifications[random() % 7];
        settings.GlowRed = random() % 256;
        settings.GlowGreen = random() % 256;
        settings.GlowBlue = random() % 256;
        // Each surface gets a state of its own, because press and release change it; a shared one
        // would carry one repaint's stroke into the next.
        EffectState a = settings, b = settings, c = settings;
        CallsOnlySurface callsOnly(calls);
        for (int strokeIndex = 0; strokeIndex < 3; ++strokeIndex) {
            const float x1 = point(width), y1 = point(height);
            // Some strokes release on the press point, some re-release without a press.
            const bool click = random() % 5 == 0;
            const float x2 = click ? x1 : point(width), y2 = click ? y1 : point(height);
            // The first stroke of a round must press, since a release before any press paints
            // nothing. Later ones skip the press about one time in three and then start from the
            // older press point.
            if (strokeIndex == 0 || random() % 3 != 0) {
                Picture1_MouseDown(a, 1, 0, x1, y1);
                Picture1_MouseDown(b, 1, 0, x1, y1);
                Picture1_MouseDown(c, 1, 0, x1, y1);
            }
            Picture1_MouseUp(a, fast, 1, 0, x2, y2);
            Picture1_MouseUp(b, callsOnly, 1, 0, x2, y2);
            LiteralMouseUp(c, literal, x2, y2);
        }
        // Whole 32-bit pixels are compared after all three strokes, so the alpha byte has to match
        // as well, and a difference left by an early stroke is carried into the later ones.
        for (int i = 0; i < width * height; ++i) {
            ASSERT_EQ(fast.bits()[i], literal.bits()[i]) << "round " << round << " pixel " << i;
            ASSERT_EQ(calls.bits()[i], literal.bits()[i]) << "round " << round << " pixel " << i;
        }
        EXPECT_EQ(a.StrokeX2, c.StrokeX2);
        EXPECT_EQ(a.StrokeY2, c.StrokeY2);
        EXPECT_EQ(a.ImageSaved, c.ImageSaved);
    }
}

TEST(Stroke, FullSurfaceStrokeOverManyThreadsMatchesTheStepByStepOne)
{
    const int width = 997, height = 725;
    MemorySurface fast(width, height), literal(width, height);
    // The product wraps at 32 bits and is then shifted right by 8, which leaves 24 bits of
    // scattered colour and keeps the alpha byte at 0xff.
    for (int i = 0; i < width * height; ++i)
        fast.bits()[i] = literal.bits()[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    EffectState a, c;
    a.GlowRed = c.GlowRed = 255;
    a.GlowGreen = c.GlowGreen = 96;
    a.GlowBlue = c.GlowBlue = 0;
    Picture1_MouseDown(a, 1, 0, 0, 0);
    Picture1_MouseDown(c, 1, 0, 0, 0);
    // Corner to corner, so the clipped box is the entire surface.
    Picture1_MouseUp(a, fast, 1, 0, width - 1, height - 1);
    LiteralMouseUp(c, literal, width - 1, height - 1);
    for (int i = 0; i < width * height; ++i)
        ASSERT_EQ(fast.bits()[i], literal.bits()[i]) << "pixel " << i;
}

}  // namespace
}  // namespace vortane
