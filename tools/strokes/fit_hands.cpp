// Makes the other hands the template tests write with: for each font given, our authored
// centrelines fitted to that font's kana (each glyph scaled onto the textbook glyph by its
// bounding box), written as OUT/NAME.hand.
//
//   fit_hands --sources DIR --out DIR [--sheets DIR] NAME=FONTFILE ...
//
// A font file that cannot be opened still gives its hand file, every stroke unfitted with the
// reason, so the tests report it instead of passing without it. --sheets draws each hand over
// its font's glyphs, for looking at the fits.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KanaPlacement.h"
#include "OtherHand.h"
#include "TemplateBuilder.h"
#include "TemplateSheet.h"

namespace fs = std::filesystem;
using namespace strokes;

namespace {

void DrawSheet(const std::vector<HandKana>& hand, const GlyphSource& glyphs,
               const GlyphOutlines& labelFont, const fs::path& file);

bool ReadFile(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// Pages of 24 kana, NAME-1.png and on; a stroke whose fit failed leaves a magenta bar.
void DrawSheets(const std::vector<HandKana>& hand, const GlyphSource& glyphs,
                const GlyphOutlines& labelFont, const fs::path& folder, const std::string& name) {
    const std::size_t perPage = 24;
    for (std::size_t first = 0; first < hand.size(); first += perPage) {
        std::vector<HandKana> page(hand.begin() + first,
                                   hand.begin() + std::min(hand.size(), first + perPage));
        DrawSheet(page, glyphs, labelFont,
                  folder / (name + "-" + std::to_string(first / perPage + 1) + ".png"));
    }
}

void DrawSheet(const std::vector<HandKana>& hand, const GlyphSource& glyphs,
               const GlyphOutlines& labelFont, const fs::path& file) {
    const int cell = 250, columns = 6;
    const int rows = int(hand.size() + columns - 1) / columns;
    Canvas sheet(columns * cell, rows * cell, {255, 255, 255, 255});
    CellStyle style;
    style.regions = false;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        BuiltTemplate built{hand[i].kana, hand[i].file, {}};
        for (const HandStroke& s : hand[i].strokes)
            if (s.failure.empty()) built.strokes.push_back(BuildStroke(s.points));
        int left = int(i % columns) * cell, top = int(i / columns) * cell;
        DrawTemplateCell(sheet, built, glyphs.Outline(hand[i].kana), labelFont, left, top, cell,
                         style);
        if (built.strokes.size() != hand[i].strokes.size())
            for (int y = 0; y < 12; ++y)
                for (int x = 0; x < cell; ++x) sheet.Blend(left + x, top + cell - 1 - y,
                                                           {230, 0, 200, 255}, 0.8f);
    }
    sheet.WritePng(file.string());
}

}  // namespace

int main(int argc, char** argv) {
    fs::path sourceDir, out, sheets;
    std::vector<std::pair<std::string, std::string>> fonts;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--sources" && i + 1 < argc)
            sourceDir = argv[++i];
        else if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (a == "--sheets" && i + 1 < argc)
            sheets = argv[++i];
        else if (auto eq = a.find('='); eq != std::string::npos)
            fonts.push_back({a.substr(0, eq), a.substr(eq + 1)});
    }
    if (sourceDir.empty() || out.empty() || fonts.empty()) {
        std::fprintf(stderr, "usage: fit_hands --sources DIR --out DIR [--sheets DIR] "
                             "NAME=FONTFILE ...\n");
        return 2;
    }
    StrokeSources sources;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(sourceDir))
        if (e.path().extension() == ".strokes") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        std::string text, error;
        if (!ReadFile(f, text) || !ParseStrokeSource(text, f.filename().string(), sources, error)) {
            std::fprintf(stderr, "%s\n", error.empty() ? f.c_str() : error.c_str());
            return 1;
        }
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
                for (HandStroke& s : k.strokes) s = {{}, "cannot open the font " + path};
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
        if (!sheets.empty() && opened) DrawSheets(hand, glyphs, textbook, sheets, name);
    }
    return 0;
}
