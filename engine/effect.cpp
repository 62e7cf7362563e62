#include "engine/effect.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/glow_table.h"
#include "engine/worker_pool.h"

namespace vortane {

namespace {

constexpr double kBoxMargin = 60;
constexpr double kNudge = 0.0001;
constexpr double kChannelScale = 255;
// Not pi / 2: the band factor has always used this decimal.
constexpr double kQuarterTurn = 1.5707;
constexpr double kGlowExponent = 1.17;
// The glow where 255 / (d - t)^1.17 has no finite value: the least value that
// turns every channel with a non-zero glow colour white, as any larger one would.
constexpr double kGlowAtThreshold = 255.0 * 255.0;
// 255 / (d - t)^1.17 drops below 1 at about 113.99; from 114 on it is below 1
// by far more than pow's error, so the glow there is 0 without working it out.
constexpr double kGlowReach = 114;
// Below this many pixels waking the pool costs more than it saves.
constexpr std::size_t kPixelsWorthSharing = 40000;

double Square(double v) { return v * v; }

// std::floor without the library call: the same value for every double.
inline double Floor(double v)
{
    if (!(std::fabs(v) < 0x1p52))
        return v;  // already whole, infinite or not a number
    double whole = static_cast<double>(static_cast<std::int64_t>(v));
    if (whole > v)
        whole -= 1;
    return whole == 0 ? std::copysign(0.0, v) : whole;
}

// Round half to even for a value from 0 to 255: adding and taking away 2^52
// leaves the nearest whole number, ties to even, in the default rounding mode.
inline double RoundChannel(double v)
{
    return (v + 0x1p52) - 0x1p52;
}

// Straight-line distance from (px, py) to the segment, for the degenerate
// segments that the measured form cannot take (an end above or beside the other).
double ExactSegmentDistance(double x1, double y1, double x2, double y2, double px, double py)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double length2 = dx * dx + dy * dy;
    double t = 0;
    if (length2 > 0)
        t = std::clamp(((px - x1) * dx + (py - y1) * dy) / length2, 0.0, 1.0);
    return std::hypot(px - (x1 + t * dx), py - (y1 + t * dy));
}

double CoreFor(double d, double w)
{
    double core;
    if (d < w) {
        core = 255;
    } else {
        core = Floor(255 - (d - w) * 80);
        if (core < 0)
            core = 0;
    }
    return std::isnan(core) ? 0 : core;
}

double GlowFor(double d, double w)
{
    const double t = w + 2;
    if (d < t)
        return 255;
    if (d - t >= kGlowReach)
        return 0;
    const double q = 255 / std::pow(d - t, kGlowExponent);
    if (std::isnan(q))
        return 0;
    return std::isinf(q) ? kGlowAtThreshold : Floor(q);
}

// GlowFor, with the whole glow looked up where the table holds it.
inline double FastGlowFor(double d, double w, const GlowTable& table)
{
    const double t = w + 2;
    if (d < t)
        return 255;
    const double e = d - t;
    if (e >= kGlowReach)
        return 0;
    const int looked = table.Lookup(e);
    return looked >= 0 ? looked : GlowFor(d, w);
}

// The pixel colour from three channel values: a value above 255 becomes 255
// (so does one that is not a number), then each is rounded half to even. No
// channel ever falls below its old value with a glow colour from 0 to 255; the
// floor at 0 only keeps other colours inside the pixel word.
std::uint32_t PixelFromChannels(double red, double green, double blue)
{
    const auto channel = [](double v) -> std::uint32_t {
        if (!(v <= kChannelScale))
            v = kChannelScale;
        if (v < 0)
            v = 0;
        return static_cast<std::uint32_t>(RoundChannel(v));
    };
    return 0xff000000u | (channel(red) << 16) | (channel(green) << 8) | channel(blue);
}

// The values of FindDistanceToLine that depend only on the stroke, worked out
// once per repaint. The per-column and per-pixel steps below repeat the
// remaining arithmetic in the same order, so every distance is the same double.
struct StrokeGeometry {
    double m, b, factor;
    double ex1, ey1, ex2, ey2;  // the ends after the exchange, end 1 the lower y
    double mp, c1, c2;
    bool degenerate;

