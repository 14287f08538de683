#pragma once
// Drawing the stroke pictures: thick lines, arrow heads, circles and numbers on a Canvas, in
// the pixel coordinates of the canvas (y down).
#include <string>

#include "Glyph.h"
#include "Image.h"

namespace strokes {

// A polyline WIDTH pixels wide with round joins and ends.
void DrawLine(Canvas& canvas, const Polyline& line, double width, Rgba color);
void FillCircle(Canvas& canvas, Point centre, double radius, Rgba color);
void DrawRing(Canvas& canvas, Point centre, double radius, double width, Rgba color);
// A filled triangle with its tip at TIP pointing along DIRECTION (need not be unit length).
void DrawArrowHead(Canvas& canvas, Point tip, Point direction, double length, double width,
                   Rgba color);
// Text in the font, HEIGHT pixels per em, centred on CENTRE.
void DrawText(Canvas& canvas, const GlyphOutlines& font, const std::string& text, Point centre,
              double height, Rgba color);
// Polygons given in box units, drawn into a SIZE-pixel picture of the box at (left, top).
void FillBoxPolygons(Canvas& canvas, std::vector<Polyline> polygons, int size, int left, int top,
                     Rgba color);

// Stroke colours by stroke index, distinct for up to six strokes.
Rgba StrokeColor(std::size_t index);

}  // namespace strokes
