/*
 * Paints one square picture for a recipe: a pastel tile, then the recipe's pictures laid out on
 * it, each with a soft shadow. Paint draws the tile and hands the canvas to PaintSources, which
 * turns every source into an image cropped to its ink, recolours or mirrors it where asked, and
 * lets Place scale and position it. A failure at any source travels back up with its message in
 * the error string, and no picture is returned. Ready must succeed before painting, because the
 * constructor reports no failure and the emoji code uses the font without checking it.
 */
#include "ExamplePicturePainter.h"

#include <SDL2/SDL_image.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace media {
namespace {

// The frame colour fills the whole tile and the paler fill is painted over it, leaving a border.
struct TileColours {
    Rgba frame;
    Rgba fill;
};

// Soft pastels: peach, mint, sky, lemon, lavender, pink.
const std::array<TileColours, 6> kTiles = {{
    {MakeColour(247, 195, 168), MakeColour(255, 231, 218)},
    {MakeColour(169, 221, 191), MakeColour(221, 244, 230)},
    {MakeColour(169, 201, 238), MakeColour(222, 236, 251)},
    {MakeColour(240, 215, 126), MakeColour(255, 245, 204)},
    {MakeColour(200, 179, 234), MakeColour(236, 228, 248)},
    {MakeColour(242, 178, 200), MakeColour(253, 226, 235)},
}};

const Rgba kShadow = MakeColour(60, 40, 20, 60);

// A stable choice of tile colour per file name (FNV-1a), so rebuilding keeps the colours.
size_t TileIndex(const std::string& fileName) {
    // The unsigned product wraps at 32 bits, which the hash relies on. The index depends on the
    // number and order of kTiles, so changing either recolours existing pictures. An empty name
    // leaves the start value, which gives index 1, mint.
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : fileName) hash = (hash ^ c) * 16777619u;
    return hash % kTiles.size();
}

// The lead byte tells how many bytes follow, and each of those adds six bits. For あ, E3 81 82, the
// lead leaves 3, then 3 << 6 | 1 is 0xC1, and 0xC1 << 6 | 2 is 0x3042. The text is taken to be
// valid UTF-8.
std::vector<Uint32> CodePoints(const std::string& utf8) {
    std::vector<Uint32> points;
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : 3;
        Uint32 cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        // The second condition keeps a character cut off at the end of the string from reading
        // past it.
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        points.push_back(cp);
        i += extra + 1;
    }
    return points;
}

// Joiners and selectors that the shaper folds into the emoji before them.
bool IsSequenceMark(Uint32 cp) {
    // In order: the zero-width joiner, the emoji and text variation selectors, the keycap mark,
    // the five skin tones, and the tag characters used in regional flags. Emoji does not ask the
    // font for these on their own.
    return cp == 0x200D || cp == 0xFE0F || cp == 0xFE0E || cp == 0x20E3 ||
           (cp >= 0x1F3FB && cp <= 0x1F3FF) || (cp >= 0xE0020 && cp <= 0xE007F);
}

// IMAGE cut to its ink; nullopt with ERROR naming WHAT when it has none.
std::optional<RgbaImage> CroppedToInk(const RgbaImage& image, const std::string& what,
                                      std::string& error) {
    // Cropping lets Place fit the visible drawing to its box instead of an empty margin. An image
    // without ink is refused here because Place divides by the width and height.
    const InkBounds ink = image.Ink();
    if (ink.Empty()) {
        error = what + " renders empty";
        return std::nullopt;
    }
    return image.Crop(ink);
}

// Artwork is drawn at most 290 pixels wide; rendering larger keeps its lines smooth when the
// painter scales it down.
constexpr int kArtworkRenderSize = 1024;

// The length is tested first, as the subtraction would wrap for a text shorter than the tail. Case
// counts, so ".SVG" does not match ".svg".
bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Renders SVG to a PNG file with rsvg-convert, its aspect kept inside a square.
bool RenderSvg(const std::string& svg, const std::string& png, std::string& error) {
    // The same number bounds width and height, and the longer side reaches it: a 10 by 20 drawing
    // comes out at 512 by 1024.
    const std::string size = std::to_string(kArtworkRenderSize);
    std::vector<std::string> args = {
        kSvgRenderer, "--keep-aspect-ratio", "-w", size, "-h", size, "-o", png, svg};
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must stay unchanged until the process
    // is started. The null pointer added after the loop ends the list.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The arguments go straight to the program without a shell, so spaces and quotes in a path
    // need no escaping.
    if (posix_spawnp(&pid, kSvgRenderer, nullptr, nullptr, argv.data(), environ) != 0) {
        error = std::string("cannot run ") + kSvgRenderer + " (librsvg2-bin)";
        return false;
    }
    int status = 0;
    // Waiting also clears away the finished child. The status is read only once the wait has
    // succeeded, and a child killed by a signal counts as failed just like one with a non-zero
    // exit code.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = std::string(kSvgRenderer) + " failed on " + svg;
        return false;
    }
    return true;
}

}  // namespace

