// Writes the per-kana pictures into the built asset folder:
//   kana_pictures examples TABLE OUT   ReibunImages/FILE_eximg.png for every kana of sets 0-5
//   kana_pictures kana OUT             Japanese/FILE.png for the handwriting sets 0, 1, 3, 4
//   kana_pictures grades OUT           Object/yokudekimashita_NN.png, the test result's stamps
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ExamplePicturePainter.h"
#include "KanaGlyphPlacement.h"
#include "PictureTable.h"
#include "RgbaImage.h"
#include "content/KanaSets.h"

namespace fs = std::filesystem;

namespace {

// Returns 1 so that a caller can stop with "return Fail(...)". The loops below ignore the result
// and count the failure instead, so that one run reports every problem.
int Fail(const std::string& message) {
    std::fprintf(stderr, "kana_pictures: %s\n", message.c_str());
    return 1;
}

int WriteExamplePictures(const std::string& tablePath, const fs::path& out) {
    std::string error;
    const std::optional<media::PictureTable> table = media::PictureTable::Load(tablePath, error);
    if (!table) return Fail(tablePath + ": " + error);
    media::ExamplePicturePainter painter;
    if (!painter.Ready(error)) return Fail(error);

    const fs::path dir = out / "ReibunImages";
    fs::create_directories(dir);
    // Holds the names of the table rows that served some kana, to find the leftover rows at the
    // end.
    std::set<std::string> used;
    int failures = 0;
    for (int set = 0; set < kKanaSetCount; ++set) {
        for (const KanaEntry& entry : KanaSetEntries(set)) {
            const media::PictureRecipe* recipe = table->ForKana(set, entry.fileName);
            if (!recipe) {
                Fail(tablePath + ": no picture for '" + entry.fileName + "' (" + entry.reibun +
                     ")");
                ++failures;
                continue;
            }
            // The row's name is recorded, not the kana's, since a katakana youon may use a
            // hiragana row. It is done before painting so that a row whose picture fails is not
            // also reported as unused.
            used.insert(recipe->fileName);
            std::optional<media::RgbaImage> picture = painter.Paint(*recipe, error);
            if (!picture) {
                Fail(tablePath + ":" + std::to_string(recipe->line) + ": " + error);
                ++failures;
                continue;
            }
            // Saved under the kana's own name, so kana that share a row each get a file. SavePng
            // prints its own message, so the failure is only counted here.
            if (!picture->SavePng((dir / (entry.fileName + "_eximg.png")).string())) ++failures;
        }
    }
    // A row that no kana asked for usually means a mistyped file name, which would otherwise go
    // unnoticed.
    for (const auto& [fileName, recipe] : table->Recipes()) {
        if (used.count(fileName)) continue;
        Fail(tablePath + ":" + std::to_string(recipe.line) + ": '" + fileName +
             "' is no kana file name");
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}

// The stroke templates rely on the documented placement; check the rendered ink against the
// font's own glyph box so a change in the renderer cannot shift the pictures unnoticed.
bool PlacementHolds(const media::KanaGlyphRenderer& renderer, const std::string& kana,
                    SDL_Surface* picture, std::string& error) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(renderer.Font(), media::FirstCodePoint(kana), &minx, &maxx, &miny, &maxy,
                           &advance) != 0) {
        error = "no metrics for " + kana;
        return false;
    }
    // Counting only pixels more than half opaque keeps the faint anti-aliased fringe from widening
    // the box.
    const media::InkBounds ink = media::RgbaImage::FromSurface(picture).Ink(0.5f);
    const media::GlyphPlacement& p = renderer.Placement();
    // The metrics are measured from the pen origin and the baseline with y up, while the picture
    // has y down, hence the subtraction of maxy and miny. At scale 1, a glyph with minx 40 and
    // maxy 380 should have its left edge at 25 + 40 = 65 and its top at 421 - 380 = 41.
    const int dx = ink.x - (p.originX + minx);
    const int dy = ink.y - (p.baselineY - maxy);
    const int dr = (ink.x + ink.w) - (p.originX + maxx);
    const int db = (ink.y + ink.h) - (p.baselineY - miny);
    // A kana must advance exactly one em, which is the point size in pixels. The four edges get 2
    // pixels of leeway for rounding and anti-aliasing.
    if (advance != p.pointSize || std::abs(dx) > 2 || std::abs(dy) > 2 || std::abs(dr) > 2 ||
        std::abs(db) > 2) {
        error = "the rendered " + kana + " is off its em-box placement by (" + std::to_string(dx) +
                ", " + std::to_string(dy) + ", " + std::to_string(dr) + ", " + std::to_string(db) +
                ") px, advance " + std::to_string(advance);
        return false;
    }
    return true;
}

