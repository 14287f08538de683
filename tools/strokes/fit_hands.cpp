// Makes the other hands the template tests write with: for each font given, our authored
// centrelines fitted to that font's kana (each glyph scaled onto the textbook glyph by its
// bounding box), written as OUT/NAME.hand.
//
//   fit_hands --sources DIR --out DIR [--sheets DIR [--cell PIXELS] [--kana FILE,...]]
//             NAME=FONTFILE ...
//
// A font file that cannot be opened still gives its hand file, every stroke unfitted with the
// reason, so the tests report it instead of passing without it. --sheets draws each hand over
// its font's glyphs, for looking at the fits (--cell sets the cells' size, --kana draws only the
// kana named); with --templates ASSETDIR it draws each hand the
// way the tests write it instead, scaled onto the built template, over its regions and marks.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "KanaPlacement.h"
#include "OtherHand.h"
#include "TemplateBuilder.h"
#include "TemplateSheet.h"
#include "platform/engine/PointList.h"

namespace fs = std::filesystem;
using namespace strokes;

namespace {

void DrawSheet(const std::vector<HandKana>& hand, const GlyphSource& glyphs,
               const GlyphOutlines& labelFont, const fs::path& file, int cell);

// A point list of the template file; empty when it is not one.
Polyline ParsePoints(const char* text) {
    Polyline out;
    if (auto points = eng::ParsePointList(text ? text : ""))
        for (eng::Vec2 p : *points) out.push_back({p.x, p.y});
    return out;
}

// A built template read back from its file; empty when missing.
BuiltTemplate ReadTemplate(const fs::path& file) {
    BuiltTemplate t;
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str())) return t;
    auto root = doc.child("StrokeTemplate");
    t.kana = root.attribute("kana").as_string();
    t.file = root.attribute("file").as_string();
    for (auto node : root.children("Stroke")) {
        BuiltStroke s;
        for (auto path : node.child("Region").children("Path"))
            s.region.push_back(ParsePoints(path.text().get()));
        auto start = node.child("StartMark"), end = node.child("EndMark");
        s.start = {{start.attribute("x").as_double() + start.attribute("offsetX").as_double(),
                    start.attribute("y").as_double() + start.attribute("offsetY").as_double()},
                   start.attribute("radius").as_double()};
        s.end = {{end.attribute("x").as_double(), end.attribute("y").as_double()},
                 end.attribute("radius").as_double()};
        s.guide = ParsePoints(node.child("Guide").text().get());
        t.strokes.push_back(s);
    }
    return t;
}

// The hand's fitted strokes scaled by their bounding box onto the box of the same strokes'
// guides, as the tests write them.
std::vector<Polyline> OntoTemplate(const HandKana& hand, const BuiltTemplate& t) {
    double fx0 = 1e9, fy0 = 1e9, fx1 = -1e9, fy1 = -1e9, tx0 = 1e9, ty0 = 1e9, tx1 = -1e9,
           ty1 = -1e9;
    for (std::size_t i = 0; i < hand.strokes.size() && i < t.strokes.size(); ++i) {
        if (!hand.strokes[i].failure.empty()) continue;
        for (Point p : hand.strokes[i].points)
            fx0 = std::min(fx0, p.x), fy0 = std::min(fy0, p.y), fx1 = std::max(fx1, p.x),
            fy1 = std::max(fy1, p.y);
        for (Point p : t.strokes[i].guide)
            tx0 = std::min(tx0, p.x), ty0 = std::min(ty0, p.y), tx1 = std::max(tx1, p.x),
            ty1 = std::max(ty1, p.y);
    }
    double sx = fx1 - fx0 > 1 ? (tx1 - tx0) / (fx1 - fx0) : 1;
    double sy = fy1 - fy0 > 1 ? (ty1 - ty0) / (fy1 - fy0) : 1;
    std::vector<Polyline> out;
    for (const HandStroke& s : hand.strokes) {
        Polyline mapped;
        for (Point p : s.points) mapped.push_back({tx0 + (p.x - fx0) * sx, ty0 + (p.y - fy0) * sy});
        out.push_back(mapped);
    }
    return out;
}