ExamplePicturePainter::ExamplePicturePainter() {
    if (TTF_Init() != 0) return;
    m_emojiFont = TTF_OpenFont(kEmojiFontPath, kEmojiPointSize);
}

ExamplePicturePainter::~ExamplePicturePainter() {
    // The fonts belong to the painter and have to be closed before TTF_Quit shuts the library
    // down.
    if (m_emojiFont) TTF_CloseFont(m_emojiFont);
    for (auto& [size, font] : m_labelFonts) TTF_CloseFont(font);
    TTF_Quit();
}

bool ExamplePicturePainter::Ready(std::string& error) {
    if (!m_emojiFont) {
        error = std::string("cannot open ") + kEmojiFontPath + ": " + TTF_GetError();
        return false;
    }
    // Size 100 is only a trial to show that the label font opens. The font stays in the cache for
    // later use.
    if (!LabelFont(100)) {
        error = std::string("cannot open ") + kLabelFontPath + ": " + TTF_GetError();
        return false;
    }
    return true;
}

// Fonts are opened once per size and kept until the painter is destroyed, so callers must not
// close them. A failed opening is not stored, and the next call for that size tries again.
TTF_Font* ExamplePicturePainter::LabelFont(int size) {
    const auto it = m_labelFonts.find(size);
    if (it != m_labelFonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(kLabelFontPath, size, 0);  // face 0: Japanese
    if (font) m_labelFonts.emplace(size, font);
    return font;
}

namespace {

// A symbol of a font, "FONT#U+XXXX", drawn in dark ink: pictures that only symbol fonts hold,
// such as domino tiles.
std::optional<RgbaImage> Glyph(const std::string& reference, std::string& error) {
    // Artwork calls this only after finding "#U+", so the position is valid. The hex digits start
    // three characters on, while the message below starts one on to keep the "U+".
    const size_t hash = reference.find("#U+");
    const std::string fontPath = reference.substr(0, hash);
    Uint32 codePoint = 0;
    try {
        // stoul throws when no hex digit comes first or the number is too large, and both end in
        // the same message.
        codePoint = static_cast<Uint32>(std::stoul(reference.substr(hash + 3), nullptr, 16));
    } catch (const std::exception&) {
        error = "bad code point in " + reference;
        return std::nullopt;
    }
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 320);
    if (!font) {
        error = "cannot open " + fontPath + " (is its package installed? scripts/setup.sh)";
        return std::nullopt;
    }
    // The font is asked first because rendering a missing character would draw its placeholder
    // box, which would pass for a picture. A null surface stands for a missing glyph or a failed
    // rendering.
    SDL_Surface* surface = TTF_GlyphIsProvided32(font, codePoint)
                               ? TTF_RenderGlyph32_Blended(font, codePoint, {58, 50, 44, 255})
                               : nullptr;
    TTF_CloseFont(font);
    if (!surface) {
        error = fontPath + " has no " + reference.substr(hash + 1);
        return std::nullopt;
    }
    const RgbaImage image = RgbaImage::FromSurface(surface);
    SDL_FreeSurface(surface);
    return CroppedToInk(image, reference, error);
}

}  // namespace

