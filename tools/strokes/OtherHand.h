#pragma once
// Another font's kana as a learner's hand: each glyph is scaled by its bounding box onto the
// textbook glyph, and our authored centrelines are fitted to its ridges, as the templates are
// fitted to the textbook font. The hands test the templates with shapes they were not made
// from.
#include <string>
#include <vector>

#include "KanaComposer.h"

namespace strokes {

// A font whose every glyph is mapped by its bounding box onto the REFERENCE glyph of the same
// kana; a voiced kana's base is mapped as the voiced glyph is, so that the mark stands out.
class BoxFittedFont : public GlyphSource {
  public:
    BoxFittedFont(const GlyphOutlines& font, const GlyphSource& reference)
        : m_font(font), m_reference(reference) {}
    std::vector<Polyline> Outline(const std::string& kana) const override;
    std::vector<Polyline> BaseWithin(const std::string& base,
                                     const std::string& voiced) const override;
    bool MarkUpperRight() const override { return true; }

  private:
    std::vector<Polyline> Mapped(const std::string& glyph, const std::string& frameOf) const;
    const GlyphOutlines& m_font;
    const GlyphSource& m_reference;
};

// One stroke of a hand: its points from start to end, or why the fit failed.
struct HandStroke {
    Polyline points;
    std::string failure;  // empty when fitted
    Polyline attempt;     // the failed fit's line, for looking at it (not in the hand file)
};

struct HandKana {
    std::string file, kana;
    std::vector<HandStroke> strokes;
};

// Fits the authored strokes of every handwriting kana to GLYPHS. A stroke whose fit fails
// (no glyph, no voicing mark found, the fitted line leaves the ink) keeps its place with the
// reason, so that every stroke is counted.
std::vector<HandKana> FitHand(const StrokeSources& sources, const GlyphSource& glyphs);

// The hand as text: "kana FILE KANA", then per stroke "stroke x,y x,y ..." or
// "unfitted REASON".
std::string HandText(const std::string& name, const std::vector<HandKana>& hand);

}  // namespace strokes
