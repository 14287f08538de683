#pragma once
// The authored word-to-picture table (word_pictures.tsv): for every example word, the emoji or
// packaged artwork that picture it and how they are arranged. No picture shows text: the word
// test shows the picture while it hides the word.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace media {

enum class PictureLayout {
    One,    // a single picture filling the tile
    Row,    // two or three side by side
    Badge,  // a large picture with a small one at its lower right
    Group,  // three overlapping, two behind and one in front
};

// An artwork file installed by a Debian package (an absolute path to an SVG or PNG, or a font's
// symbol as "FONT#U+XXXX") rather than an emoji sequence.
inline bool IsArtworkFile(const std::string& source) {
    return !source.empty() && source[0] == '/';
}

struct PictureRecipe {
    std::string fileName;
    PictureLayout layout = PictureLayout::One;
    // In drawing order: emoji as UTF-8 sequences, or artwork files (IsArtworkFile).
    std::vector<std::string> sources;
    // Recolouring of the first picture: the pixels whose hue lies in [hueFrom, hueTo] get their hue
    // turned and their saturation and lightness scaled.
    float hueFrom = 0, hueTo = 360, hueTurn = 0, saturation = 1, lightness = 1;
    bool Recoloured() const { return hueTurn != 0 || saturation != 1 || lightness != 1; }
    std::vector<int> mirrored;  // 0-based indices of sources drawn flipped left to right
    std::string comment;        // the word and what the picture shows
    int line = 0;               // where it was written, for messages
};

class PictureTable {
  public:
    // Reads the table; on a malformed line returns nullopt and sets ERROR.
    static std::optional<PictureTable> Load(const std::string& path, std::string& error);
    static std::optional<PictureTable> Parse(const std::string& text, std::string& error);

    const PictureRecipe* Find(const std::string& fileName) const;
    // The recipe of a kana of SET: its own row, or for the katakana youon set the row of the
    // hiragana youon picture it shares.
    const PictureRecipe* ForKana(int set, const std::string& fileName) const;
    const std::map<std::string, PictureRecipe>& Recipes() const { return m_recipes; }

  private:
    std::map<std::string, PictureRecipe> m_recipes;
};

}  // namespace media
