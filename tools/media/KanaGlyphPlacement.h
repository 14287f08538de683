#pragma once
// Where a kana of the textbook-style font sits in the 500 x 500 writing box. The kana pictures
// ("Japanese/FILE") and the stroke templates are both made from this one placement, so a
// template's regions lie on the picture's strokes.
//
// The placement is fixed by the glyph's em box, not by its ink, so that every kana keeps the
// position and size the font designer gave it inside the square:
//   - Klee One has 1000 units per em; its em box spans from the typographic ascender (880 units
//     above the baseline) to the descender (120 below), and every kana advances one em.
//   - The font is rendered at 450 pixels per em (SDL_ttf point size 450 at its 72 dpi), with
//     hinting off so the pixels follow the outlines.
//   - The em box is centred in the box: its top-left corner is at pixel (25, 25), so the pen
//     origin is at x = 25 and the baseline at y = 25 + 0.88 * 450 = 421 (pixels, y down).
//   - A point (u, v) in font units (y up from the baseline) lands on pixel
//     (25 + 0.45 u, 421 - 0.45 v), which is (0.45 u - 225, 0.45 v - 171) in the writing box's
//     local units (origin at the centre, y up): box = 0.45 * ((u, v) - (500, 380)), the em
//     box's centre (500, 380) on the box's centre.
// With SCALE > 1 every pixel figure is multiplied by SCALE (a finer raster of the same
// placement, e.g. for a distance transform); local units stay those of the 500-unit box.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <string>

namespace media {

inline constexpr const char* kKanaFontPath = "/usr/share/fonts/truetype/klee/KleeOne-SemiBold.ttf";
inline constexpr int kWritingBoxSize = 500;
inline constexpr int kKanaUnitsPerEm = 1000;
inline constexpr int kKanaEmAscentUnits = 880;  // OS/2 typographic ascender of Klee One
inline constexpr int kKanaPixelsPerEm = 450;
// The same placement for outline work: box units per font unit, and the font-unit point that
// lands on the box's centre.
inline constexpr double kKanaBoxUnitsPerFontUnit =
    static_cast<double>(kKanaPixelsPerEm) / kKanaUnitsPerEm;
inline constexpr double kKanaEmCentreU = kKanaUnitsPerEm / 2.0;
inline constexpr double kKanaEmCentreV = kKanaEmAscentUnits - kKanaUnitsPerEm / 2.0;
inline constexpr SDL_Color kKanaInk = {58, 58, 58, 255};  // the kana pictures' dark grey

struct GlyphPlacement {
    int scale;      // pixels per writing-box unit
    int boxPixels;  // side of the rendered square: 500 * scale
    int pointSize;  // SDL_ttf point size = pixels per em: 450 * scale
    int originX;    // pen origin, pixels from the left: 25 * scale
    int baselineY;  // baseline, pixels from the top: 421 * scale
    int emTop;      // top of the em box, pixels from the top: 25 * scale
};

constexpr GlyphPlacement KanaGlyphPlacement(int scale = 1) {
    const int em = kKanaPixelsPerEm * scale;
    const int box = kWritingBoxSize * scale;
    const int emLeft = (box - em) / 2;
    const int emTop = (box - em) / 2;
    return {scale, box, em, emLeft, emTop + kKanaEmAscentUnits * em / kKanaUnitsPerEm, emTop};
}

// Font units (y up from the baseline) to the writing box's local units (centred, y up).
constexpr void FontUnitsToBoxLocal(double u, double v, double& x, double& y) {
    const GlyphPlacement p = KanaGlyphPlacement();
    const double pxPerUnit = static_cast<double>(p.pointSize) / kKanaUnitsPerEm;
    x = p.originX + u * pxPerUnit - kWritingBoxSize / 2.0;
    y = kWritingBoxSize / 2.0 - (p.baselineY - v * pxPerUnit);
}

// Pixel centre (px, py) of a raster made at SCALE to the writing box's local units.
constexpr void PixelToBoxLocal(double px, double py, int scale, double& x, double& y) {
    x = (px + 0.5) / scale - kWritingBoxSize / 2.0;
    y = kWritingBoxSize / 2.0 - (py + 0.5) / scale;
}

// The first character of a UTF-8 string.
inline Uint32 FirstCodePoint(const std::string& utf8) {
    if (utf8.empty()) return 0;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.c_str());
    const auto next = [&](size_t i) { return i < utf8.size() ? (s[i] & 0x3Fu) : 0u; };
    if (s[0] < 0x80) return s[0];
    if ((s[0] & 0xE0) == 0xC0) return ((s[0] & 0x1Fu) << 6) | next(1);
    if ((s[0] & 0xF0) == 0xE0) return ((s[0] & 0x0Fu) << 12) | (next(1) << 6) | next(2);
    return ((s[0] & 0x07u) << 18) | (next(1) << 12) | (next(2) << 6) | next(3);
}

// Renders single kana into a transparent square of the writing box with the placement above.
class KanaGlyphRenderer {
  public:
    explicit KanaGlyphRenderer(int scale = 1, const char* fontPath = kKanaFontPath)
        : m_placement(KanaGlyphPlacement(scale)) {
        if (TTF_Init() != 0) return;
        m_font = TTF_OpenFont(fontPath, m_placement.pointSize);
        if (!m_font) {
            std::fprintf(stderr, "cannot open %s: %s\n", fontPath, TTF_GetError());
            return;
        }
        TTF_SetFontHinting(m_font, TTF_HINTING_NONE);
        TTF_SetFontKerning(m_font, 0);
    }
    ~KanaGlyphRenderer() {
        if (m_font) TTF_CloseFont(m_font);
        TTF_Quit();
    }
    KanaGlyphRenderer(const KanaGlyphRenderer&) = delete;
    KanaGlyphRenderer& operator=(const KanaGlyphRenderer&) = delete;

    bool Ok() const { return m_font != nullptr; }
    const GlyphPlacement& Placement() const { return m_placement; }
    TTF_Font* Font() const { return m_font; }

    // A boxPixels x boxPixels ARGB8888 surface, transparent but for the kana (UTF-8, one
    // character) in COLOUR; nullptr when the font is missing. The caller frees it.
    SDL_Surface* Render(const std::string& kana, SDL_Color colour = kKanaInk) const {
        if (!m_font) return nullptr;
        SDL_Surface* text = TTF_RenderUTF8_Blended(m_font, kana.c_str(), colour);
        if (!text) return nullptr;
        SDL_Surface* box = SDL_CreateRGBSurfaceWithFormat(
            0, m_placement.boxPixels, m_placement.boxPixels, 32, SDL_PIXELFORMAT_ARGB8888);
        // SDL_ttf puts the pen origin at the text surface's left edge (shifted right only by a
        // negative left bearing) and the baseline TTF_FontAscent rows below its top.
        SDL_Rect at{m_placement.originX - PenOffset(kana),
                    m_placement.baselineY - TTF_FontAscent(m_font), 0, 0};
        SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_NONE);
        SDL_FillRect(box, nullptr, 0);
        SDL_BlitSurface(text, nullptr, box, &at);
        SDL_FreeSurface(text);
        return box;
    }

  private:
    int PenOffset(const std::string& kana) const {
        const Uint32 cp = FirstCodePoint(kana);
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(m_font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return 0;
        return minx < 0 ? -minx : 0;
    }

    GlyphPlacement m_placement;
    TTF_Font* m_font = nullptr;
};

}  // namespace media
