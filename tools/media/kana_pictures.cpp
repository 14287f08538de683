// Writes the per-kana pictures into the built asset folder:
//   kana_pictures examples TABLE OUT   ReibunImages/FILE_eximg.png for every kana of sets 0-5
//   kana_pictures kana OUT             Japanese/FILE.png for the handwriting sets 0, 1, 3, 4
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "ExamplePicturePainter.h"
#include "KanaGlyphPlacement.h"
#include "PictureTable.h"
#include "RgbaImage.h"
#include "content/KanaSets.h"

namespace fs = std::filesystem;

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "kana_pictures: %s\n", message.c_str());
    return 1;
}

// The halfwidth voicing marks that trail a few catalogue words are not part of the word a card
// should show.
std::string CardWord(std::string word) {
    for (const char* mark : {"\xEF\xBE\x9E", "\xEF\xBE\x9F"}) {
        for (size_t at; (at = word.find(mark)) != std::string::npos;) word.erase(at, 3);
    }
    return word;
}

// The recipe for a file name: its own row, or for the katakana youon set the row of the
// hiragana youon picture it shares.
const media::PictureRecipe* RecipeFor(const media::PictureTable& table, int set,
                                      const std::string& fileName) {
    if (const media::PictureRecipe* own = table.Find(fileName)) return own;
    return IsYouonSet(set) ? table.Find(HiraganaFileName(fileName)) : nullptr;
}

int WriteExamplePictures(const std::string& tablePath, const fs::path& out) {
    std::string error;
    const std::optional<media::PictureTable> table = media::PictureTable::Load(tablePath, error);
    if (!table) return Fail(tablePath + ": " + error);
    media::ExamplePicturePainter painter;
    if (!painter.Ready(error)) return Fail(error);

    const fs::path dir = out / "ReibunImages";
    fs::create_directories(dir);
    std::set<std::string> used;
    int failures = 0;
    for (int set = 0; set < kKanaSetCount; ++set) {
        for (const KanaEntry& entry : KanaSetEntries(set)) {
            const media::PictureRecipe* recipe = RecipeFor(*table, set, entry.fileName);
            if (!recipe) {
                Fail(tablePath + ": no picture for '" + entry.fileName + "' (" + entry.reibun +
                     ")");
                ++failures;
                continue;
            }
            used.insert(recipe->fileName);
            std::optional<media::RgbaImage> picture =
                painter.Paint(*recipe, CardWord(entry.reibun), error);
            if (!picture) {
                Fail(tablePath + ":" + std::to_string(recipe->line) + ": " + error);
                ++failures;
                continue;
            }
            if (!picture->SavePng((dir / (entry.fileName + "_eximg.png")).string())) ++failures;
        }
    }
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
    const media::InkBounds ink = media::RgbaImage::FromSurface(picture).Ink(0.5f);
    const media::GlyphPlacement& p = renderer.Placement();
    const int dx = ink.x - (p.originX + minx);
    const int dy = ink.y - (p.baselineY - maxy);
    const int dr = (ink.x + ink.w) - (p.originX + maxx);
    const int db = (ink.y + ink.h) - (p.baselineY - miny);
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
    media::KanaGlyphRenderer renderer;
    if (!renderer.Ok()) return Fail(std::string("cannot open ") + media::kKanaFontPath);
    const fs::path dir = out / "Japanese";
    fs::create_directories(dir);
    int failures = 0;
    for (int set : {0, 1, 3, 4}) {
        for (const KanaEntry& entry : KanaSetEntries(set)) {
            const std::string kana = KanaOfLabel(entry.label, false);
            SDL_Surface* picture = renderer.Render(kana);
            std::string error;
            if (!picture) {
                Fail("cannot render " + kana + ": " + TTF_GetError());
                ++failures;
                continue;
            }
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

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "examples" && argc == 4) return WriteExamplePictures(argv[2], argv[3]);
    if (mode == "kana" && argc == 3) return WriteKanaPictures(argv[2]);
    std::fprintf(stderr, "usage: kana_pictures examples TABLE OUT | kana_pictures kana OUT\n");
    return 2;
}
