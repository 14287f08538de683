#pragma once
// Paints the example-word pictures on a rounded pastel tile: emoji from the colour emoji font
// and artwork files from Debian packages (SVG rendered with rsvg-convert, or PNG).
#include <SDL2/SDL_ttf.h>

#include <map>
#include <optional>
#include <string>

#include "PictureTable.h"
#include "RgbaImage.h"

namespace media {

inline constexpr int kExamplePictureSize = 400;
inline constexpr const char* kEmojiFontPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
// The contact sheets' captions.
inline constexpr const char* kLabelFontPath =
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
inline constexpr const char* kSvgRenderer = "rsvg-convert";  // from librsvg2-bin, on PATH
inline constexpr int kEmojiPointSize = 109;                  // the emoji font's only bitmap size

class ExamplePicturePainter {
  public:
    ExamplePicturePainter();
    ~ExamplePicturePainter();
    ExamplePicturePainter(const ExamplePicturePainter&) = delete;
    ExamplePicturePainter& operator=(const ExamplePicturePainter&) = delete;

    // False (with ERROR) when a font is missing.
    bool Ready(std::string& error);
    // The picture for RECIPE. Nullopt with ERROR when one of its emoji is not in the font or
    // one of its artwork files cannot be read.
    std::optional<RgbaImage> Paint(const PictureRecipe& recipe, std::string& error);
    // One emoji, cropped to its ink; nullopt with ERROR when the font lacks it.
    std::optional<RgbaImage> Emoji(const std::string& sequence, std::string& error);
    // An SVG or PNG artwork file, or a font's symbol ("FONT#U+XXXX"), cropped to its ink;
    // nullopt with ERROR when it cannot be read.
    static std::optional<RgbaImage> Artwork(const std::string& path, std::string& error);
    // TEXT in the label font at SIZE pixels, in COLOUR.
    RgbaImage Text(const std::string& text, int size, Rgba colour);

  private:
    TTF_Font* LabelFont(int size);
    void PaintTile(RgbaImage& canvas, const std::string& fileName) const;
    bool PaintSources(RgbaImage& canvas, const PictureRecipe& recipe, std::string& error);
    // Draws ART scaled to fit a BOX x BOX square centred on (cx, cy), over a soft shadow.
    static void Place(RgbaImage& canvas, const RgbaImage& art, float cx, float cy, int box);

    TTF_Font* m_emojiFont = nullptr;
    std::map<int, TTF_Font*> m_labelFonts;
};

}  // namespace media
