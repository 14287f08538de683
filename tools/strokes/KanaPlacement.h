#pragma once
// The kana pictures and the templates share one placement of the glyph in the writing box;
// it is defined once, next to the picture generator, and read here.
#include "Glyph.h"
#include "KanaGlyphPlacement.h"

namespace strokes {

inline GlyphPlacement KanaPlacement() {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    media::FontUnitsToBoxLocal(0, 0, x0, y0);
    media::FontUnitsToBoxLocal(1000, 1000, x1, y1);
    GlyphPlacement placement;
    placement.scale = (x1 - x0) / 1000;
    placement.originX = -x0 / placement.scale;
    placement.originY = -y0 / placement.scale;
    return placement;
}

inline const char* KanaFontPath() {
    return media::kKanaFontPath;
}

}  // namespace strokes
