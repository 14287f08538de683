// Builds the stroke templates ("Kakujun/FILE.xml") and the stroke-order pictures
// ("Japanese/FILE_1.png") of the 142 handwriting kana from the authored sources.
//
//   generate_strokes --sources DIR --out ASSETDIR [--check DIR] [--report FILE]
//                    [--only FILE,FILE... --preview SHEET.png]
//
// --check writes each glyph's ink (the same placement as the kana pictures) as a PGM file, for
// the template tests; --report writes the coverage figures. For authoring, --only limits the
// run to some kana and --preview draws them on a gridded sheet, with the ink that no guide
// follows in magenta.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Draw.h"
#include "Glyph.h"
#include "KanaComposer.h"
#include "KanaPlacement.h"
#include "OrderPicture.h"
#include "RidgeFit.h"
#include "StrokeSource.h"
#include "TemplateBuilder.h"
#include "TemplateParameters.h"
#include "TemplateSheet.h"

namespace fs = std::filesystem;
using namespace strokes;

namespace {

// Fitting on a raster of 2 pixels per unit.
constexpr int kFitRaster = 1000;
constexpr int kPictureSize = 500;
// Half a stroke of the font is about 13 units; ink farther than this from every guide is a
// part of the glyph that no guide follows.
constexpr double kNearGuide = 22;

bool WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out);
}

bool WritePgm(const fs::path& path, const GrayImage& image) {
    std::ofstream out(path, std::ios::binary);
    out << "P5\n" << image.width << " " << image.height << "\n255\n";
    for (float v : image.pixels) out.put(char(std::clamp(int(v * 255 + 0.5f), 0, 255)));
    return bool(out);
}

// The share of the ink (coverage >= 0.5, at picture resolution) that some region holds.
double InkCoverage(const BuiltTemplate& built, const GrayImage& ink) {
    int on = 0, covered = 0;
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x) {
            if (ink.at(x, y) < 0.5f) continue;
            ++on;
            Point p = PixelToBox({x + 0.5, y + 0.5}, ink.width);
            for (const BuiltStroke& s : built.strokes)
                if (InsideRegion(s.region, p)) {
                    ++covered;
                    break;
                }
        }
    return on ? double(covered) / on : 0;
}

// The pixels within REACH units of some guide, in a SIZE x SIZE picture of the box.
Canvas GuideReach(const BuiltTemplate& built, int size, double reach) {
    Canvas near(size, size);
    for (const BuiltStroke& s : built.strokes) {
        Polyline pixels;
        for (Point p : s.guide) pixels.push_back(BoxToPixel(p, size));
        DrawLine(near, pixels, 2 * reach * size / 500.0, {0, 0, 0, 255});
    }
    return near;
}

// The share of the ink that lies near some guide: close to 1 when every part of the glyph
// (every hook and tail) has a guide running through it, which the wide regions do not show.
double InkNearGuides(const BuiltTemplate& built, const GrayImage& ink) {
    Canvas near = GuideReach(built, ink.width, kNearGuide);
    int on = 0, close = 0;
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x)
            if (ink.at(x, y) >= 0.5f) {
                ++on;
                close += near.Get(x, y).a >= 128;
            }
    return on ? double(close) / on : 0;
}

