/*
 * Adds the light of one stroke to a picture, pixel by pixel, when the mouse is released.
 * LiteralMouseUp completes the stroke held in EffectState, then for each pixel of the box around
 * it splits the old colour with SplitColorByText, has FindGlow leave the intensities in that same
 * state, and writes back the sum. The press must already have set MousePressed and the first end.
 */
#include "engine/literal_repaint.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vortane {

namespace {

// "&H" followed by two hexadecimal digits, read as a number.
double ReadHexPair(const std::string& text, std::size_t position)
{
    return static_cast<double>(std::strtol(text.substr(position, 2).c_str(), nullptr, 16));
}

}  // namespace

ColorParts SplitColorByText(ColorValue color)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%X", static_cast<unsigned>(color));
    std::string text = digits;
    // The pairs are read at fixed positions, so short text is padded: 255 prints as FF, becomes
    // 0000FF and gives Red 255, Green 0, Blue 0.
    while (text.size() < 6)
        text = "0" + text;
    ColorParts parts;
    parts.Red = ReadHexPair(text, 4);
    parts.Green = ReadHexPair(text, 2);
    parts.Blue = ReadHexPair(text, 0);
    return parts;
}

void LiteralMouseUp(EffectState& state, PictureSurface& surface, float x, float y)
{
    if (!state.MousePressed)
        return;
    state.ImageSaved = false;
    state.StrokeX2 = x;
    state.StrokeY2 = y;
    if (state.StrokeX1 == state.StrokeX2)
        state.StrokeX2 = state.StrokeX2 + 0.0001;
    if (state.StrokeY1 == state.StrokeY2)
        state.StrokeY2 = state.StrokeY2 + 0.0001;

    double xFrom, xTo, yFrom, yTo;
    // The lower end comes first, since the loops only count upwards. Ends at 100 and 400 give 40
    // to 460; the box is not clipped, so an end at 10 starts it at -50.
    if (state.StrokeX1 < state.StrokeX2) {
        xFrom = state.StrokeX1 - 60;
        xTo = state.StrokeX2 + 60;
    } else {
        xFrom = state.StrokeX2 - 60;
        xTo = state.StrokeX1 + 60;
    }
    if (state.StrokeY1 < state.StrokeY2) {
        yFrom = state.StrokeY1 - 60;
        yTo = state.StrokeY2 + 60;
    } else {
        yFrom = state.StrokeY2 - 60;
        yTo = state.StrokeY1 + 60;
    }

    for (double X = xFrom; X <= xTo; X = X + 1) {
        for (double Y = yFrom; Y <= yTo; Y = Y + 1) {
            const ColorValue c = surface.GetPixelColor(static_cast<float>(X), static_cast<float>(Y));
            ColorParts p = SplitColorByText(c);
            const double d = FindDistanceToLine(state.StrokeX1, state.StrokeY1, state.StrokeX2, state.StrokeY2, X, Y);
            FindGlow(state, ScaledDistance(d, state.Magnification), state.BladeWidth);

            p.Red = ((255 - state.GlowRed) * state.CoreIntensity + state.GlowRed * state.GlowIntensity) / 255 + p.Red;
            p.Green =
                ((255 - state.GlowGreen) * state.CoreIntensity + state.GlowGreen * state.GlowIntensity) / 255 + p.Green;
            p.Blue = ((255 - state.GlowBlue) * state.CoreIntensity + state.GlowBlue * state.GlowIntensity) / 255 + p.Blue;

            // Limited before packing, as a Red of 300 would carry into Green.
            if (p.Red > 255)
                p.Red = 255;
            if (p.Green > 255)
                p.Green = 255;
            if (p.Blue > 255)
                p.Blue = 255;

            const ColorValue value = static_cast<ColorValue>(std::nearbyint(p.Red)) +
                256 * static_cast<ColorValue>(std::nearbyint(p.Green)) +
                65536 * static_cast<ColorValue>(std::nearbyint(p.Blue));
            surface.SetPixelColor(static_cast<float>(X), static_cast<float>(Y), value);
        }
    }
}

}  // namespace vortane
