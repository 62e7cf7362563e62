#include "engine/effect.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/glow_table.h"
#include "engine/stroke_reach.h"
#include "engine/whole_blend.h"
#include "engine/worker_pool.h"

namespace vortane {

namespace {

constexpr double kBoxMargin = 60;
constexpr double kNudge = 0.0001;
constexpr double kChannelScale = 255;
constexpr double kGlowExponent = 1.17;
// The glow where 255 / (d - t)^1.17 has no finite value: the least value that
// turns every channel with a non-zero glow colour white, as any larger one would.
constexpr double kGlowAtThreshold = 255.0 * 255.0;
// 255 / (d - t)^1.17 drops below 1 at about 113.99; from 114 on it is below 1
// by far more than pow's error, so the glow there is 0 without working it out.
constexpr double kGlowReach = 114;
// Below this many visited pixels waking the pool costs more than it saves.
constexpr std::size_t kPixelsWorthSharing = 100000;
// Pieces of work per thread when a repaint is shared, so that threads that
// start late or are slowed down still end together.
constexpr std::size_t kPiecesPerThread = 16;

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

// What depends only on the column, one array per value so that the row loop
// reads each in order.
struct BoxColumns {
    std::vector<double> x;         // the box's X for each column
    std::vector<int> pixel;        // the surface column it names
    std::vector<double> l1, l2;    // heights of the two perpendiculars at x
    std::vector<double> line;      // m * x + b
    std::vector<double> dx1, dx2;  // (ex1 - x)^2 and (ex2 - x)^2

