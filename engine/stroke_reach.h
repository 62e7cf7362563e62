// The stroke's shape as the repaint measures it, and where on each row of the
// box a pixel can lie close enough to the stroke to take core or glow.
// Internal to the engine; the tests read it to check the spans directly.
#pragma once

namespace vortane {

// Not pi / 2: the band factor has always used this decimal.
inline constexpr double kQuarterTurn = 1.5707;

// The values of FindDistanceToLine that depend only on the stroke, worked out
// once per repaint in the same order as there, so that the per-column and
// per-pixel steps that repeat the rest give every distance the same double.
struct StrokeGeometry {
    double m, b, factor;
    double ex1, ey1, ex2, ey2;  // the ends after the exchange, end 1 the lower y
    double mp, c1, c2;
    bool degenerate;  // an end above or beside the other: the exact distance instead

    StrokeGeometry(double x1, double y1, double x2, double y2);
};

// A closed range of box X values; empty when from > to.
struct ColumnSpan {
    double from;
    double to;
};

// Bounds, row by row, of the pixels whose distance from the stroke is below
// `reach`. The bounds are widened by a few pixels beyond the rounding of the
// distance steps, so no such pixel ever lies outside them; where the stroke is
// too large or degenerate for that to be sure, a row is reached everywhere.
class StrokeReach {
public:
    // `xMagnitude` bounds |x| of every column the repaint visits.
    StrokeReach(const StrokeGeometry& g, double reach, double xMagnitude);

    // Every pixel of the box's row y with a distance below the reach has its
    // X within the span.
    ColumnSpan Columns(double y) const;

private:
    const StrokeGeometry& g_;
    double radius_;      // the reach, widened
    double xMagnitude_;
    bool everywhere_;
};

}  // namespace vortane
