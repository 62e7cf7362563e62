// Twips, the unit the windows are laid out in: 15 to a pixel on a screen of
// 96 dots per inch. Every conversion between twips and pixels goes through here.
#pragma once

#include <QRect>

namespace vortane {

inline constexpr int kTwipsPerPixel = 15;

// Whole pixels for a length or position in twips (a half pixel rounds up).
int TwipsToPixels(double twips);
// Twips for a length or position in pixels.
float PixelsToTwips(int pixels);
// A rectangle given in twips (left, top, width, height), in whole pixels.
QRect TwipsRect(int left, int top, int width, int height);

}  // namespace vortane