    void Add(const StrokeGeometry& g, double at, int surfaceColumn)
    {
        x.push_back(at);
        pixel.push_back(surfaceColumn);
        l1.push_back(g.mp * at + g.c1);
        l2.push_back(g.mp * at + g.c2);
        line.push_back(g.m * at + g.b);
        dx1.push_back(Square(g.ex1 - at));
        dx2.push_back(Square(g.ex2 - at));
    }
    std::size_t size() const { return x.size(); }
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

bool IsWholeChannel(double v) { return v >= 0 && v <= kChannelScale && v == std::floor(v); }

// The settings a repaint reads, and what follows from them alone.
struct StrokeSettings {
    double magnification, width;
    double glow[3];  // glow colour: red, green, blue
    double rest[3];  // 255 minus each
    // Whole glow colours from 0 to 255: the blend is done in integers.
    bool whole;
    int glowWhole[3], restWhole[3];
    // For a whole glow colour: the additions to red, green and blue (one byte
    // each, alpha set) of a pixel beyond the core with each glow below 256;
    // glow 0 adds nothing and leaves the pixel as it is.
    std::uint32_t glowOnlyWord[256];
    // Otherwise: ((255 - G) * 0 + G * glow) / 255 for every glow below 256,
    // the same expression as for each pixel, worked out once per stroke.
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
          rest{255 - state.GlowRed, 255 - state.GlowGreen, 255 - state.GlowBlue},
          whole(IsWholeChannel(state.GlowRed) && IsWholeChannel(state.GlowGreen) && IsWholeChannel(state.GlowBlue)),
          table(&GlowTable::Shared())
    {
        const double reach = width + 2 + kGlowReach + 1;
        if (magnification > 0 && std::isfinite(magnification) && reach > 0 && std::isfinite(reach)) {
            const double d = reach * magnification * (1 + 1e-9);
            if (std::isnormal(d))  // a subnormal product would lose the margin
                unreached = d;
        }
        if (whole) {
            for (int c = 0; c < 3; ++c) {
                glowWhole[c] = static_cast<int>(glow[c]);
                restWhole[c] = 255 - glowWhole[c];
            }
            glowOnlyWord[0] = 0;
            for (int g = 1; g < 256; ++g) {
                std::uint32_t word = 0xff000000u;
                for (int c = 0; c < 3; ++c)
                    word |= static_cast<std::uint32_t>(ChannelAddition(restWhole[c], glowWhole[c], 0, g)) << (16 - 8 * c);
                glowOnlyWord[g] = word;
            }
        } else {
            for (int c = 0; c < 3; ++c)
                for (int g = 0; g < 256; ++g)
                    glowOnly[c][g] = (rest[c] * 0.0 + glow[c] * g) / kChannelScale;
        }
    }
};

// ScaledDistance, inline for the repaint.
inline double Scaled(double d, double magnification)
{
    const double scaled = d / magnification;
    return std::isnan(scaled) ? 0 : scaled;
}

// FastGlowFor as a whole number, taken as kWholeGlowLimit where it is larger.
inline int WholeGlow(double scaled, const StrokeSettings& s)
{
    const double t = s.width + 2;
    if (scaled < t)
        return 255;
    const double e = scaled - t;
    if (e >= kGlowReach)
        return 0;
    if (const int looked = s.table->Lookup(e); looked >= 0)
        return std::min(looked, kWholeGlowLimit);
    const double worked = GlowFor(scaled, s.width);
    return worked >= kWholeGlowLimit ? kWholeGlowLimit : static_cast<int>(worked);
}

// CoreFor and FastGlowFor as whole numbers: the same values, except that a
// glow above kWholeGlowLimit is taken as that limit, which blends the same.
inline void WholeIntensities(double scaled, const StrokeSettings& s, int& core, int& glow)
{
    if (scaled < s.width) {
        core = 255;
    } else {
        // At most 255 here; below 1, or not a number, CoreFor gives 0.
        const double v = 255 - (scaled - s.width) * 80;
        core = v >= 1 ? static_cast<int>(v) : 0;
    }
    glow = WholeGlow(scaled, s);
}

// What whole core and glow add to a pixel, with a whole glow colour: the
// addition to each channel (stopped at 255, where the channel ends anyway) in
// that channel's byte, and 255 in the alpha byte wherever core or glow reaches
// the pixel, as a painted pixel is opaque; 0 where neither reaches it.
inline std::uint32_t AdditionWord(int core, int glow, const StrokeSettings& s)
{
    if (core == 0 && glow < 256)
        return s.glowOnlyWord[glow];
    std::uint32_t word = 0xff000000u;
    for (int c = 0; c < 3; ++c) {
        const int addition = ChannelAddition(s.restWhole[c], s.glowWhole[c], core, glow);
        word |= static_cast<std::uint32_t>(std::min(addition, 255)) << (16 - 8 * c);
    }
    return word;
}

// Each byte of `add` added to the same byte of `pixel`, stopping at 255.
inline std::uint32_t AddBytes(std::uint32_t pixel, std::uint32_t add)
{
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8)
        result |= AddToChannel((pixel >> shift) & 0xffu, static_cast<int>((add >> shift) & 0xffu)) << shift;
    return result;
}

// AddBytes over a run of pixels side by side, a plain loop over their bytes.
void AddBytes(std::uint32_t* pixels, const std::uint32_t* adds, std::size_t count)
{
    auto* p = reinterpret_cast<unsigned char*>(pixels);
    const auto* a = reinterpret_cast<const unsigned char*>(adds);
    for (std::size_t j = 0; j < 4 * count; ++j) {
        const unsigned sum = static_cast<unsigned>(p[j]) + a[j];
        p[j] = static_cast<unsigned char>(sum > 255 ? 255 : sum);
    }
}

// The new pixel word for whole core and glow with a whole glow colour; the
// pixel is left as it is where neither reaches it.
inline std::uint32_t PaintWhole(std::uint32_t pixel, int core, int glow, const StrokeSettings& s)
{
    return AddBytes(pixel, AdditionWord(core, glow, s));
}

// New pixel word for one pixel, given its distance from the stroke, for a glow
// colour that is not whole: the double form throughout.
inline std::uint32_t PaintDouble(std::uint32_t pixel, double d, const StrokeSettings& s, bool& changed)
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

// New pixel word for one pixel, given its distance from the stroke; `changed`
// tells whether core or glow reach it. A pixel they do not reach comes back as
// it was.
inline std::uint32_t PaintPixel(std::uint32_t pixel, double d, const StrokeSettings& s, bool& changed)
{
    if (!s.whole)
        return PaintDouble(pixel, d, s, changed);
    if (d >= s.unreached) {
        changed = false;
        return pixel;
    }
    int core, glow;
    WholeIntensities(Scaled(d, s.magnification), s, core, glow);
    changed = core != 0 || glow != 0;
    return PaintWhole(pixel, core, glow, s);
}

// The squared vertical offsets of a row from the two ends.
struct RowOffsets {
    double q1, q2;
    RowOffsets(const StrokeGeometry& g, double y) : q1(Square(g.ey1 - y)), q2(Square(g.ey2 - y)) {}
};

inline double DistanceAt(const StrokeGeometry& g, const BoxColumns& c, std::size_t i, double y, const RowOffsets& o)
{
    double d;
    if (y < c.l1[i])
        d = std::sqrt(c.dx1[i] + o.q1);
    else if (y <= c.l2[i])
        d = (y - c.line[i]) * g.factor;
    else
        d = std::sqrt(c.dx2[i] + o.q2);
    return std::fabs(d);
}

// The columns of one row that the stroke can reach: [first, last).
struct RowSpan {
    const Row* row;
    std::size_t first, last;
};

// A row is painted in runs of this many columns, each step over the whole run
// before the next, so that the steps that do not look anything up run as
// plain loops over arrays.
constexpr std::size_t kRun = 256;

// DistanceAt for `count` columns from `first`: the same choices on the same
// values, written as selections so that the loop runs over vectors. A run that
// lies wholly between the perpendiculars, as most do, skips the square roots:
// the perpendiculars' heights, rounded from mp * x + c, move one way along a
// row, so a run whose two ends lie between them lies there throughout.
void RunDistances(const StrokeGeometry& g, const BoxColumns& c, std::size_t first, std::size_t count, double y,
                  const RowOffsets& o, double* out)
{
    const double* l1 = c.l1.data() + first;
    const double* l2 = c.l2.data() + first;
    const double* line = c.line.data() + first;
    const double* dx1 = c.dx1.data() + first;
    const double* dx2 = c.dx2.data() + first;
    const double factor = g.factor, q1 = o.q1, q2 = o.q2;
    const auto inBand = [&](std::size_t i) { return !(y < l1[i]) && y <= l2[i]; };
    if (inBand(0) && inBand(count - 1)) {
        for (std::size_t i = 0; i < count; ++i)
            out[i] = std::fabs((y - line[i]) * factor);
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const bool beyond1 = y < l1[i];
        const bool band = !beyond1 & (y <= l2[i]);
        const double end1 = dx1[i] + q1, end2 = dx2[i] + q2;
        const double end = std::sqrt(beyond1 ? end1 : end2);
        const double across = (y - line[i]) * factor;
        out[i] = std::fabs(band ? across : end);
    }
}

// Scaled distances and whole cores for a run, as WholeIntensities works them
// out. Where the scaled distance is not below the width, 255 - (scaled - width)
// * 80 is at most 255, so the value converted is always from 0 to 255. With a
// magnification of 1 the division is left out: d / 1 is d for every double.
template <bool kUnitMagnification>
void RunScaledAndCores(const StrokeSettings& s, std::size_t count, const double* d, double* scaled, int* core)
{
    const double magnification = s.magnification, width = s.width;
    for (std::size_t i = 0; i < count; ++i) {
        const double q = kUnitMagnification ? d[i] : d[i] / magnification;
        const double sc = q != q ? 0.0 : q;  // not a number: 0
        scaled[i] = sc;
        const double v = 255 - (sc - width) * 80;
        core[i] = static_cast<int>(sc < width ? 255.0 : (v >= 1 ? v : 0.0));
    }
}

void PaintSpan(const EffectState& state, const StrokeGeometry& g, const StrokeSettings& s, PixelBuffer buffer,
               const BoxColumns& columns, const RowSpan& span)
{
    const double y = span.row->y;
    const RowOffsets offsets(g, y);
    std::uint32_t* line = buffer.bits + static_cast<long>(span.row->pixel) * buffer.stride;
    double d[kRun], scaled[kRun];
    int core[kRun];
    std::uint32_t add[kRun];
    for (std::size_t first = span.first; first < span.last; first += kRun) {
        const std::size_t count = std::min(kRun, span.last - first);
        const int* pixel = columns.pixel.data() + first;
        if (g.degenerate) {
            for (std::size_t i = 0; i < count; ++i)
                d[i] = FindDistanceToLine(state.StrokeX1, state.StrokeY1, state.StrokeX2, state.StrokeY2,
                                          columns.x[first + i], y);
        } else {
            RunDistances(g, columns, first, count, y, offsets, d);
        }
        if (s.whole) {
            if (s.magnification == 1)
                RunScaledAndCores<true>(s, count, d, scaled, core);
            else
                RunScaledAndCores<false>(s, count, d, scaled, core);
            for (std::size_t i = 0; i < count; ++i)
                add[i] = AdditionWord(core[i], WholeGlow(scaled[i], s), s);
            // The run's surface columns follow one another unless the box's X
            // values are too large to tell pixels apart.
            if (static_cast<std::size_t>(pixel[count - 1] - pixel[0]) == count - 1) {
                AddBytes(line + pixel[0], add, count);
            } else {
                for (std::size_t i = 0; i < count; ++i)
                    line[pixel[i]] = AddBytes(line[pixel[i]], add[i]);
            }
        } else {
            for (std::size_t i = 0; i < count; ++i) {
                bool changed;
                line[pixel[i]] = PaintDouble(line[pixel[i]], d[i], s, changed);
            }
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
                           std::int16_t /*shift*/, float x, float y, Sharing sharing)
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
    return RepaintStroke(state, surface, sharing);
}

// What depends only on the stroke (slope, intercepts, band factor, the box) is
// worked out once and what depends only on a column once per column; each pixel
// then runs the remaining steps in the same order on the same doubles, so it
// gets exactly what the step-by-step repaint gets. Pixels off the surface are
// skipped: they read as white and setting them does nothing. So are pixels
// beyond the stroke's reach, which neither core nor glow changes.
PixelRect RepaintStroke(EffectState& state, PictureSurface& surface, Sharing sharing)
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
    BoxColumns columns;
    VisitAxis(xLower, xUpper, width, [&](double x, int pixel) { columns.Add(g, x, pixel); });
    std::vector<Row> rows;
    VisitAxis(yLower, yUpper, height, [&](double y, int pixel) { rows.push_back({y, pixel}); });
    if (columns.size() == 0 || rows.empty())
        return {};

    const StrokeSettings s(state);
    const PixelRect area{columns.pixel.front(), rows.front().pixel, columns.pixel.back() + 1, rows.back().pixel + 1};

    if (!direct) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const double x = columns.x[i];
            for (const Row& r : rows) {
                const double d =
                    g.degenerate ? FindDistanceToLine(x1, y1, x2, y2, x, r.y) : DistanceAt(g, columns, i, r.y, RowOffsets(g, r.y));
                const float fx = static_cast<float>(x), fy = static_cast<float>(r.y);
                bool changed;
                const std::uint32_t painted = PaintPixel(PixelFromColor(surface.GetPixelColor(fx, fy)), d, s, changed);
                if (changed)
                    surface.SetPixelColor(fx, fy, ColorFromPixel(painted));
            }
        }
        return area;
    }

