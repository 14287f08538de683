#pragma once
// The authored word-to-picture table (word_pictures.tsv): for every example word, the emoji
// that picture it and how they are arranged, or a drawn word card.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace media {

enum class PictureLayout {
    One,    // a single emoji filling the tile
    Row,    // two or three emoji side by side
    Badge,  // a large emoji with a small one at its lower right
    Group,  // three emoji overlapping, two behind and one in front
    Card,   // no emoji: the word written on a card
};

struct PictureRecipe {
    std::string fileName;
    PictureLayout layout = PictureLayout::Card;
    std::vector<std::string> emoji;  // UTF-8 sequences, in drawing order
    // Recolouring of the emoji: the pixels whose hue lies in [hueFrom, hueTo] get their hue
    // turned and their saturation and lightness scaled.
    float hueFrom = 0, hueTo = 360, hueTurn = 0, saturation = 1, lightness = 1;
    bool Recoloured() const { return hueTurn != 0 || saturation != 1 || lightness != 1; }
    std::vector<int> mirrored;  // 0-based indices of emoji drawn flipped left to right
    std::string caption;        // a card's large line above the word ("300")
    std::string comment;        // the word and what the picture shows
    int line = 0;               // where it was written, for messages
};

class PictureTable {
  public:
    // Reads the table; on a malformed line returns nullopt and sets ERROR.
    static std::optional<PictureTable> Load(const std::string& path, std::string& error);
    static std::optional<PictureTable> Parse(const std::string& text, std::string& error);

    const PictureRecipe* Find(const std::string& fileName) const;
    const std::map<std::string, PictureRecipe>& Recipes() const { return m_recipes; }

  private:
    std::map<std::string, PictureRecipe> m_recipes;
};

}  // namespace media
