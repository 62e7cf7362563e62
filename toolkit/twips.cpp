/*
 * Converts lengths, positions and rectangles between twips and whole pixels.
 */
#include "toolkit/twips.h"

#include <cmath>

namespace vortane {

int TwipsToPixels(double twips)
{
    // Floor keeps halves rounding up below zero too: -7.5 twips give 0, not -1.
    return static_cast<int>(std::floor(twips / kTwipsPerPixel + 0.5));
}

float PixelsToTwips(int pixels)
{
    return static_cast<float>(pixels) * kTwipsPerPixel;
}

QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

}  // namespace vortane
