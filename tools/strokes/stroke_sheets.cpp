// Contact sheets of the generated stroke assets, for looking at every kana at once:
//
//   stroke_sheets --assets ASSETDIR --out DIR [--pages]
//
// writes DIR/stroke-templates.png (each template read back from its file: regions, start marks
// in green, end marks in red and numbered guides, over the kana picture when it exists, else
// over the font's glyph) and DIR/stroke-order.png (the stroke-order pictures). With --pages it
// also writes both nine kana at a time at full size, for close reading.
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Draw.h"
#include "Glyph.h"
#include "KanaPlacement.h"
#include "TemplateSheet.h"
#include "content/KanaSets.h"
#include "handwriting/StrokeTemplate.h"
#include "platform/engine/Resources.h"

namespace fs = std::filesystem;
using namespace strokes;

namespace {

// Everything both kinds of sheet need for one kana. main fills each cell once, and WriteSheet then
// only reads it through pointers, so the small overview and the full-size pages share the same
// loaded data.
struct Cell {
    BuiltTemplate built;
    std::vector<Polyline> outline;
    // The one-pixel canvases are placeholders until a PNG is read into them. Check the matching
    // flag before drawing either one.
    Canvas picture{1, 1}, order{1, 1};
    bool hasPicture = false, hasOrder = false;
};

Polyline ToLine(const std::vector<eng::Vec2>& points) {
    Polyline out;
    for (eng::Vec2 p : points) out.push_back({p.x, p.y});
    return out;
}

// Turns a template loaded from disk into the form DrawTemplateCell takes. Stroke order is kept,
// and each mark is reduced to its centre and radius.
BuiltTemplate ToBuilt(const StrokeTemplate& t) {
    BuiltTemplate built{t.kana, t.file, {}};
    for (const TemplateStroke& s : t.strokes) {
        BuiltStroke b;
        for (const auto& path : s.region.paths) b.region.push_back(ToLine(path));
        b.guide = ToLine(s.guide);
        b.start = {{s.start.Centre().x, s.start.Centre().y}, s.start.radius};
        b.end = {{s.end.Centre().x, s.end.Centre().y}, s.end.radius};
        built.strokes.push_back(b);
    }
    return built;
}

// Draws the cells COLUMNS across, SIZE pixels each, into one picture.
void WriteSheet(const std::vector<const Cell*>& cells, int columns, int size, bool templates,
                const GlyphOutlines& font, const fs::path& path) {
    // Rounds up so that a part-filled last row gets its space: 13 cells in 12 columns give (13 +
    // 11) / 12 = 2 rows.
    int rows = int(cells.size() + columns - 1) / columns;
    Canvas sheet(columns * size, rows * size, {255, 255, 255, 255});
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = *cells[i];
        // Cells fill row by row. With 12 columns of 250 pixels, index 13 is column 1, row 1, so
        // its corner is at (250, 250).
        int left = int(i % columns) * size, top = int(i / columns) * size;
        if (templates) {
            // The kana picture under the template shows whether the two line up.
            std::vector<Polyline> glyph = c.hasPicture ? std::vector<Polyline>{} : c.outline;
            DrawTemplateCell(sheet, c.built, glyph, font, left, top, size, CellStyle{});
            if (c.hasPicture) {
                // The shrink factor is a whole number: a picture 1000 pixels wide is reduced by 4
                // for a 250-pixel cell and by 2 for a 500-pixel one.
                Canvas picture = c.picture.Shrunk(c.picture.width() / size);
                // Only the picture's alpha is used, and its own colours are dropped. A fully
                // opaque pixel becomes dark grey at 0.3 strength, which lets the template drawn
                // before it show through.
                Canvas faint(picture.width(), picture.height());
                for (int y = 0; y < picture.height(); ++y)
                    for (int x = 0; x < picture.width(); ++x)
                        faint.Blend(x, y, {40, 40, 40, 255}, picture.Get(x, y).a / 255.f * 0.3f);
                sheet.Draw(faint, left, top);
            }
        } else {
            if (c.hasOrder) sheet.Draw(c.order.Shrunk(c.order.width() / size), left, top);
            DrawText(sheet, font, c.built.file, {left + 6 + c.built.file.size() * 3.6, top + 10.0},
                     12, {120, 120, 120, 255});
            // The half-pixel inset puts the one-pixel line on pixel centres inside the cell: from
            // 250.5 to 499.5 for a cell that starts at 250. The first corner is repeated to close
            // the frame.
            DrawLine(sheet,
                     {{left + 0.5, top + 0.5},
                      {left + size - 0.5, top + 0.5},
                      {left + size - 0.5, top + size - 0.5},
                      {left + 0.5, top + size - 0.5},
                      {left + 0.5, top + 0.5}},
                     1, {190, 190, 190, 255});
        }
    }
    sheet.WritePng(path.string());
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> args;
    bool pages = false;
    // Every argument except --pages takes the next one as its value. An option left last without a
    // value is not stored, so a trailing --out ends in the usage message. A repeated option keeps
    // its last value.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--pages")
            pages = true;
        else if (i + 1 < argc)
            args[a] = argv[++i];
    }
    if (!args.count("--assets") || !args.count("--out")) {
        std::fprintf(stderr, "usage: stroke_sheets --assets ASSETDIR --out DIR [--pages]\n");
        return 2;
    }
    fs::path assets = args["--assets"], out = args["--out"];
    // Must come before the loop below, which loads templates by a path relative to this root,
    // while the PNG files are read by their full path.
    eng::Resources::SetRoot(assets.string());
    fs::create_directories(out);
    GlyphOutlines font;
    if (!font.Open(KanaFontPath())) {
        std::fprintf(stderr, "cannot open %s\n", KanaFontPath());
        return 1;
    }
    const GlyphPlacement placement = KanaPlacement();
    std::vector<Cell> cells;
    int unreadable = 0;
    // The order of sets and entries fixes each kana's position, which is therefore the same in
    // both sheets.
    for (int set : {0, 1, 3, 4})
        for (const KanaEntry& e : KanaSetEntries(set)) {
            Cell c;
            std::string kana = KanaOfLabel(e.label, false);
            auto t = StrokeTemplate::Load("Kakujun/" + e.fileName);
            if (!t) ++unreadable;
            // A template that fails to load still gets a cell, with no strokes, so the later kana
            // keep their places and the gap can be seen.
            c.built = t ? ToBuilt(*t) : BuiltTemplate{kana, e.fileName, {}};
            c.built.file = e.fileName;
            c.outline = font.Outline(kana, placement);
            c.hasPicture =
                c.picture.ReadPng((assets / "Japanese" / (e.fileName + ".png")).string());
            c.hasOrder = c.order.ReadPng((assets / "Japanese" / (e.fileName + "_1.png")).string());
            cells.push_back(std::move(c));
        }
    // Pointers are taken only once cells is complete, because a later push_back could move the
    // elements and leave them dangling.
    std::vector<const Cell*> all;
    for (const Cell& c : cells) all.push_back(&c);
    WriteSheet(all, 12, 250, true, font, out / "stroke-templates.png");
    WriteSheet(all, 12, 250, false, font, out / "stroke-order.png");
    if (pages)
        for (std::size_t first = 0; first < all.size(); first += 9) {
            // The last page may be short: with 20 cells, the third page starts at 18 and ends at
            // min(20, 27) = 20, so it holds two and is numbered 03.
            std::vector<const Cell*> page(all.begin() + first,
                                          all.begin() + std::min(all.size(), first + 9));
            char name[64];
            std::snprintf(name, sizeof name, "templates-%02zu.png", first / 9 + 1);
            WriteSheet(page, 3, 500, true, font, out / name);
            std::snprintf(name, sizeof name, "order-%02zu.png", first / 9 + 1);
            WriteSheet(page, 3, 500, false, font, out / name);
        }
    if (unreadable) std::fprintf(stderr, "%d templates could not be read\n", unreadable);
    // Unreadable templates give exit code 1 even though the sheets have been written. Missing
    // pictures do not affect the result.
    return unreadable ? 1 : 0;
}
