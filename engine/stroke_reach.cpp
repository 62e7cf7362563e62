#include "engine/stroke_reach.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vortane {

namespace {

// Pixels added on each side of a span. The distance steps round by far less
// than a millionth of a pixel for any stroke below kLargestCoordinate.
constexpr double kSpanMargin = 2;
// Rounding of m * x + b and of the perpendiculars, relative to the sizes of
// their terms: thousands of times the error of two roundings.
constexpr double kRelativeError = 1e-12;
// Beyond this the bounds are not worked out: the whole row is visited.
constexpr double kLargestCoordinate = 0x1p24;

}  // namespace

StrokeGeometry::StrokeGeometry(double x1, double y1, double x2, double y2) : degenerate(x2 == x1 || y2 == y1)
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

StrokeReach::StrokeReach(const StrokeGeometry& g, double reach, double xMagnitude)
    : g_(g), radius_(reach * (1 + 1e-9) + kSpanMargin), xMagnitude_(xMagnitude)
{
    const double largest = std::max({std::fabs(g.ex1), std::fabs(g.ey1), std::fabs(g.ex2), std::fabs(g.ey2)});
    everywhere_ = g.degenerate || !(largest < kLargestCoordinate) || !(radius_ < kLargestCoordinate) ||
        !(xMagnitude < kLargestCoordinate);
}

ColumnSpan StrokeReach::Columns(double y) const
{
    constexpr ColumnSpan kEverywhere{-INFINITY, INFINITY};
    if (everywhere_)
        return kEverywhere;
    double from = INFINITY, to = -INFINITY;

    // Beyond an end the distance is the straight one to that end: a disc.
    for (const auto& [ex, ey] : {std::pair{g_.ex1, g_.ey1}, std::pair{g_.ex2, g_.ey2}}) {
        const double dy = y - ey;
        const double h2 = radius_ * radius_ - dy * dy;
        if (h2 >= 0) {
            const double h = std::sqrt(h2) + kSpanMargin;
            from = std::min(from, ex - h);
            to = std::max(to, ex + h);
        }
    }

    // Between the perpendiculars: |y - (m x + b)| * |factor| below the reach,
    // a strip around the line, cut to where the row crosses the band.
    const double lineError = kRelativeError * (std::fabs(g_.m) * xMagnitude_ + std::fabs(g_.b) + std::fabs(y));
    const double half = (radius_ / std::fabs(g_.factor) + lineError) / std::fabs(g_.m) + kSpanMargin;
    const double centre = (y - g_.b) / g_.m;
    const double a1 = (y - g_.c1) / g_.mp, a2 = (y - g_.c2) / g_.mp;
    const double perpendicularError =
        kRelativeError * (std::fabs(g_.mp) * xMagnitude_ + std::max(std::fabs(g_.c1), std::fabs(g_.c2)) + std::fabs(y)) /
            std::fabs(g_.mp) +
        kSpanMargin;
    const double bandFrom = std::max(centre - half, std::min(a1, a2) - perpendicularError);
    const double bandTo = std::min(centre + half, std::max(a1, a2) + perpendicularError);
    if (bandFrom <= bandTo) {
        from = std::min(from, bandFrom);
        to = std::max(to, bandTo);
    }
    if (std::isnan(from) || std::isnan(to) || std::isnan(half) || std::isnan(centre) || std::isnan(a1) ||
        std::isnan(a2))
        return kEverywhere;
    return {from, to};
}

}  // namespace vortane
