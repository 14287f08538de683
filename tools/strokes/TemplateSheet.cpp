/*
 * Paints one contact-sheet cell in layers, each over the last: white ground, grid, glyph, region
 * outlines, marks with guides, numbers, file name and border. Template geometry is in box units,
 * 500 across with zero in the middle. Positions become sheet pixels through Shifted, while radii
 * and most widths are multiplied by the pixels per unit. Moving a block changes what hides what.
 */
#include "TemplateSheet.h"

#include <cmath>
#include <polyclipping/clipper.hpp>

#include "OrderPicture.h"
#include "RidgeFit.h"

namespace strokes {
namespace {

Polyline Shifted(const Polyline& box, int size, int left, int top) {
    Polyline out;
    for (Point p : box) {
        Point q = BoxToPixel(p, size);
        out.push_back({q.x + left, q.y + top});
    }
    return out;
}

}  // namespace

void DrawTemplateCell(Canvas& canvas, const BuiltTemplate& built,
                      const std::vector<Polyline>& glyphOutline, const GlyphOutlines& font,
                      int left, int top, int size, const CellStyle& style) {
    // A 250-pixel cell gives 0.5. The std::max floors below keep lines visible in small cells: a
    // region outline would come to 0.75 pixels there and is drawn 1 wide.
    const double px = size / 500.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) canvas.Blend(left + x, top + y, {255, 255, 255, 255}, 1);
    if (style.grid) {
        for (int k = -250; k <= 250; k += 25) {
            Rgba c = k == 0 ? Rgba{255, 150, 150, 255}
                            : (k % 50 == 0 ? Rgba{190, 205, 255, 255} : Rgba{232, 238, 255, 255});
            DrawLine(canvas, Shifted({{double(k), -250}, {double(k), 250}}, size, left, top), 1, c);
            DrawLine(canvas, Shifted({{-250, double(k)}, {250, double(k)}}, size, left, top), 1, c);
        }
    }
    FillBoxPolygons(canvas, glyphOutline, size, left, top, {40, 40, 40, 70});
    for (std::size_t i = 0; i < built.strokes.size() && style.regions; ++i) {
        Rgba c = StrokeColor(i);
        for (const Polyline& path : built.strokes[i].region) {
            Polyline ring = Shifted(path, size, left, top);
            ring.push_back(ring.front());
            DrawLine(canvas, ring, std::max(1.0, 1.5 * px), {c.r, c.g, c.b, 150});
        }
    }
    std::vector<Point> numbers;
    for (std::size_t i = 0; i < built.strokes.size(); ++i) {
        const BuiltStroke& s = built.strokes[i];
        Rgba c = StrokeColor(i);
        Point start = Shifted({s.start.centre}, size, left, top)[0];
        Point end = Shifted({s.end.centre}, size, left, top)[0];
        DrawRing(canvas, start, s.start.radius * px, std::max(1.0, 2 * px), {0, 160, 60, 220});
        DrawRing(canvas, end, s.end.radius * px, std::max(1.0, 2 * px), {220, 30, 30, 220});
        Polyline guide = Shifted(s.guide, size, left, top);
        DrawLine(canvas, guide, std::max(1.5, 4 * px), c);
        if (s.guide.size() >= 2) {
            // The direction spans the last two steps, so a short final step does not set it alone:
            // of 10 points, 7 and 9 are used. A guide of two points uses both.
            Point a = guide[guide.size() >= 3 ? guide.size() - 3 : 0], b = guide.back();
            DrawArrowHead(canvas, b, {b.x - a.x, b.y - a.y}, 16 * px, 14 * px, c);
        }
        for (Point p : guide) FillCircle(canvas, p, std::max(0.8, 1.6 * px), {0, 0, 0, 160});
    }
    for (std::size_t i = 0; i < built.strokes.size(); ++i) {
        // Earlier positions, kept in box units, go into each call, so every number must be stored
        // before the next is placed.
        Point at = NumberPosition(built, i, numbers, 26);
        numbers.push_back(at);
        Point c = Shifted({at}, size, left, top)[0];
        FillCircle(canvas, c, 12 * px, {255, 255, 255, 230});
        DrawText(canvas, font, std::to_string(i + 1), c, 20 * px, StrokeColor(i));
    }
    if (style.label) {
        double h = std::max(11.0, 30 * px);
        // The middle of the text, from an estimated width of 0.58 of the height per byte. For "ka"
        // in a 250-pixel cell h is 15, giving left + 14.7 and top + 11.5.
        Point at{left + 6 + built.file.size() * 0.58 * h / 2, top + 4 + h / 2};
        DrawText(canvas, font, built.file, at, h, {90, 90, 90, 255});
    }
    // Cell border.
    DrawLine(canvas,
             {{left + 0.5, top + 0.5},
              {left + size - 0.5, top + 0.5},
              {left + size - 0.5, top + size - 0.5},
              {left + 0.5, top + size - 0.5},
              {left + 0.5, top + 0.5}},
             1, {150, 150, 150, 255});
}

}  // namespace strokes