std::optional<RgbaImage> ExamplePicturePainter::Artwork(const std::string& path,
                                                        std::string& error) {
    // Symbol references are sorted out before the file test, since the path with its "#U+" ending
    // is not the name of the font file.
    if (path.find("#U+") != std::string::npos) return Glyph(path, error);
    std::error_code ignored;
    // The error_code form does not throw, so a path that cannot be examined is reported as missing
    // like any other.
    if (!std::filesystem::is_regular_file(path, ignored)) {
        error = "no artwork file " + path + " (is its package installed? scripts/setup.sh)";
        return std::nullopt;
    }
    std::string png = path;
    // Set only when a temporary file was made. The removal further down depends on it, so a PNG
    // given as the source is left in place.
    std::string rendered;
    if (EndsWith(path, ".svg")) {
        std::string name =
            (std::filesystem::temp_directory_path() / "kana_artwork_XXXXXX.png").string();
        // Creates the file and replaces the six X's in name with its unique part; 4 is the length
        // of ".png", which has to stay at the end. The descriptor is closed at once because the
        // renderer opens the file by its path.
        const int fd = mkstemps(name.data(), 4);
        if (fd < 0) {
            error = "cannot make a temporary file for " + path;
            return std::nullopt;
        }
        close(fd);
        rendered = png = name;
        if (!RenderSvg(path, png, error)) {
            std::filesystem::remove(rendered, ignored);
            return std::nullopt;
        }
    } else if (!EndsWith(path, ".png")) {
        error = "artwork " + path + " is neither SVG nor PNG";
        return std::nullopt;
    }
    SDL_Surface* surface = IMG_Load(png.c_str());
    // The pixels are in memory by now, so the temporary file can go before the result is checked,
    // which covers a failed load too.
    if (!rendered.empty()) std::filesystem::remove(rendered, ignored);
    if (!surface) {
        error = "cannot read artwork " + path + ": " + IMG_GetError();
        return std::nullopt;
    }
    const RgbaImage image = RgbaImage::FromSurface(surface);
    SDL_FreeSurface(surface);
    return CroppedToInk(image, "artwork " + path, error);
}

std::optional<RgbaImage> ExamplePicturePainter::Emoji(const std::string& sequence,
                                                      std::string& error) {
    // Every visible part of the sequence must be in the font. Otherwise a placeholder box could be
    // drawn and cropped as if it were the emoji.
    for (Uint32 cp : CodePoints(sequence)) {
        if (IsSequenceMark(cp)) continue;
        if (!TTF_GlyphIsProvided32(m_emojiFont, cp)) {
            char hex[16];
            SDL_snprintf(hex, sizeof hex, "U+%04X", cp);
            error = "the emoji font has no " + std::string(hex) + " (in '" + sequence + "')";
            return std::nullopt;
        }
    }
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(m_emojiFont, sequence.c_str(), {255, 255, 255, 255});
    if (!surface) {
        error = "cannot render '" + sequence + "': " + TTF_GetError();
        return std::nullopt;
    }
    // A sequence the font does not join comes out as several pictures side by side.
    const int single = TTF_FontHeight(m_emojiFont) * 3 / 2;
    // One emoji is about as wide as the font is high, so the limit of one and a half heights lies
    // between one and two. At a height of 128 the limit is 192: a width of 128 passes and a pair
    // of 256 does not.
    const bool joined = surface->w <= single;
    RgbaImage image = RgbaImage::FromSurface(surface, true);
    SDL_FreeSurface(surface);
    if (!joined) {
        error = "'" + sequence + "' is not one emoji in the font";
        return std::nullopt;
    }
    return CroppedToInk(image, "'" + sequence + "'", error);
}

// Returns an empty image when the font or the text cannot be rendered, with no message, so the
// caller has to check for that.
RgbaImage ExamplePicturePainter::Text(const std::string& text, int size, Rgba colour) {
    TTF_Font* font = LabelFont(size);
    if (!font) return {};
    // SDL wants straight colour while Rgba is multiplied by its alpha, so each channel is divided
    // by it first. The alpha must therefore be above zero.
    const SDL_Color straight{static_cast<Uint8>(std::lround(colour.r / colour.a * 255)),
                             static_cast<Uint8>(std::lround(colour.g / colour.a * 255)),
                             static_cast<Uint8>(std::lround(colour.b / colour.a * 255)),
                             static_cast<Uint8>(std::lround(colour.a * 255))};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), straight);
    if (!surface) return {};
    RgbaImage image = RgbaImage::FromSurface(surface);
    SDL_FreeSurface(surface);
    return image;
}

void ExamplePicturePainter::PaintTile(RgbaImage& canvas, const std::string& fileName) const {
    const TileColours& tile = kTiles[TileIndex(fileName)];
    const float size = static_cast<float>(kExamplePictureSize);
    canvas.FillRoundedRect(0, 0, size, size, 64, tile.frame);
    // The fill is inset by 8 and its radius is 8 smaller, so both corners share a centre and the
    // border keeps an even width around them.
    canvas.FillRoundedRect(8, 8, size - 16, size - 16, 56, tile.fill);
}