    StrokeGeometry(double x1, double y1, double x2, double y2)
        : degenerate(x2 == x1 || y2 == y1)
    {
        m = (y2 - y1) / (x2 - x1);
        b = y1 - m * x1;
        mp = -1 / m;
        if (!(y2 > y1)) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        ex1 = x1;
        ey1 = y1;
        ex2 = x2;
        ey2 = y2;
        c1 = ey1 - mp * ex1;
        c2 = ey2 - mp * ex2;
        factor = std::sin(kQuarterTurn - std::fabs(std::atan(m)));
    }
};

struct Column {
    double x;      // the box's X for this column
    int pixel;     // the surface column it names
    double l1, l2; // heights of the two perpendiculars at x
    double line;   // m * x + b
    double dx1, dx2;  // (ex1 - x)^2 and (ex2 - x)^2
};

struct Row {
    double y;
    int pixel;
};

// The box's coordinates along one axis, counted as the release counts them
// (a double from the lower bound, plus 1 while not above the upper bound),
// keeping those that name a pixel from 0 to size - 1.
template <typename Out>
void VisitAxis(double lower, double upper, int size, Out out)
{
    for (double v = lower; v <= upper; v = v + 1) {
        const float f = static_cast<float>(v);
        if (!(f < static_cast<float>(size)))
            break;
        if (f >= 0)
            out(v, static_cast<int>(std::floor(f)));
    }
}

// The settings a repaint reads, and what follows from them alone.
struct StrokeSettings {
    double magnification, width;
    double glow[3];  // glow colour: red, green, blue
    double rest[3];  // 255 minus each
    // ((255 - G) * 0 + G * glow) / 255 for every glow below 256: what a pixel
    // beyond the core takes, the same expression worked out once per stroke.
    double glowOnly[3][256];
    const GlowTable* table;
    // A distance from which on neither core nor glow reaches a pixel: its
    // scaled distance lies more than kGlowReach + 1 beyond width + 2, with a
    // margin far wider than the division's rounding. Infinite where the
    // settings give no such distance.
    double unreached = INFINITY;

    explicit StrokeSettings(const EffectState& state)
        : magnification(state.Magnification), width(state.BladeWidth),
          glow{state.GlowRed, state.GlowGreen, state.GlowBlue},
          rest{255 - state.GlowRed, 255 - state.GlowGreen, 255 - state.GlowBlue}, table(&GlowTable::Shared())
    {
        const double reach = width + 2 + kGlowReach + 1;
        if (magnification > 0 && std::isfinite(magnification) && reach > 0 && std::isfinite(reach)) {
            const double d = reach * magnification * (1 + 1e-9);
            if (std::isnormal(d))  // a subnormal product would lose the margin
                unreached = d;
        }
        for (int c = 0; c < 3; ++c)
            for (int g = 0; g < 256; ++g)
                glowOnly[c][g] = (rest[c] * 0.0 + glow[c] * g) / kChannelScale;
    }
};

// New pixel word for one pixel, given its distance from the stroke.
inline std::uint32_t Paint(std::uint32_t pixel, double d, const StrokeSettings& s, bool& changed)
{
    if (d >= s.unreached) {
        changed = false;
        return pixel;
    }
    const double scaled = ScaledDistance(d, s.magnification);
    const double core = CoreFor(scaled, s.width);
    const double glow = FastGlowFor(scaled, s.width, *s.table);
    // Nothing is added where both intensities are 0: the pixel keeps its colour.
    if (core == 0 && glow == 0) {
        changed = false;
        return pixel;
    }
    changed = true;
    double add[3];
    if (core == 0 && glow < 256) {
        const int g = static_cast<int>(glow);
        for (int c = 0; c < 3; ++c)
            add[c] = s.glowOnly[c][g];
    } else {
        for (int c = 0; c < 3; ++c)
            add[c] = (s.rest[c] * core + s.glow[c] * glow) / kChannelScale;
    }
    return PixelFromChannels(add[0] + static_cast<double>((pixel >> 16) & 0xffu),
                             add[1] + static_cast<double>((pixel >> 8) & 0xffu),
                             add[2] + static_cast<double>(pixel & 0xffu));
}

inline double DistanceAt(const StrokeGeometry& g, const Column& c, double y)
{
    double d;
    if (y < c.l1)
        d = std::sqrt(c.dx1 + Square(g.ey1 - y));
    else if (y <= c.l2)
        d = (y - c.line) * g.factor;
    else
        d = std::sqrt(c.dx2 + Square(g.ey2 - y));
    return std::fabs(d);
}

void PaintRows(const EffectState& state, const StrokeGeometry& g, const StrokeSettings& s, PixelBuffer buffer,
               const std::vector<Column>& columns, const Row* first, const Row* last)
{
    for (const Row* row = first; row != last; ++row) {
        std::uint32_t* line = buffer.bits + static_cast<long>(row->pixel) * buffer.stride;
        for (const Column& c : columns) {
            const double d = g.degenerate
                ? FindDistanceToLine(state.StrokeX1, state.StrokeY1, state.StrokeX2, state.StrokeY2, c.x, row->y)
                : DistanceAt(g, c, row->y);
            bool changed;
            const std::uint32_t painted = Paint(line[c.pixel], d, s, changed);
            if (changed)
                line[c.pixel] = painted;
        }
    }
}

}  // namespace

