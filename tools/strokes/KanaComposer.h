#pragma once
// The authored strokes of every handwriting kana: the basic kana straight from the sources,
// the voiced ones as their base kana plus the voicing mark, placed where the font draws it.
#include <string>
#include <vector>

#include "Glyph.h"
#include "StrokeSource.h"

namespace strokes {

struct KanaStrokes {
    std::string file, kana;
    std::vector<AuthoredStroke> strokes;  // absolute box units, in writing order
    int expectedStrokes = 0;              // the catalogue's count
    std::string base;                     // a voiced kana's base kana (file name), else empty
};

// Where the glyphs come from: a font placed in the writing box.
class GlyphSource {
  public:
    virtual ~GlyphSource() = default;
    // The outline of KANA in the box.
    virtual std::vector<Polyline> Outline(const std::string& kana) const = 0;
    // The outline of the base kana BASE placed as VOICED places it, so that the two differ by
    // the voicing mark alone.
    virtual std::vector<Polyline> BaseWithin(const std::string& base,
                                             const std::string& voiced) const = 0;
    // Whether the voicing mark is looked for in the upper right only.
    virtual bool MarkUpperRight() const { return false; }
};

// A font at one placement for every glyph (the textbook font of the templates).
class PlacedFont : public GlyphSource {
  public:
    PlacedFont(const GlyphOutlines& font, const GlyphPlacement& placement)
        : m_font(font), m_placement(placement) {}
    std::vector<Polyline> Outline(const std::string& kana) const override {
        return m_font.Outline(kana, m_placement);
    }
    std::vector<Polyline> BaseWithin(const std::string& base, const std::string&) const override {
        return m_font.Outline(base, m_placement);
    }

  private:
    const GlyphOutlines& m_font;
    GlyphPlacement m_placement;
};

// The ink VOICED has and BASE lacks, at 2 pixels per unit (UPPER_RIGHT as below).
GrayImage MarkInk(const std::vector<Polyline>& voiced, const std::vector<Polyline>& base,
                  bool upperRight);
// The centre of the ink VOICED has and BASE lacks (the voicing mark); false when there is none.
// With UPPER_RIGHT, only ink above and right of the voiced glyph's middle counts: where a font
// draws the base of a voiced kana a little differently, the differences elsewhere are not the
// mark.
bool FindMarkCentre(const std::vector<Polyline>& voiced, const std::vector<Polyline>& base,
                    Point& centre, bool upperRight = false);

class KanaComposer {
  public:
    KanaComposer(const StrokeSources& sources, const GlyphSource& glyphs);
    // Every kana of the handwriting sets 0, 1, 3 and 4 in catalogue order; problems (a kana
    // without a source, a mark that cannot be found in the glyph) go to ERRORS.
    std::vector<KanaStrokes> ComposeAll(std::vector<std::string>& errors) const;

  private:
    const StrokeSources& m_sources;
    const GlyphSource& m_glyphs;
};

}  // namespace strokes
