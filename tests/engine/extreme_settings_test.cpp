// Strokes with settings far outside what anyone types (zero, negative, tiny and
// huge magnifications and widths, black and white glow): every one must run
// without undefined arithmetic, leave every pixel a colour, darken nothing,
// and paint what the step-by-step repaint paints.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/effect.h"
#include "engine/literal_repaint.h"

namespace vortane {
namespace {

// FillPattern and the pixel loops index rows by these sizes, so every surface in the test must
// have exactly these dimensions.
constexpr int kWidth = 100;
constexpr int kHeight = 80;

// Channels vary from pixel to pixel under an opaque top byte. On a plain black surface, darkening
// could not show.
void FillPattern(MemorySurface& surface)
{
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            surface.bits()[y * kWidth + x] = 0xff000000u | static_cast<std::uint32_t>(((x * 7) & 0xff) << 16 |
                                                                                      ((y * 5) & 0xff) << 8 |
                                                                                      ((x + y) & 0xff));
}

struct StrokeEnds {
    float x1, y1, x2, y2;
};

TEST(ExtremeSettings, StrokesStayColoursDarkenNothingAndMatchTheStepByStepRepaint)
{
    // Every combination runs: 5 magnifications, 4 widths, 2 glows and 5 strokes make 200 pairs of
    // repaints.
    const double magnifications[] = {0, -2, 1e-300, 1e300, -1e300};
    const double widths[] = {-5, 0.00001, 1e300, -1e300};
    // A channel mixes (255 - G) * core + G * glow, so 0 takes the core alone and 255 the glow
    // alone.
    const double glows[] = {0, 255};
    // Slanted, level, upright, a click, and one reaching off the surface.
    const StrokeEnds strokes[] = {
        {20, 15, 80, 60}, {10, 40, 90, 40}, {50, 5, 50, 75}, {50, 40, 50, 40}, {-50, -40, 150, 120}};

    MemorySurface start(kWidth, kHeight);
    FillPattern(start);
    const std::vector<std::uint32_t> before(start.bits(), start.bits() + kWidth * kHeight);

    for (const double magnification : magnifications)
        for (const double width : widths)
            for (const double glow : glows)
                for (const StrokeEnds& s : strokes) {
                    // The assertions below name only a pixel index; this adds the settings and
                    // stroke to their failure messages.
                    SCOPED_TRACE(testing::Message() << "magnification " << magnification << ", width " << width
                                                    << ", glow " << glow << ", stroke (" << s.x1 << ", " << s.y1
                                                    << ")-(" << s.x2 << ", " << s.y2 << ")");
                    EffectState settings;
                    settings.Magnification = magnification;
                    settings.BladeWidth = width;
                    settings.GlowRed = settings.GlowGreen = settings.GlowBlue = glow;
                    // The press hands the stroke's start to the release through the state, so each
                    // repaint needs its own.
                    EffectState fastState = settings, literalState = settings;
                    // Both repaints must begin from the untouched pattern; painting on one surface
                    // would make the comparison meaningless.
                    MemorySurface fast = start, literal = start;

                    Picture1_MouseDown(fastState, 1, 0, s.x1, s.y1);
                    Picture1_MouseUp(fastState, fast, 1, 0, s.x2, s.y2);
                    Picture1_MouseDown(literalState, 1, 0, s.x1, s.y1);
                    LiteralMouseUp(literalState, literal, s.x2, s.y2);

                    // Index 4050 is pixel (50, 40). The first failed assertion ends the whole
                    // test, so one bad stroke does not print thousands of messages.
                    for (int i = 0; i < kWidth * kHeight; ++i) {
                        const std::uint32_t pixel = fast.bits()[i];
                        ASSERT_EQ(pixel >> 24, 0xffu) << "pixel " << i;
                        // Each byte is compared by itself, because a brighter high byte would hide
                        // a darker low one if whole pixels were compared.
                        for (const int shift : {0, 8, 16})
                            ASSERT_GE((pixel >> shift) & 0xff, (before[i] >> shift) & 0xff) << "pixel " << i;
                        ASSERT_EQ(pixel, literal.bits()[i]) << "pixel " << i;
                    }
                }
}

}  // namespace
}  // namespace vortane
