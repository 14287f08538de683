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

class KanaComposer {
  public:
    KanaComposer(const StrokeSources& sources, const GlyphOutlines& font,
                 const GlyphPlacement& placement);
    // Every kana of the handwriting sets 0, 1, 3 and 4 in catalogue order; problems (a kana
    // without a source, a mark that cannot be found in the glyph) go to ERRORS.
    std::vector<KanaStrokes> ComposeAll(std::vector<std::string>& errors) const;

    // Where the voicing mark of VOICED sits: the centre of the ink the voiced glyph has and
    // the base glyph lacks. False when there is no such ink.
    bool FindMarkCentre(const std::string& voiced, const std::string& base, Point& centre) const;

  private:
    const StrokeSources& m_sources;
    const GlyphOutlines& m_font;
    GlyphPlacement m_placement;
};

}  // namespace strokes
