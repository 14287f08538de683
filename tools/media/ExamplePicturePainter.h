#pragma once
// Paints the example-word pictures: emoji from the colour emoji font on a rounded pastel tile,
// or, for a word without a fitting emoji, the word written on a card on the same tile.
#include <SDL2/SDL_ttf.h>

#include <map>
#include <optional>
#include <string>

#include "PictureTable.h"
#include "RgbaImage.h"

namespace media {

inline constexpr int kExamplePictureSize = 400;
inline constexpr const char* kEmojiFontPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
inline constexpr const char* kCardFontPath =
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
inline constexpr int kEmojiPointSize = 109;  // the emoji font's only bitmap size

class ExamplePicturePainter {
  public:
    ExamplePicturePainter();
    ~ExamplePicturePainter();
    ExamplePicturePainter(const ExamplePicturePainter&) = delete;
    ExamplePicturePainter& operator=(const ExamplePicturePainter&) = delete;

    // False (with ERROR) when a font is missing.
    bool Ready(std::string& error);
    // The picture for RECIPE; WORD is the example word a card shows. Nullopt with ERROR when
    // an emoji of the recipe is not in the font.
    std::optional<RgbaImage> Paint(const PictureRecipe& recipe, const std::string& word,
                                   std::string& error);
    // One emoji, cropped to its ink; nullopt with ERROR when the font lacks it.
    std::optional<RgbaImage> Emoji(const std::string& sequence, std::string& error);
    // TEXT in the card font at SIZE pixels, in COLOUR.
    RgbaImage Text(const std::string& text, int size, Rgba colour);

  private:
    TTF_Font* CardFont(int size);
    void PaintTile(RgbaImage& canvas, const std::string& fileName) const;
    bool PaintEmoji(RgbaImage& canvas, const PictureRecipe& recipe, std::string& error);
    void PaintCard(RgbaImage& canvas, const PictureRecipe& recipe, const std::string& word);
    // Draws ART scaled to fit a BOX x BOX square centred on (cx, cy), over a soft shadow.
    static void Place(RgbaImage& canvas, const RgbaImage& art, float cx, float cy, int box);

    TTF_Font* m_emojiFont = nullptr;
    std::map<int, TTF_Font*> m_cardFonts;
};

}  // namespace media
