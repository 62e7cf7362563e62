// The blade effect: the shared settings and stroke state, the distance of a
// pixel from the stroke, the core and glow intensities at that distance, and
// the press and release that paint a stroke onto a picture surface.
//
// Pure C++; nothing here knows about windows or widgets.
#pragma once

#include <cstdint>
#include <vector>

namespace vortane {

// The program-wide values: effect settings, stroke state and the two flags.
// One instance lives as long as the program and is passed by reference to
// everything that reads or writes it. The initialisers are the start-up values
// that the main window's Load gives them.
struct EffectState {
    // Effect settings.
    double BladeWidth = 1.00001;  // in scaled-distance pixels; not 1
    double Magnification = 1;     // each distance is divided by it
    double GlowRed = 0;           // whole numbers from 0 to 255
    double GlowGreen = 0;
    double GlowBlue = 255;

    // Stroke state: press point and (nudged) release point, surface pixels.
    double StrokeX1 = 0;
    double StrokeY1 = 0;
    double StrokeX2 = 0;
    double StrokeY2 = 0;
    bool MousePressed = false;  // the next release paints

    bool ImageSaved = true;  // no stroke since the last open, reopen or save

    // The two outputs of FindGlow, read right after each call.
    double CoreIntensity = 0;
    double GlowIntensity = 0;
};

// A pixel colour: red + 256 * green + 65536 * blue. Outside a surface: -1.
using ColorValue = std::int32_t;

// Between colour values and 0xffRRGGBB pixel words.
inline ColorValue ColorFromPixel(std::uint32_t pixel) {
    return static_cast<ColorValue>(((pixel >> 16) & 0xffu) | (pixel & 0xff00u) | ((pixel & 0xffu) << 16));
}
inline std::uint32_t PixelFromColor(ColorValue color) {
    const auto c = static_cast<std::uint32_t>(color);
    return 0xff000000u | ((c & 0xffu) << 16) | (c & 0xff00u) | ((c >> 16) & 0xffu);
}

struct ColorParts {
    double Red = 0;
    double Green = 0;
    double Blue = 0;
};

// Direct access to a surface's pixels, for the repaint's fast path. Each pixel
// is one 32-bit word 0xffRRGGBB; `stride` counts words from one row to the next.
struct PixelBuffer {
    std::uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    long stride = 0;
};

// A rectangle of whole pixels, half-open: [left, right) x [top, bottom).
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
};

// What the stroke handlers need of the picture surface. Coordinates are in
// surface pixels; a point (x, y) with a fraction names the pixel
// (floor(x), floor(y)).
class PictureSurface {
public:
    virtual ~PictureSurface() = default;

    // The colour of the pixel at (x, y), or -1 off the surface.
    virtual ColorValue GetPixelColor(float x, float y) const = 0;
    // Sets the pixel at (x, y); a point off the surface is ignored.
    virtual void SetPixelColor(float x, float y, ColorValue color) = 0;

    // The surface's pixels for direct access, or an empty buffer when it has
    // none; a repaint then goes through the two calls above.
    virtual PixelBuffer Pixels() { return {}; }
    // Told after a repaint that wrote through Pixels(), with the area written.
    virtual void PixelsChanged(const PixelRect& /*area*/) {}
};

// Distance of the pixel (px, py) from the segment (x1, y1)-(x2, y2), measured
// as the tool always has: beyond an end, to that end; between the ends' two
// perpendiculars, the vertical offset from the line times sin(1.5707 - |atan m|).
// Needs x2 != x1 and y2 != y1; given either equal it returns the exact
// distance to the segment instead.
double FindDistanceToLine(double x1, double y1, double x2, double y2, double px, double py);

// Sets state.CoreIntensity and state.GlowIntensity for a distance already
// divided by the magnification. Both are whole numbers held in doubles, never
// below 0; the core is at most 255, the glow has no upper limit.
// Choices where the arithmetic breaks down:
//  - at DistanceToBlade == bladewidth + 2 exactly, and wherever 255 / (d - t)^1.17
//    overflows, the glow is 65025 (255 * 255), which saturates every channel
//    whose glow colour is not 0, as any larger value would;
//  - an output that is not a number (infinite distance and width) is 0.
void FindGlow(EffectState& state, double DistanceToBlade, double bladewidth);

// The distance a release measures against the blade width: d / Magnification,
// with 0 in place of a quotient that is not a number (0 / 0 when the
// magnification is 0 and the pixel lies exactly on the stroke). An infinite
// quotient stays infinite: such a pixel gets no core and no glow.
double ScaledDistance(double d, double Magnification);

// Splits a colour value into red, green and blue, as reading the pairs of its
// six-digit hexadecimal text does (seven- and eight-digit texts read at the
// same places: -1 gives white).
ColorParts SplitColor(ColorValue color);

// How a repaint through a pixel buffer is spread over threads. The pixels
// come out the same every way; only the time differs.
enum class Sharing {
    BySize,         // over the shared pool when it visits enough pixels to pay
    CallingThread,  // on the calling thread alone
    Pool,           // over the shared pool whatever its size
};

// The press on the picture surface: records the stroke's first end.
// Any button starts a stroke; button and shift are ignored.
void Picture1_MouseDown(EffectState& state, std::int16_t button, std::int16_t shift, float x, float y);

// The release: while a stroke is started, clears ImageSaved, records the second
// end (nudged by 0.0001 where it equals the first) and repaints every pixel of
// the box 60 pixels beyond both ends. MousePressed stays set. Returns the
// surface pixels that the box covers (empty when nothing was painted).
// The glow colour must hold whole numbers from 0 to 255, as the dialog keeps it.
PixelRect Picture1_MouseUp(EffectState& state, PictureSurface& surface, std::int16_t button, std::int16_t shift,
                           float x, float y, Sharing sharing = Sharing::BySize);

// The repaint of the current stroke alone (steps after the state is recorded),
// for callers that already set the stroke's ends.
PixelRect RepaintStroke(EffectState& state, PictureSurface& surface, Sharing sharing = Sharing::BySize);

// Builds what every repaint shares (the glow table, the worker pool's threads)
// so that the first stroke is as fast as the later ones. Called once as the
// program starts; a repaint builds them itself when nobody did.
void PrepareStrokeRepaint();

// A surface held in memory, 0xffRRGGBB words, black at the start.
class MemorySurface : public PictureSurface {
public:
    MemorySurface(int width, int height);

    ColorValue GetPixelColor(float x, float y) const override;
    void SetPixelColor(float x, float y, ColorValue color) override;
    PixelBuffer Pixels() override;

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint32_t* bits() { return pixels_.data(); }
    const std::uint32_t* bits() const { return pixels_.data(); }

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace vortane
