// Draws the app's icon for the desktop: a vermilion tile holding a sheet of writing paper with
// the practice square's dashed cross and the kana あ in the app's brush font. The icon is drawn
// once at 1024 px and shrunk (the averaging resampler keeps the thin strokes readable); the
// smallest sizes drop the paper and show a white kana on the tile alone, which stays legible
// at 16 px where the paper's border and cross would only blur.
//
// usage: app_icon OUT_DIR ICON_NAME [SIZE...]   writes OUT_DIR/hicolor/NxN/apps/ICON_NAME.png
// for the hicolor theme's sizes, or for the SIZEs given (the web app's manifest wants 192 and 512).
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "KanaGlyphPlacement.h"
#include "RgbaImage.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMaster = 1024;
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
constexpr int kPlainUpTo = 32;  // sizes up to this one show the tile and kana only
const char* const kKana = "あ";

const media::Rgba kTile = media::MakeColour(217, 72, 52);
const media::Rgba kTileShade = media::MakeColour(120, 30, 20, 110);
const media::Rgba kPaper = media::MakeColour(255, 248, 236);
const media::Rgba kGuide = media::MakeColour(232, 160, 146);
constexpr SDL_Color kInk = {52, 48, 46, 255};
constexpr SDL_Color kWhiteInk = {255, 250, 242, 255};

// The kana rendered in the writing box's placement, its em box shrunk to EM pixels.
bool Kana(const media::KanaGlyphRenderer& renderer, SDL_Color colour, int em,
          media::RgbaImage& out) {
    SDL_Surface* surface = renderer.Render(kKana, colour);
    if (!surface) return false;
    const media::RgbaImage box = media::RgbaImage::FromSurface(surface);
    SDL_FreeSurface(surface);
    const media::GlyphPlacement& p = renderer.Placement();
    const int side =
        static_cast<int>(std::lround(static_cast<double>(em) * p.boxPixels / p.pointSize));
    out = box.Resized(side, side);
    return true;
}

void CentreOn(media::RgbaImage& canvas, const media::RgbaImage& picture) {
    canvas.Composite(picture, (canvas.Width() - picture.Width()) / 2,
                     (canvas.Height() - picture.Height()) / 2);
}

// The practice square's cross: dashed lines through the paper's centre, laid out from the
// centre outwards so that both ends match.
void DashedCross(media::RgbaImage& canvas, float halfLength, float width) {
    const float centre = kMaster / 2.0f;
    constexpr float kDash = 44, kGap = 30;
    const auto dash = [&](float from, float length) {
        canvas.FillRoundedRect(from, centre - width / 2, length, width, width / 2, kGuide);
        canvas.FillRoundedRect(centre - width / 2, from, width, length, width / 2, kGuide);
    };
    dash(centre - kDash / 2, kDash);
    for (float at = kDash / 2 + kGap; at + kDash <= halfLength; at += kDash + kGap) {
        dash(centre + at, kDash);
        dash(centre - at - kDash, kDash);
    }
}

media::RgbaImage Tile(float inset, float radius) {
    media::RgbaImage tile(kMaster, kMaster);
    tile.FillRoundedRect(inset, inset, kMaster - 2 * inset, kMaster - 2 * inset, radius, kTile);
    return tile;
}

bool DetailedIcon(const media::KanaGlyphRenderer& renderer, media::RgbaImage& out) {
    constexpr float kInset = 72, kRadius = 190;
    media::RgbaImage canvas(kMaster, kMaster);
    // A soft shadow below the tile lifts it off light and dark panels alike.
    const media::RgbaImage tile = Tile(kInset, kRadius);
    const media::RgbaImage shadow = tile.Shadow(14, kTileShade);
    const int pad = (shadow.Width() - kMaster) / 2;
    canvas.Composite(shadow, -pad, -pad + 16);
    canvas.Composite(tile, 0, 0);

    constexpr float kPaperInset = 176, kPaperRadius = 56;
    canvas.FillRoundedRect(kPaperInset, kPaperInset, kMaster - 2 * kPaperInset,
                           kMaster - 2 * kPaperInset, kPaperRadius, kPaper);
    DashedCross(canvas, kMaster / 2.0f - kPaperInset - 30, 10);

    media::RgbaImage kana;
    if (!Kana(renderer, kInk, 640, kana)) return false;
    CentreOn(canvas, kana);
    out = std::move(canvas);
    return true;
}

bool PlainIcon(const media::KanaGlyphRenderer& renderer, media::RgbaImage& out) {
    media::RgbaImage canvas = Tile(24, 200);
    media::RgbaImage kana;
    if (!Kana(renderer, kWhiteInk, 900, kana)) return false;
    CentreOn(canvas, kana);
    out = std::move(canvas);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: app_icon OUT_DIR ICON_NAME [SIZE...]\n");
        return 2;
    }
    std::vector<int> sizes(std::begin(kSizes), std::end(kSizes));
    if (argc > 3) {
        sizes.clear();
        for (int i = 3; i < argc; ++i) {
            char* end = nullptr;
            const long size = std::strtol(argv[i], &end, 10);
            if (*end != '\0' || size < 1 || size > kMaster) {
                std::fprintf(stderr, "app_icon: not a size from 1 to %d: %s\n", kMaster, argv[i]);
                return 2;
            }
            sizes.push_back(static_cast<int>(size));
        }
    }
    const fs::path out = argv[1];
    const std::string name = argv[2];
    media::KanaGlyphRenderer renderer(2);
    if (!renderer.Ok()) return 1;
    media::RgbaImage detailed, plain;
    if (!DetailedIcon(renderer, detailed) || !PlainIcon(renderer, plain)) {
        std::fprintf(stderr, "cannot render %s: %s\n", kKana, SDL_GetError());
        return 1;
    }
    int failures = 0;
    for (int size : sizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const fs::path dir = out / "hicolor" / folder / "apps";
        std::error_code ec;
        fs::create_directories(dir, ec);
        const media::RgbaImage& master = size <= kPlainUpTo ? plain : detailed;
        if (!master.Resized(size, size).SavePng((dir / (name + ".png")).string())) ++failures;
    }
    return failures == 0 ? 0 : 1;
}
