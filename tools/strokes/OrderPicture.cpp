/*
 * Builds the stroke-order picture in layers: the pale glyph, then each guide as a shaft with an
 * arrow head, then the numbered discs. Geometry stays in box units until BoxToPixel, with px
 * turning widths and radii into pixels. Numbers are placed one at a time in stroke order, each
 * choice seeing the positions already taken, so an earlier stroke gets first pick.
 */
#include "OrderPicture.h"

#include <algorithm>
#include <cmath>

#include "RidgeFit.h"

namespace strokes {
namespace {

double Dist(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Projects the point onto each segment, clamped to its ends. A line of fewer than two points
// returns 1e18 and so never limits the clearance.
double DistanceToLine(Point p, const Polyline& line) {
    double best = 1e18;
    for (std::size_t i = 1; i < line.size(); ++i) {
        Point a = line[i - 1], b = line[i];
        double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        double t =
            len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
        best = std::min(best, Dist(p, {a.x + t * dx, a.y + t * dy}));
    }
    return best;
}

// The direction of the line over its last (or, with FROMSTART, first) SPAN units.
Point Direction(const Polyline& line, double span, bool fromStart) {
    double length = Length(line);
    Point a = fromStart ? PointAt(line, 0) : PointAt(line, std::max(0.0, length - span));
    Point b = fromStart ? PointAt(line, std::min(length, span)) : PointAt(line, length);
    double n = Dist(a, b);
    return n > 0 ? Point{(b.x - a.x) / n, (b.y - a.y) / n} : Point{1, 0};
}

}  // namespace

Point NumberPosition(const BuiltTemplate& built, std::size_t index,
                     const std::vector<Point>& placed, double distance) {
    const Polyline& guide = built.strokes[index].guide;
    Point start = guide.front(), forward = Direction(guide, 20, true);
    Point best = start;
    double bestScore = -1e18;
    for (int k = 0; k < 24; ++k) {
        double a = 2 * M_PI * k / 24;
        Point dir{std::cos(a), std::sin(a)};
        Point p{start.x + dir.x * distance, start.y + dir.y * distance};
        double clear = 1e9;
        for (const BuiltStroke& s : built.strokes)
            clear = std::min(clear, DistanceToLine(p, s.guide));
        for (Point q : placed) clear = std::min(clear, Dist(p, q) * 0.8);
        // Negative once the centre passes 235, which leaves 15 units to the box's border at 250
        // for a disc of radius 13.
        double edge = std::min({p.x + 235, 235 - p.x, p.y + 235, 235 - p.y});
        // Behind the start reads best; being clear of every line matters most.
        double behind = -(dir.x * forward.x + dir.y * forward.y);
        // With distance 26 and a lone straight stroke, the spot right behind the start scores 26 +
        // 6 = 32 and one square to the side 26. The penalty of 100 outweighs the other terms
        // together, so a spot inside the limit beats any outside.
        double score = std::min(clear, 40.0) + 6 * behind + (edge < 0 ? -100 : 0);
        if (score > bestScore) bestScore = score, best = p;
    }
    return best;
}

Canvas DrawStrokeOrder(const BuiltTemplate& built, const std::vector<Polyline>& glyphOutline,
                       const GlyphOutlines& font, int size) {
    Canvas canvas(size, size);
    const double px = size / 500.0;  // pixels per unit
    FillBoxPolygons(canvas, glyphOutline, size, 0, 0, {60, 60, 60, 46});
    std::vector<Point> numbers;
    for (std::size_t i = 0; i < built.strokes.size(); ++i) {
        const Polyline& guide = built.strokes[i].guide;
        Rgba color = StrokeColor(i);
        double length = Length(guide);
        double head = std::min(22.0, std::max(10.0, length * 0.45));
        // The line stops under the arrow head so that its tip stays sharp.
        Polyline shaft;
        for (Point p : Resample(guide, 2.0)) shaft.push_back(BoxToPixel(p, size));
        Polyline cut;
        double s = 0;
        for (std::size_t k = 0; k < shaft.size(); ++k) {
            if (k > 0) s += Dist(shaft[k - 1], shaft[k]) / px;
            // A stroke 100 long has a head of 22, so its shaft stops at 86.8, beneath the head.
            if (s <= length - head * 0.6) cut.push_back(shaft[k]);
        }
        // A stroke shorter than 6 units, with its head of 10, keeps no shaft points, so the start
        // is doubled to give DrawLine two points.
        if (cut.size() < 2) cut = {shaft.front(), shaft.front()};
        DrawLine(canvas, cut, 6 * px, color);
        Point dir = Direction(guide, std::min(14.0, length / 3), false);
        // The y is negated because box y runs up and pixel rows run down.
        DrawArrowHead(canvas, BoxToPixel(guide.back(), size), {dir.x, -dir.y}, head * px,
                      head * 0.95 * px, color);
    }
    // Numbers last, on top of every line.
    for (std::size_t i = 0; i < built.strokes.size(); ++i) {
        Point at = NumberPosition(built, i, numbers, 26);
        numbers.push_back(at);
        Point c = BoxToPixel(at, size);
        FillCircle(canvas, c, 13 * px, {255, 255, 255, 235});
        DrawRing(canvas, c, 13 * px, 2.5 * px, StrokeColor(i));
        DrawText(canvas, font, std::to_string(i + 1), c, 22 * px, StrokeColor(i));
    }
    return canvas;
}

}  // namespace strokes
