/*
 * Turns each shape into polygons and leaves anti-aliasing and blending to Canvas::FillPolygons.
 * Thick lines are widened by Clipper in integer coordinates, while the other shapes are computed
 * directly in pixels. Outlines that arrive with y up are flipped before filling. Polygons passed
 * in one call are filled together, so a translucent colour is not laid twice where they overlap
 * with the same winding, but separate calls blend over one another.
 */
#include "Draw.h"

#include <cmath>
#include <polyclipping/clipper.hpp>

namespace strokes {
namespace {

// Clipper takes integers, so coordinates are kept to 1/64 pixel: 10.3 becomes 659 and returns as
// 10.296875. Lengths given to Clipper need the same factor.
constexpr double kScale = 64;  // Clipper integer units per pixel

std::vector<Polyline> FromClipper(const ClipperLib::Paths& paths) {
    std::vector<Polyline> out;
    for (const auto& path : paths) {
        Polyline poly;
        for (const auto& q : path) poly.push_back({q.X / kScale, q.Y / kScale});
        out.push_back(poly);
    }
    return out;
}

ClipperLib::Path ToClipper(const Polyline& line) {
    ClipperLib::Path path;
    for (Point p : line)
        path.push_back({ClipperLib::cInt(std::llround(p.x * kScale)),
                        ClipperLib::cInt(std::llround(p.y * kScale))});
    return path;
}

}  // namespace

void DrawLine(Canvas& canvas, const Polyline& line, double width, Rgba color) {
    // A single point has no direction to widen, so it becomes a dot whose diameter is the line
    // width.
    if (line.size() < 2)
        return FillCircle(canvas, line.empty() ? Point{} : line[0], width / 2, color);
    ClipperLib::ClipperOffset offset;
    // Lets the flattened round joins and ends stray at most a tenth of a pixel from the true arc.
    offset.ArcTolerance = 0.1 * kScale;
    offset.AddPath(ToClipper(line), ClipperLib::jtRound, ClipperLib::etOpenRound);
    ClipperLib::Paths solution;
    // The offset applies to both sides of the line, hence half the width: 6 pixels give 3 * 64 =
    // 192 units.
    offset.Execute(solution, width / 2 * kScale);
    canvas.FillPolygons(FromClipper(solution), color);
}

void FillCircle(Canvas& canvas, Point centre, double radius, Rgba color) {
    Polyline circle;
    // The number of sides grows with the radius, which keeps them about 3 pixels long on large
    // circles; radius 20 gives 40 sides.
    int n = std::max(16, int(radius * 2));
    for (int i = 0; i < n; ++i) {
        double a = 2 * M_PI * i / n;
        circle.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    canvas.FillPolygons({circle}, color);
}

void DrawRing(Canvas& canvas, Point centre, double radius, double width, Rgba color) {
    Polyline outer, inner;
    int n = std::max(24, int(radius * 2));
    for (int i = 0; i < n; ++i) {
        double a = 2 * M_PI * i / n;
        outer.push_back({centre.x + (radius + width / 2) * std::cos(a),
                         centre.y + (radius + width / 2) * std::sin(a)});
        // The inner circle runs the opposite way (-a), so the windings cancel to 0 in the hole.
        // With both in the same direction the non-zero rule would fill a disc.
        inner.push_back({centre.x + (radius - width / 2) * std::cos(-a),
                         centre.y + (radius - width / 2) * std::sin(-a)});
    }
    canvas.FillPolygons({outer, inner}, color);
}

void DrawArrowHead(Canvas& canvas, Point tip, Point direction, double length, double width,
                   Rgba color) {
    double n = std::hypot(direction.x, direction.y);
    if (n <= 0) return;
    Point d{direction.x / n, direction.y / n}, side{-d.y, d.x};
    Point base{tip.x - d.x * length, tip.y - d.y * length};
    // The third point lies a quarter of the length ahead of the base and notches the back: at
    // length 20 the corners are 20 behind the tip and the notch is 15.
    canvas.FillPolygons({{tip,
                          {base.x + side.x * width / 2, base.y + side.y * width / 2},
                          {base.x + d.x * length * 0.25, base.y + d.y * length * 0.25},
                          {base.x - side.x * width / 2, base.y - side.y * width / 2}}},
                        color);
}

void DrawText(Canvas& canvas, const GlyphOutlines& font, const std::string& text, Point centre,
              double height, Rgba color) {
    // Scale 1 and origin 0 leave the outline in font units, which the loop below scales at 1000
    // units per em.
    GlyphPlacement unit{1.0, 0, 0};
    std::vector<Polyline> all;
    double pen = 0;
    for (char c : text) {
        std::vector<Polyline> glyph = font.Outline(std::string(1, c), unit);
        for (Polyline& poly : glyph)
            for (Point& p : poly) p = {pen + p.x * height / 1000, -p.y * height / 1000};
        all.insert(all.end(), glyph.begin(), glyph.end());
        // Every character advances by the same 0.58 em, whatever its shape; at height 20 that is
        // 11.6 pixels.
        pen += height * 0.58;
    }
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const Polyline& poly : all)
        for (Point p : poly) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    if (all.empty()) return;
    // Centres the box around the ink itself, not the pen advances, so side bearings do not push
    // the text off centre.
    double dx = centre.x - (minX + maxX) / 2, dy = centre.y - (minY + maxY) / 2;
    for (Polyline& poly : all)
        for (Point& p : poly) p = {p.x + dx, p.y + dy};
    canvas.FillPolygons(all, color);
}

void FillBoxPolygons(Canvas& canvas, std::vector<Polyline> polygons, int size, int left, int top,
                     Rgba color) {
    for (Polyline& poly : polygons)
        for (Point& p : poly) {
            p = BoxToPixel(p, size);
            // Shifted after scaling, because left and top are canvas pixels: with size 250 and
            // left 10, the box centre lands at x = 125 + 10.
            p = {p.x + left, p.y + top};
        }
    canvas.FillPolygons(polygons, color);
}

Rgba StrokeColor(std::size_t index) {
    // Red, sky blue, orange, purple, charcoal and slate: every two of them stay apart also for
    // a learner who does not tell red from green or blue from yellow.
    static const Rgba palette[] = {{229, 57, 53, 255},  {86, 180, 233, 255}, {230, 159, 0, 255},
                                   {142, 36, 170, 255}, {38, 50, 56, 255},   {84, 110, 122, 255}};
    return palette[index % 6];
}

}  // namespace strokes
