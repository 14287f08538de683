#pragma once
// Kana glyph outlines of the textbook font, placed in the 500 x 500 writing box.
#include <memory>
#include <string>
#include <vector>

#include "Image.h"

namespace strokes {

// Where a glyph sits in the writing box: box = (font units - origin) * scale, y up, so that
// the kana picture and the templates share one placement.
struct GlyphPlacement {
    double scale = 0.4;    // box units per font unit
    double originX = 500;  // font units at the box centre
    double originY = 380;
};

class GlyphOutlines {
  public:
    GlyphOutlines();
    ~GlyphOutlines();
    bool Open(const std::string& fontPath);
    // The outline of the first character of UTF8 in box units (y up), flattened to polygons
    // filled with the non-zero rule; empty when the font has no such glyph.
    std::vector<Polyline> Outline(const std::string& utf8, const GlyphPlacement& placement) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Box units (y up, centred) to the pixels of a SIZE x SIZE picture of the box (y down).
inline Point BoxToPixel(Point box, int size) {
    double s = size / 500.0;
    return {(box.x + 250) * s, (250 - box.y) * s};
}
inline Point PixelToBox(Point pixel, int size) {
    double s = 500.0 / size;
    return {pixel.x * s - 250, 250 - pixel.y * s};
}

// The ink of the outline as coverage in a SIZE x SIZE picture of the box.
GrayImage RenderInk(const std::vector<Polyline>& outline, int size);

// The first code point of a UTF-8 string.
char32_t FirstCodePoint(const std::string& utf8);

}  // namespace strokes