int WriteKanaPictures(const fs::path& out) {
    // The default scale of 1 gives pictures of 500 x 500 pixels, one per unit of the writing box.
    media::KanaGlyphRenderer renderer;
    if (!renderer.Ok()) return Fail(std::string("cannot open ") + media::kKanaFontPath);
    const fs::path dir = out / "Japanese";
    fs::create_directories(dir);
    int failures = 0;
    for (int set : {0, 1, 3, 4}) {
        for (const KanaEntry& entry : KanaSetEntries(set)) {
            const std::string kana = KanaOfLabel(entry.label, false);
            // The surface belongs to this loop, which frees it at the end of the pass; when
            // rendering fails there is nothing to free.
            SDL_Surface* picture = renderer.Render(kana);
            std::string error;
            if (!picture) {
                Fail("cannot render " + kana + ": " + TTF_GetError());
                ++failures;
                continue;
            }
            // A misplaced kana counts as a failure but is still written, so the picture can be
            // inspected.
            if (!PlacementHolds(renderer, kana, picture, error)) {
                Fail(error);
                ++failures;
            }
            const std::string path = (dir / (entry.fileName + ".png")).string();
            if (IMG_SavePNG(picture, path.c_str()) != 0) {
                Fail("cannot write " + path + ": " + SDL_GetError());
                ++failures;
            }
            SDL_FreeSurface(picture);
        }
    }
    return failures == 0 ? 0 : 1;
}

// A teacher's stamp for each grade band: a scalloped seal in the band's colour with its
// praise written inside and a small emoji on top.
struct GradeStamp {
    // The base name, without folder or extension. The lines below are drawn from top to bottom,
    // and r, g, b are 8-bit components.
    const char* file;
    const char* emoji;
    std::vector<const char*> lines;
    int r, g, b;
};