double FindDistanceToLine(double x1, double y1, double x2, double y2, double px, double py)
{
    if (x2 == x1 || y2 == y1)
        return ExactSegmentDistance(x1, y1, x2, y2, px, py);
    const double m = (y2 - y1) / (x2 - x1);
    const double b = y1 - m * x1;
    const double mp = -1 / m;
    if (!(y2 > y1)) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const double c1 = y1 - mp * x1;
    const double c2 = y2 - mp * x2;
    const double L1 = mp * px + c1;
    const double L2 = mp * px + c2;
    double d;
    if (py < L1)
        d = std::sqrt(Square(x1 - px) + Square(y1 - py));
    else if (py <= L2)
        d = (py - (m * px + b)) * std::sin(kQuarterTurn - std::fabs(std::atan(m)));
    else
        d = std::sqrt(Square(x2 - px) + Square(y2 - py));
    return std::fabs(d);
}

void FindGlow(EffectState& state, double DistanceToBlade, double bladewidth)
{
    state.CoreIntensity = CoreFor(DistanceToBlade, bladewidth);
    state.GlowIntensity = GlowFor(DistanceToBlade, bladewidth);
}

double ScaledDistance(double d, double Magnification)
{
    const double scaled = d / Magnification;
    return std::isnan(scaled) ? 0 : scaled;
}

ColorParts SplitColor(ColorValue color)
{
    // The pairs of the hexadecimal text sit at fixed places from the left, so a
    // seven- or eight-digit text moves them up by one or two digits.
    const auto u = static_cast<std::uint32_t>(color);
    const int digits = u == 0 ? 1 : (std::bit_width(u) + 3) / 4;
    const int shift = digits <= 6 ? 0 : (digits - 6) * 4;
    return {static_cast<double>((u >> shift) & 0xffu), static_cast<double>((u >> (shift + 8)) & 0xffu),
            static_cast<double>((u >> (shift + 16)) & 0xffu)};
}

void Picture1_MouseDown(EffectState& state, std::int16_t /*button*/, std::int16_t /*shift*/, float x, float y)
{
    state.MousePressed = true;
    state.StrokeX1 = x;
    state.StrokeY1 = y;
}

PixelRect Picture1_MouseUp(EffectState& state, PictureSurface& surface, std::int16_t /*button*/,
                           std::int16_t /*shift*/, float x, float y)
{
    if (!state.MousePressed)
        return {};
    state.ImageSaved = false;
    state.StrokeX2 = x;
    state.StrokeY2 = y;
    if (state.StrokeX1 == state.StrokeX2)
        state.StrokeX2 = state.StrokeX2 + kNudge;
    if (state.StrokeY1 == state.StrokeY2)
        state.StrokeY2 = state.StrokeY2 + kNudge;
    return RepaintStroke(state, surface);
}