void DrawOverTemplates(const std::vector<HandKana>& hand, const fs::path& templates,
                       const GlyphSource& reference, const GlyphOutlines& labelFont,
                       const fs::path& folder, const std::string& name) {
    const std::size_t perPage = 24;
    const int cell = 250, columns = 6;
    for (std::size_t first = 0; first < hand.size(); first += perPage) {
        std::size_t count = std::min(perPage, hand.size() - first);
        Canvas sheet(columns * cell, int((count + columns - 1) / columns) * cell,
                     {255, 255, 255, 255});
        for (std::size_t i = 0; i < count; ++i) {
            const HandKana& k = hand[first + i];
            BuiltTemplate t = ReadTemplate(templates / "Kakujun" / (k.file + ".xml"));
            int left = int(i % columns) * cell, top = int(i / columns) * cell;
            DrawTemplateCell(sheet, t, reference.Outline(k.kana), labelFont, left, top, cell, {});
            std::vector<Polyline> strokes = OntoTemplate(k, t);
            for (const Polyline& s : strokes) {
                Polyline pixels;
                for (Point p : s) {
                    Point q = BoxToPixel(p, cell);
                    pixels.push_back({q.x + left, q.y + top});
                }
                if (pixels.size() < 2) continue;
                DrawLine(sheet, pixels, 2, {0, 0, 0, 255});
                FillCircle(sheet, pixels.front(), 3, {0, 0, 0, 255});
            }
        }
        sheet.WritePng(
            (folder / (name + "-on-templates-" + std::to_string(first / perPage + 1) + ".png"))
                .string());
    }
}

// What the sheets show: every kana, or only those named, in cells of CELL pixels.
struct SheetChoice {
    std::vector<std::string> only;  // file names; empty for all
    int cell = 250;
    bool Shows(const HandKana& k) const {
        return only.empty() || std::find(only.begin(), only.end(), k.file) != only.end();
    }
};

// Pages of 24 kana, NAME-1.png and on; a kana with a failed fit has a magenta bar, and each
// failed stroke's fitted line is drawn under a wide magenta band, so that why it failed shows.
void DrawSheets(const std::vector<HandKana>& hand, const GlyphSource& glyphs,
                const GlyphOutlines& labelFont, const fs::path& folder, const std::string& name,
                const SheetChoice& choice) {
    const std::size_t perPage = 24;
    std::vector<HandKana> shown;
    for (const HandKana& k : hand)
        if (choice.Shows(k)) shown.push_back(k);
    for (std::size_t first = 0; first < shown.size(); first += perPage) {
        std::vector<HandKana> page(shown.begin() + long(first),
                                   shown.begin() + long(std::min(shown.size(), first + perPage)));
        DrawSheet(page, glyphs, labelFont,
                  folder / (name + "-" + std::to_string(first / perPage + 1) + ".png"),
                  choice.cell);
    }
}