int WriteGradeStamps(const fs::path& out) {
    media::ExamplePicturePainter painter;
    std::string error;
    if (!painter.Ready(error)) return Fail(error);
    const std::vector<GradeStamp> stamps = {
        {"yokudekimashita_90", "\xF0\x9F\x92\xAE", {"たいへん", "よく", "できました"}, 229, 72, 77},
        {"yokudekimashita_80", "\xF0\x9F\x8C\xB8", {"よく", "できました"}, 240, 128, 36},
        {"yokudekimashita_70", "\xF0\x9F\x98\x8A", {"できました"}, 47, 163, 107},
        {"yokudekimashita_60", "\xF0\x9F\x92\xAA", {"がんばり", "ましょう"}, 59, 130, 246},
    };
    const fs::path dir = out / "Object";
    fs::create_directories(dir);
    constexpr int kSize = 400;
    constexpr float kCentre = kSize / 2.0f;
    int failures = 0;
    for (const GradeStamp& stamp : stamps) {
        media::RgbaImage canvas(kSize, kSize);
        const media::Rgba ink = media::MakeColour(stamp.r, stamp.g, stamp.b);
        const media::Rgba paper = media::MakeColour(255, 250, 240);
        // A rounded square whose corner radius is half its side is a circle.
        const auto disc = [&canvas](float cx, float cy, float radius, media::Rgba colour) {
            canvas.FillRoundedRect(cx - radius, cy - radius, 2 * radius, 2 * radius, radius,
                                   colour);
        };
        // The scalloped rim, then the paper inside and a thin inner ring.
        constexpr int kScallops = 18;
        // The discs sit 20 degrees apart on a circle of radius 160, so their centres are about 56
        // pixels apart and discs 68 wide overlap into an unbroken rim. They reach 160 + 34 = 194
        // from the centre, which leaves 6 pixels to the canvas edge.
        for (int i = 0; i < kScallops; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kScallops;
            disc(kCentre + 160 * std::cos(a), kCentre + 160 * std::sin(a), 34, ink);
        }
        // The order matters: each smaller disc covers the middle of the one before. What stays
        // visible is the rim, a paper band, an ink ring from radius 128 to 134, and the paper the
        // praise is written on.
        disc(kCentre, kCentre, 164, ink);
        disc(kCentre, kCentre, 146, paper);
        disc(kCentre, kCentre, 134, ink);
        disc(kCentre, kCentre, 128, paper);
        // The praise, line by line, shrunk to fit the seal.
        std::vector<media::RgbaImage> lines;
        int height = 0;
        for (const char* line : stamp.lines) {
            media::RgbaImage text = painter.Text(line, 62, ink);
            // Cropping to the ink makes the layout count the strokes alone, not the font's own
            // line spacing. A line without ink is left out, so the widths divided by below are
            // never zero.
            const media::InkBounds bounds = text.Ink();
            if (bounds.Empty()) continue;
            lines.push_back(text.Crop(bounds));
            height += lines.back().Height() + 14;
        }
        const float scale = std::min(1.0f, 165.0f / static_cast<float>(std::max(1, height)));
        // Centres the block 14 pixels below the seal's middle: in the same example, y starts at
        // 214 - 82.5 = 131.5.
        float y = kCentre + 14 - height * scale / 2;
        for (const media::RgbaImage& line : lines) {
            // A line still wider than 175 at the shared scale is shrunk further on its own: one
            // 300 wide gets 175 / 300, about 0.58.
            const float lineScale = std::min(scale, 175.0f / static_cast<float>(line.Width()));
            const int w = std::max(1, static_cast<int>(std::lround(line.Width() * lineScale)));
            const int h = std::max(1, static_cast<int>(std::lround(line.Height() * lineScale)));
            canvas.Composite(line.Resized(w, h), static_cast<int>(kCentre - w / 2.0f),
                             static_cast<int>(y));
            // Advances by the shared scale, not the line's own, so that the total matches the
            // height the block was centred with.
            y += (line.Height() + 14) * scale;
        }
        std::optional<media::RgbaImage> emoji = painter.Emoji(stamp.emoji, error);
        // Without its emoji the stamp is still saved, but the run ends with a failure.
        if (!emoji) {
            Fail(error);
            ++failures;
        } else {
            // The emoji is stretched to 86 x 86 whatever its cropped shape; 43 is half of that,
            // which centres it.
            const media::RgbaImage small = emoji->Resized(86, 86);
            canvas.Composite(small, static_cast<int>(kCentre - 43), 2);
        }
        if (!canvas.SavePng((dir / (std::string(stamp.file) + ".png")).string())) ++failures;
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // With no argument the mode is empty and matches nothing, so the usage text follows. Exit code
    // 2 means wrong arguments, 1 a failure while working.
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "examples" && argc == 4) return WriteExamplePictures(argv[2], argv[3]);
    if (mode == "kana" && argc == 3) return WriteKanaPictures(argv[2]);
    if (mode == "grades" && argc == 3) return WriteGradeStamps(argv[2]);
    std::fprintf(stderr,
                 "usage: kana_pictures examples TABLE OUT | kana_pictures kana OUT | "
                 "kana_pictures grades OUT\n");
    return 2;
}
