// The stroke repaint done exactly as the algorithm reads, step by step: every
// pixel through the surface's two calls, the colour split through hexadecimal
// text, every per-stroke value worked out again for each pixel. It is slow on
// purpose; it is what the fast repaint is checked and measured against.
#pragma once

#include "engine/effect.h"

namespace vortane {

// SplitColor by way of the colour's hexadecimal text and "&H" pairs.
ColorParts SplitColorByText(ColorValue color);

// The release as written (MousePressed test, ImageSaved, the ends, the nudge,
// the box, X outer and Y inner). Paints through GetPixelColor/SetPixelColor only.
void LiteralMouseUp(EffectState& state, PictureSurface& surface, float x, float y);

}  // namespace vortane
