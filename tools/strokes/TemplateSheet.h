#pragma once
// Contact-sheet cells: a template drawn over its glyph with its regions, marks and numbered
// guides, for looking at many templates at once.
#include <vector>

#include "Draw.h"
#include "TemplateBuilder.h"

namespace strokes {

struct CellStyle {
    bool grid = false;    // a 50-unit grid under the glyph
    bool regions = true;  // region outlines
    bool label = true;    // the file name in the corner
};

// Draws the template in a SIZE x SIZE cell whose top-left corner is (left, top).
void DrawTemplateCell(Canvas& canvas, const BuiltTemplate& built,
                      const std::vector<Polyline>& glyphOutline, const GlyphOutlines& font,
                      int left, int top, int size, const CellStyle& style);

}  // namespace strokes