// How far the guide VOICED strays from BASE at most (each point's distance to BASE).
double StraysFrom(const Polyline& voiced, const Polyline& base) {
    double worst = 0;
    for (Point p : voiced) {
        double best = 1e18;
        for (std::size_t i = 1; i < base.size(); ++i) {
            Point a = base[i - 1], b = base[i];
            double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
            double t =
                len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
            best = std::min(best, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
        }
        worst = std::max(worst, best);
    }
    return worst;
}

// A base stroke fitted to a voiced glyph may move a little (the font shortens a stroke to
// make room for the mark) but no more: farther, it has been pulled onto the mark's ink.
constexpr double kMaxVoicedDrift = 12;

struct Figures {
    std::string file;
    double coverage = 0, nearGuides = 0, worstOnInk = 1;
    int worstStroke = 1;
};

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> args;
    for (int i = 1; i + 1 < argc; i += 2) args[argv[i]] = argv[i + 1];
    if (!args.count("--sources") || !args.count("--out")) {
        std::fprintf(stderr,
                     "usage: generate_strokes --sources DIR --out ASSETDIR [--check DIR] "
                     "[--report FILE]\n");
        return 2;
    }
    StrokeSources sources;
    std::string error;
    if (!LoadStrokeSources(args["--sources"], sources, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    GlyphOutlines font;
    if (!font.Open(KanaFontPath())) {
        std::fprintf(stderr, "cannot open the kana font %s\n", KanaFontPath());
        return 1;
    }
    const GlyphPlacement placement = KanaPlacement();
    PlacedFont glyphs(font, placement);
    KanaComposer composer(sources, glyphs);
    std::vector<std::string> errors;
    std::vector<KanaStrokes> all = composer.ComposeAll(errors);

    fs::path out = args["--out"];
    fs::create_directories(out / "Kakujun");
    fs::create_directories(out / "Japanese");
    fs::path check = args.count("--check") ? fs::path(args["--check"]) : fs::path();
    if (!check.empty()) fs::create_directories(check);

    // --only a,ka,... limits the run to those kana; --preview draws them on a gridded sheet.
    std::vector<std::string> only;
    if (args.count("--only")) {
        std::stringstream list(args["--only"]);
        for (std::string name; std::getline(list, name, ',');) only.push_back(name);
    }
    std::vector<std::pair<BuiltTemplate, std::vector<Polyline>>> previews;

    FitSettings fit;
    std::vector<Figures> figures;
    std::map<std::string, std::vector<Polyline>> fittedGuides;  // by file name
    for (const KanaStrokes& kana : all) {
        if (!only.empty() && std::find(only.begin(), only.end(), kana.file) == only.end()) continue;
        if (int(kana.strokes.size()) != kana.expectedStrokes)
            errors.push_back(kana.file + ": " + std::to_string(kana.strokes.size()) +
                             " strokes authored, the catalogue has " +
                             std::to_string(kana.expectedStrokes));
        std::vector<Polyline> outline = font.Outline(kana.kana, placement);
        InkField field(outline, kFitRaster);
        BuiltTemplate built{kana.kana, kana.file, {}};
        Figures f{kana.file};
        std::vector<Polyline> guides;
        for (const AuthoredStroke& stroke : kana.strokes) {
            guides.push_back(FitToRidge(SmoothCurve(stroke, 2.0), field, fit));
            double share = OnInkShare(guides.back(), field);
            if (share < f.worstOnInk) {
                f.worstOnInk = share;
                f.worstStroke = int(guides.size());
            }
        }
        built.strokes = BuildKana(guides);
        for (const BuiltStroke& s : built.strokes) fittedGuides[kana.file].push_back(s.guide);
        if (auto base = fittedGuides.find(kana.base);
            !kana.base.empty() && base != fittedGuides.end())
            for (std::size_t i = 0; i < base->second.size(); ++i)
                if (double drift = StraysFrom(built.strokes[i].guide, base->second[i]);
                    drift > kMaxVoicedDrift)
                    errors.push_back(kana.file + ": stroke " + std::to_string(i + 1) + " lies " +
                                     std::to_string(int(drift)) + " units off its base kana's");
        GrayImage ink = RenderInk(outline, kPictureSize);
        f.coverage = InkCoverage(built, ink);
        f.nearGuides = InkNearGuides(built, ink);
        figures.push_back(f);
        if (!WriteFile(out / "Kakujun" / (kana.file + ".xml"), TemplateXml(built)) ||
            !DrawStrokeOrder(built, outline, font, kPictureSize)
                 .WritePng((out / "Japanese" / (kana.file + "_1.png")).string()))
            errors.push_back(kana.file + ": cannot write its files under " + out.string());
        if (!check.empty()) WritePgm(check / (kana.file + ".pgm"), ink);
        if (args.count("--preview")) previews.push_back({built, outline});
    }
    if (args.count("--preview") && !previews.empty()) {
        const int cell = 500, columns = std::min<int>(3, int(previews.size()));
        const int rows = int(previews.size() + columns - 1) / columns;
        Canvas sheet(columns * cell, rows * cell, {255, 255, 255, 255});
        CellStyle style;
        style.grid = true;
        for (std::size_t i = 0; i < previews.size(); ++i) {
            int left = int(i % columns) * cell, top = int(i / columns) * cell;
            DrawTemplateCell(sheet, previews[i].first, previews[i].second, font, left, top, cell,
                             style);
            // Ink that no guide runs near, in magenta.
            GrayImage ink = RenderInk(previews[i].second, cell);
            Canvas near = GuideReach(previews[i].first, cell, kNearGuide);
            for (int y = 0; y < cell; ++y)
                for (int x = 0; x < cell; ++x)
                    if (ink.at(x, y) >= 0.5f && near.Get(x, y).a < 128)
                        sheet.Blend(left + x, top + y, {230, 0, 200, 255}, 0.8f);
        }
        sheet.WritePng(args["--preview"]);
    }

    // The figures: coverage of the ink by the regions, and the share of each guide on ink.
    std::ostringstream report;
    report << "half-width " << kHalfWidth << ", start radius up to " << kStartRadiusMax
           << ", end radius up to " << kEndRadiusMax << " (" << kLongEndRadiusMax
           << " on long strokes)\n";
    report << "file, region coverage of the ink, ink within " << kNearGuide
           << " of a guide, guide on ink (its worst stroke)\n";
    for (const Figures& f : figures) {
        char line[128];
        std::snprintf(line, sizeof line, "%-10s %.4f %.4f %.4f (%d)\n", f.file.c_str(), f.coverage,
                      f.nearGuides, f.worstOnInk, f.worstStroke);
        report << line;
    }
    if (!figures.empty()) {
        auto byCoverage = figures, byInk = figures, byNear = figures;
        std::sort(byNear.begin(), byNear.end(),
                  [](auto& a, auto& b) { return a.nearGuides < b.nearGuides; });
        std::sort(byCoverage.begin(), byCoverage.end(),
                  [](auto& a, auto& b) { return a.coverage < b.coverage; });
        std::sort(byInk.begin(), byInk.end(),
                  [](auto& a, auto& b) { return a.worstOnInk < b.worstOnInk; });
        char line[256];
        std::snprintf(line, sizeof line,
                      "coverage: worst %s %.4f, median %.4f\non ink: worst %s stroke %d %.4f, "
                      "median of the per-kana worst %.4f\n",
                      byCoverage.front().file.c_str(), byCoverage.front().coverage,
                      byCoverage[byCoverage.size() / 2].coverage, byInk.front().file.c_str(),
                      byInk.front().worstStroke, byInk.front().worstOnInk,
                      byInk[byInk.size() / 2].worstOnInk);
        report << line;
        std::snprintf(line, sizeof line, "ink near a guide: worst %s %.4f, median %.4f\n",
                      byNear.front().file.c_str(), byNear.front().nearGuides,
                      byNear[byNear.size() / 2].nearGuides);
        report << line;
    }
    if (args.count("--report")) WriteFile(args["--report"], report.str());
    if (!only.empty())
        errors.erase(std::remove_if(errors.begin(), errors.end(),
                                    [&](const std::string& e) {
                                        return std::find(only.begin(), only.end(),
                                                         e.substr(0, e.find(':'))) == only.end();
                                    }),
                     errors.end());
    for (const std::string& e : errors) std::fprintf(stderr, "error: %s\n", e.c_str());
    if (!errors.empty()) return 1;
    return 0;
}
