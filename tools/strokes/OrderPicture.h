#pragma once
// The stroke-order picture ("Japanese/FILE_1"): every guide in its own colour with an arrow
// head in its writing direction and its number by its start, over a faint glyph.
#include <vector>

#include "Draw.h"
#include "TemplateBuilder.h"

namespace strokes {

Canvas DrawStrokeOrder(const BuiltTemplate& built, const std::vector<Polyline>& glyphOutline,
                       const GlyphOutlines& font, int size);

// Where the number of stroke INDEX goes (box units): next to the start, on the side away from
// the stroke's direction, clear of the other guides and numbers placed so far.
Point NumberPosition(const BuiltTemplate& built, std::size_t index,
                     const std::vector<Point>& placed, double distance);

}  // namespace strokes