void ExamplePicturePainter::Place(RgbaImage& canvas, const RgbaImage& art, float cx, float cy,
                                  int box) {
    // The smaller ratio makes the whole picture fit, enlarging it if need be: 100 by 200 in a box
    // of 290 scales by 1.45 to 145 by 290.
    const float scale =
        std::min(static_cast<float>(box) / art.Width(), static_cast<float>(box) / art.Height());
    // A very thin picture could round to no pixels at all: 1000 by 1 in a box of 290 would be 0.29
    // high. One pixel is the least.
    const int w = std::max(1, static_cast<int>(std::lround(art.Width() * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(art.Height() * scale)));
    const RgbaImage sized = art.Resized(w, h);
    const int x = static_cast<int>(std::lround(cx - w / 2.0f));
    const int y = static_cast<int>(std::lround(cy - h / 2.0f));
    // Blur and drop grow with the box so that small pictures do not get heavy shadows. A box of
    // 290 has a blur of 7 and a drop of 9, while one of 60 is held at the least blur of 2.
    const int blur = std::max(2, box / 40);
    const RgbaImage shadow = sized.Shadow(blur, kShadow);
    // The shadow starts three blur widths further left and up, to allow for the rim it spreads
    // into, and is then moved down. It goes on first so that the picture covers it.
    canvas.Composite(shadow, x - blur * 3, y - blur * 3 + box / 30);
    canvas.Composite(sized, x, y);
}

bool ExamplePicturePainter::PaintSources(RgbaImage& canvas, const PictureRecipe& recipe,
                                         std::string& error) {
    // All sources are loaded before the first is placed, because Row needs their number to work
    // out its boxes.
    std::vector<RgbaImage> art;
    for (const std::string& source : recipe.sources) {
        std::optional<RgbaImage> emoji =
            IsArtworkFile(source) ? Artwork(source, error) : Emoji(source, error);
        if (!emoji) return false;
        if (art.empty() && recipe.Recoloured()) {  // the first picture is the one recoloured
            emoji->Recolour(recipe.hueFrom, recipe.hueTo, recipe.hueTurn, recipe.saturation,
                            recipe.lightness);
        }
        // The position this picture is about to take, counted from 0, which is how the recipe
        // lists the mirrored ones.
        const int index = static_cast<int>(art.size());
        if (std::find(recipe.mirrored.begin(), recipe.mirrored.end(), index) !=
            recipe.mirrored.end()) {
            emoji = emoji->Mirrored();
        }
        art.push_back(std::move(*emoji));
    }
    const float centre = kExamplePictureSize / 2.0f;
    // The pictures are indexed without a check, so the recipe must bring one for One, two for
    // Badge and three for Group, and at least one for Row, which divides by the number.
    switch (recipe.layout) {
        case PictureLayout::One:
            Place(canvas, art[0], centre, centre, 290);
            break;
        case PictureLayout::Row: {
            const int n = static_cast<int>(art.size());
            const int gap = 12;
            // The boxes share what is left after the outer margins and the gaps. In a picture 400
            // wide, three get (400 - 48 - 24) / 3 = 109 each, the row starts at 24.5, and the
            // centres fall at 79, 200 and 321.
            const int box = (kExamplePictureSize - 48 - gap * (n - 1)) / n;
            const float left = centre - (n * box + (n - 1) * gap) / 2.0f;
            for (int i = 0; i < n; ++i) {
                Place(canvas, art[i], left + i * (box + gap) + box / 2.0f, centre, box);
            }
            break;
        }
        case PictureLayout::Badge:
            // The main picture sits up and to the left to make room. The badge is placed second,
            // so it lies over the lower right corner where the two boxes overlap.
            Place(canvas, art[0], centre - 25, centre - 25, 260);
            Place(canvas, art[1], centre + 95, centre + 95, 150);
            break;
        case PictureLayout::Group:
            // Two pictures stand side by side behind, and the third, larger and lower, is placed
            // last so that it appears in front of both.
            Place(canvas, art[0], centre - 72, centre - 40, 190);
            Place(canvas, art[1], centre + 72, centre - 40, 190);
            Place(canvas, art[2], centre, centre + 45, 215);
            break;
    }
    return true;
}

std::optional<RgbaImage> ExamplePicturePainter::Paint(const PictureRecipe& recipe,
                                                      std::string& error) {
    RgbaImage canvas(kExamplePictureSize, kExamplePictureSize);
    // The tile is the background and has to be painted before the pictures. If a source then
    // fails, the canvas is dropped and the caller gets only the message.
    PaintTile(canvas, recipe.fileName);
    if (!PaintSources(canvas, recipe, error)) return std::nullopt;
    return canvas;
}

}  // namespace media