    // Each row visits only the columns within the stroke's reach.
    const StrokeReach reach(g, s.unreached, std::max(std::fabs(columns.x.front()), std::fabs(columns.x.back())));
    std::vector<RowSpan> spans;
    spans.reserve(rows.size());
    std::size_t visited = 0;
    for (const Row& r : rows) {
        const ColumnSpan span = reach.Columns(r.y);
        const auto first = std::lower_bound(columns.x.begin(), columns.x.end(), span.from);
        const auto last = std::upper_bound(first, columns.x.end(), span.to);
        if (first < last) {
            spans.push_back({&r, static_cast<std::size_t>(first - columns.x.begin()),
                             static_cast<std::size_t>(last - columns.x.begin())});
            visited += static_cast<std::size_t>(last - first);
        }
    }

    // Every pixel depends only on itself, so runs of rows go to the pool's
    // threads, cut so that each holds about as many pixels; a repaint that
    // visits few pixels is done at once on this thread.
    const bool shared = sharing == Sharing::Pool || (sharing == Sharing::BySize && visited >= kPixelsWorthSharing);
    if (!shared) {
        for (const RowSpan& span : spans)
            PaintSpan(state, g, s, buffer, columns, span);
    } else if (!spans.empty()) {
        WorkerPool& pool = WorkerPool::Shared();
        const std::size_t pieces = std::min<std::size_t>(spans.size(), pool.threads() * kPiecesPerThread);
        std::vector<std::size_t> starts(pieces + 1, spans.size());
        starts[0] = 0;
        std::size_t piece = 1, sum = 0;
        for (std::size_t i = 0; i < spans.size() && piece < pieces; ++i) {
            sum += spans[i].last - spans[i].first;
            while (piece < pieces && sum * pieces >= visited * piece)
                starts[piece++] = i + 1;
        }
        pool.Run(pieces, [&](std::size_t k) {
            for (std::size_t i = starts[k]; i < starts[k + 1]; ++i)
                PaintSpan(state, g, s, buffer, columns, spans[i]);
        });
    }
    surface.PixelsChanged(area);
    return area;
}

void PrepareStrokeRepaint()
{
    GlowTable::Shared();
    WorkerPool::Shared();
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