void DrawSheet(const std::vector<HandKana>& hand, const GlyphSource& glyphs,
               const GlyphOutlines& labelFont, const fs::path& file, int cell) {
    const int columns = std::max(1, std::min(6, 1500 / cell));
    const int rows = int(hand.size() + columns - 1) / columns;
    Canvas sheet(columns * cell, rows * cell, {255, 255, 255, 255});
    CellStyle style;
    style.regions = false;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        const HandKana& k = hand[i];
        // Failed strokes are drawn from their attempts so that every stroke keeps its number;
        // a stroke that has no line at all leaves only the fitted ones, numbered in turn.
        bool everyStrokeHasALine = true;
        for (const HandStroke& s : k.strokes)
            everyStrokeHasALine =
                everyStrokeHasALine && (s.failure.empty() || s.attempt.size() >= 2);
        BuiltTemplate built{k.kana, k.file, {}};
        std::vector<Polyline> failed;
        for (const HandStroke& s : k.strokes)
            if (s.failure.empty())
                built.strokes.push_back(BuildStroke(s.points));
            else if (everyStrokeHasALine)
                built.strokes.push_back(BuildStroke(s.attempt)), failed.push_back(s.attempt);
        int left = int(i % columns) * cell, top = int(i / columns) * cell;
        DrawTemplateCell(sheet, built, glyphs.Outline(k.kana), labelFont, left, top, cell, style);
        for (const Polyline& line : failed) {
            Polyline pixels;
            for (Point p : line) {
                Point q = BoxToPixel(p, cell);
                pixels.push_back({q.x + left, q.y + top});
            }
            DrawLine(sheet, pixels, cell / 25.0, {230, 0, 200, 90});
        }
        bool anyFailed = false;
        for (const HandStroke& s : k.strokes) anyFailed = anyFailed || !s.failure.empty();
        if (anyFailed)
            for (int y = 0; y < cell / 20; ++y)
                for (int x = 0; x < cell; ++x)
                    sheet.Blend(left + x, top + cell - 1 - y, {230, 0, 200, 255}, 0.8f);
    }
    sheet.WritePng(file.string());
}

}  // namespace

int main(int argc, char** argv) {
    fs::path sourceDir, out, sheets, templates;
    std::vector<std::pair<std::string, std::string>> fonts;
    SheetChoice choice;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--sources" && i + 1 < argc)
            sourceDir = argv[++i];
        else if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (a == "--sheets" && i + 1 < argc)
            sheets = argv[++i];
        else if (a == "--templates" && i + 1 < argc)
            templates = argv[++i];
        else if (a == "--cell" && i + 1 < argc)
            choice.cell = std::clamp(std::atoi(argv[++i]), 100, 1000);
        else if (a == "--kana" && i + 1 < argc)
            for (std::stringstream list(argv[++i]); list.good();) {
                std::string file;
                if (std::getline(list, file, ',') && !file.empty()) choice.only.push_back(file);
            }
        else if (auto eq = a.find('='); eq != std::string::npos)
            fonts.push_back({a.substr(0, eq), a.substr(eq + 1)});
    }
    if (sourceDir.empty() || out.empty() || fonts.empty()) {
        std::fprintf(stderr,
                     "usage: fit_hands --sources DIR --out DIR [--sheets DIR [--cell PIXELS] "
                     "[--kana FILE,...]] NAME=FONTFILE ...\n");
        return 2;
    }
    StrokeSources sources;
    std::string error;
    if (!LoadStrokeSources(sourceDir, sources, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    GlyphOutlines textbook;
    if (!textbook.Open(KanaFontPath())) {
        std::fprintf(stderr, "cannot open the kana font %s\n", KanaFontPath());
        return 1;
    }
    PlacedFont reference(textbook, KanaPlacement());
    fs::create_directories(out);
    if (!sheets.empty()) fs::create_directories(sheets);
    for (const auto& [name, path] : fonts) {
        GlyphOutlines font;
        bool opened = font.Open(path);
        BoxFittedFont glyphs(font, reference);
        std::vector<HandKana> hand = FitHand(sources, glyphs);
        if (!opened)
            for (HandKana& k : hand)
                for (HandStroke& s : k.strokes) s = {{}, "cannot open the font " + path, {}};
        int failed = 0, total = 0;
        for (const HandKana& k : hand)
            for (const HandStroke& s : k.strokes) {
                ++total;
                failed += !s.failure.empty();
            }
        std::ofstream file(out / (name + ".hand"), std::ios::binary);
        file << HandText(name, hand);
        if (!file) {
            std::fprintf(stderr, "cannot write %s\n", (out / (name + ".hand")).c_str());
            return 1;
        }
        std::printf("hand %s: %d of %d strokes fitted\n", name.c_str(), total - failed, total);
        if (!sheets.empty() && opened && templates.empty())
            DrawSheets(hand, glyphs, textbook, sheets, name, choice);
        if (!sheets.empty() && opened && !templates.empty())
            DrawOverTemplates(hand, templates, reference, textbook, sheets, name);
    }
    return 0;
}
