/*
 * Turns one character of a font into polygons in writing box units and rasterises such polygons
 * into a coverage picture. Open loads the face that Outline later reads; without a face Outline
 * returns nothing. Outline lets FreeType walk the unscaled contours through the Flattener
 * callbacks and then applies the placement. The y axis points up through all of this, and
 * RenderInk flips it when it maps the polygons to pixels.
 */
#include "Glyph.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>

namespace strokes {

struct GlyphOutlines::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

GlyphOutlines::GlyphOutlines() : m_impl(std::make_unique<Impl>()) {}

GlyphOutlines::~GlyphOutlines() {
    // The face goes first: FT_Done_FreeType destroys the faces its library still owns, so
    // releasing the face after it would free it twice.
    if (m_impl->face) FT_Done_Face(m_impl->face);
    if (m_impl->library) FT_Done_FreeType(m_impl->library);
}

bool GlyphOutlines::Open(const std::string& fontPath) {
    if (!m_impl->library && FT_Init_FreeType(&m_impl->library) != 0) return false;
    return FT_New_Face(m_impl->library, fontPath.c_str(), 0, &m_impl->face) == 0;
}

char32_t FirstCodePoint(const std::string& utf8) {
    if (utf8.empty()) return 0;
    // Positions past the end read as 0, so a sequence cut short gives a code point with zero low
    // bits instead of an out-of-range read.
    auto byte = [&](std::size_t i) { return i < utf8.size() ? char32_t(utf8[i] & 0x3f) : 0; };
    unsigned char c = utf8[0];
    if (c < 0x80) return c;
    if ((c & 0xe0) == 0xc0) return (char32_t(c & 0x1f) << 6) | byte(1);
    // Example: か is the bytes E3 81 8B, so 0x3 << 12 gives 0x3000, 0x01 << 6 gives 0x40 and the
    // last byte 0x0b, together 0x304B.
    if ((c & 0xf0) == 0xe0) return (char32_t(c & 0x0f) << 12) | (byte(1) << 6) | byte(2);
    return (char32_t(c & 0x07) << 18) | (byte(1) << 12) | (byte(2) << 6) | byte(3);
}

namespace {

// Flattens the outline's curves into short segments (font units).
struct Flattener {
    std::vector<Polyline> polygons;
    // The end of the previous segment. FreeType hands a curve callback only its control and end
    // points, so each callback has to leave its own end here for the next one.
    Point last;
    static Point P(const FT_Vector* v) { return {double(v->x), double(v->y)}; }
    // Starts a new contour; the later callbacks append to the newest polygon. Returning 0 tells
    // FreeType to go on, any other value would stop the walk.
    static int Move(const FT_Vector* to, void* user) {
        auto* self = static_cast<Flattener*>(user);
        self->polygons.emplace_back();
        self->last = P(to);
        self->polygons.back().push_back(self->last);
        return 0;
    }
    static int Line(const FT_Vector* to, void* user) {
        auto* self = static_cast<Flattener*>(user);
        self->last = P(to);
        self->polygons.back().push_back(self->last);
        return 0;
    }
    static int Conic(const FT_Vector* control, const FT_Vector* to, void* user) {
        auto* self = static_cast<Flattener*>(user);
        Point a = self->last, c = P(control), b = P(to);
        // Starts at 1 because the curve's start is already in the polygon, and ends with t = 1
        // exactly on b. From (0, 0) over control (100, 200) to (200, 0), step 6 gives (100, 100).
        for (int i = 1; i <= 12; ++i) {
            double t = i / 12.0, u = 1 - t;
            self->polygons.back().push_back({u * u * a.x + 2 * u * t * c.x + t * t * b.x,
                                             u * u * a.y + 2 * u * t * c.y + t * t * b.y});
        }
        self->last = b;
        return 0;
    }
    static int Cubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
        auto* self = static_cast<Flattener*>(user);
        Point a = self->last, p = P(c1), q = P(c2), b = P(to);
        for (int i = 1; i <= 16; ++i) {
            double t = i / 16.0, u = 1 - t;
            self->polygons.back().push_back(
                {u * u * u * a.x + 3 * u * u * t * p.x + 3 * u * t * t * q.x + t * t * t * b.x,
                 u * u * u * a.y + 3 * u * u * t * p.y + 3 * u * t * t * q.y + t * t * t * b.y});
        }
        self->last = b;
        return 0;
    }
};

}  // namespace

std::vector<Polyline> GlyphOutlines::Outline(const std::string& utf8,
                                             const GlyphPlacement& placement) const {
    if (!m_impl->face) return {};
    FT_UInt index = FT_Get_Char_Index(m_impl->face, FirstCodePoint(utf8));
    // Index 0 is the font's missing-glyph shape, which must not pass for the character.
    // FT_LOAD_NO_SCALE keeps the coordinates in font units, as the placement expects.
    if (index == 0 || FT_Load_Glyph(m_impl->face, index, FT_LOAD_NO_SCALE) != 0) return {};
    FT_Outline_Funcs funcs{};
    funcs.move_to = &Flattener::Move;
    funcs.line_to = &Flattener::Line;
    funcs.conic_to = &Flattener::Conic;
    funcs.cubic_to = &Flattener::Cubic;
    Flattener flat;
    if (FT_Outline_Decompose(&m_impl->face->glyph->outline, &funcs, &flat) != 0) return {};
    // With the default placement the font point (750, 880) becomes ((750 - 500) * 0.4, (880 - 380)
    // * 0.4) = (100, 200).
    for (Polyline& poly : flat.polygons)
        for (Point& p : poly)
            p = {(p.x - placement.originX) * placement.scale,
                 (p.y - placement.originY) * placement.scale};
    return flat.polygons;
}

GrayImage RenderInk(const std::vector<Polyline>& outline, int size) {
    std::vector<Polyline> pixels = outline;
    for (Polyline& poly : pixels)
        for (Point& p : poly) p = BoxToPixel(p, size);
    Canvas canvas(size, size);
    // Opaque black on a transparent canvas leaves the coverage in the alpha channel, in steps of
    // 1/255. All contours go into one call so that their windings add up and holes stay open.
    canvas.FillPolygons(pixels, {0, 0, 0, 255});
    GrayImage ink(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) ink.at(x, y) = canvas.Get(x, y).a / 255.f;
    return ink;
}

}  // namespace strokes