// What depends only on the stroke (slope, intercepts, band factor, the box) is
// worked out once and what depends only on a column once per column; each pixel
// then runs the remaining steps in the same order on the same doubles, so it
// gets exactly what the step-by-step repaint gets. Pixels off the surface are
// skipped: they read as white and setting them does nothing.
PixelRect RepaintStroke(EffectState& state, PictureSurface& surface)
{
    const double x1 = state.StrokeX1, y1 = state.StrokeY1, x2 = state.StrokeX2, y2 = state.StrokeY2;
    const double xLower = x1 < x2 ? x1 - kBoxMargin : x2 - kBoxMargin;
    const double xUpper = x1 < x2 ? x2 + kBoxMargin : x1 + kBoxMargin;
    const double yLower = y1 < y2 ? y1 - kBoxMargin : y2 - kBoxMargin;
    const double yUpper = y1 < y2 ? y2 + kBoxMargin : y1 + kBoxMargin;

    PixelBuffer buffer = surface.Pixels();
    const bool direct = buffer.bits != nullptr;
    // Without a buffer the surface's own size is unknown: visit the whole box
    // and let the surface ignore what lies off it.
    const int width = direct ? buffer.width : std::numeric_limits<int>::max();
    const int height = direct ? buffer.height : std::numeric_limits<int>::max();

    const StrokeGeometry g(x1, y1, x2, y2);
    std::vector<Column> columns;
    VisitAxis(xLower, xUpper, width, [&](double x, int pixel) {
        columns.push_back({x, pixel, g.mp * x + g.c1, g.mp * x + g.c2, g.m * x + g.b, Square(g.ex1 - x),
                           Square(g.ex2 - x)});
    });
    std::vector<Row> rows;
    VisitAxis(yLower, yUpper, height, [&](double y, int pixel) { rows.push_back({y, pixel}); });
    if (columns.empty() || rows.empty())
        return {};

    const StrokeSettings s(state);
    const PixelRect area{columns.front().pixel, rows.front().pixel, columns.back().pixel + 1, rows.back().pixel + 1};

    if (!direct) {
        for (const Column& c : columns) {
            for (const Row& r : rows) {
                const double d = g.degenerate ? FindDistanceToLine(x1, y1, x2, y2, c.x, r.y) : DistanceAt(g, c, r.y);
                const float fx = static_cast<float>(c.x), fy = static_cast<float>(r.y);
                bool changed;
                const std::uint32_t painted = Paint(PixelFromColor(surface.GetPixelColor(fx, fy)), d, s, changed);
                if (changed)
                    surface.SetPixelColor(fx, fy, ColorFromPixel(painted));
            }
        }
        return area;
    }

    // Every pixel depends only on itself, so bands of rows go to the pool's
    // threads; a small box is painted at once on this thread.
    const std::size_t pixels = columns.size() * rows.size();
    if (pixels < kPixelsWorthSharing) {
        PaintRows(state, g, s, buffer, columns, rows.data(), rows.data() + rows.size());
    } else {
        WorkerPool& pool = WorkerPool::Shared();
        const std::size_t bands = std::min<std::size_t>(rows.size(), pool.threads() * 4);
        pool.Run(bands, [&](std::size_t band) {
            PaintRows(state, g, s, buffer, columns, rows.data() + rows.size() * band / bands,
                      rows.data() + rows.size() * (band + 1) / bands);
        });
    }
    surface.PixelsChanged(area);
    return area;
}

MemorySurface::MemorySurface(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, 0xff000000u)
{
}

ColorValue MemorySurface::GetPixelColor(float x, float y) const
{
    const float fx = std::floor(x), fy = std::floor(y);
    if (!(fx >= 0 && fx < width_ && fy >= 0 && fy < height_))
        return -1;
    return ColorFromPixel(pixels_[static_cast<std::size_t>(fy) * width_ + static_cast<std::size_t>(fx)]);
}

void MemorySurface::SetPixelColor(float x, float y, ColorValue color)
{
    const float fx = std::floor(x), fy = std::floor(y);
    if (!(fx >= 0 && fx < width_ && fy >= 0 && fy < height_))
        return;
    pixels_[static_cast<std::size_t>(fy) * width_ + static_cast<std::size_t>(fx)] = PixelFromColor(color);
}

PixelBuffer MemorySurface::Pixels()
{
    return {pixels_.data(), width_, height_, width_};
}

}  // namespace vortane
