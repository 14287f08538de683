/*
 * Turns the tab-separated word-to-picture text into a map of recipes keyed by file name and
 * answers lookups on it. Load reads the whole file and hands its text to Parse, which checks a
 * row's column count, layout, number of pictures, options and finally its name. The first bad row
 * ends the parse with a message carrying its line number, so a caller gets a complete table or
 * none. Sources are stored before the options are applied, because mirror checks its index against
 * them.
 */
#include "PictureTable.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "content/KanaSets.h"

namespace media {
namespace {

// Empty fields between separators are kept, but nothing follows a final separator: "a,,b" split at
// commas gives three parts, "a,b," gives two. A row that ends in a tab with an empty fifth column
// therefore counts as four cells and is refused.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

std::optional<PictureLayout> LayoutNamed(const std::string& name) {
    if (name == "one") return PictureLayout::One;
    if (name == "row") return PictureLayout::Row;
    if (name == "badge") return PictureLayout::Badge;
    if (name == "group") return PictureLayout::Group;
    return std::nullopt;
}

// For Row the result is a minimum and EXACT is false; the upper limit of 3 is applied in Parse.
size_t SourceCount(PictureLayout layout, bool& exact) {
    exact = layout != PictureLayout::Row;
    switch (layout) {
        case PictureLayout::One:
            return 1;
        case PictureLayout::Row:
            return 2;  // at least; at most 3
        case PictureLayout::Badge:
            return 2;
        case PictureLayout::Group:
            return 3;
    }
    return 0;
}

// The whole text must be a number: "1.5x" stops after 3 of 4 characters and gives nullopt.
// std::stof throws on text that is no number or is out of range, which ends in nullopt too.
std::optional<float> Number(const std::string& text) {
    if (text.empty()) return std::nullopt;
    size_t used = 0;
    try {
        const float value = std::stof(text, &used);
        if (used == text.size()) return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// hue=DEGREES, range=FROM-TO, sat=FACTOR, light=FACTOR, mirror=N (1-based).
bool ApplyOption(PictureRecipe& recipe, const std::string& key, const std::string& value) {
    if (key == "range") {
        // The search starts at index 1 so that a leading minus sign belongs to FROM: "-30-60"
        // splits at index 3 into -30 and 60.
        const size_t dash = value.find('-', 1);
        if (dash == std::string::npos) return false;
        const std::optional<float> from = Number(value.substr(0, dash));
        const std::optional<float> to = Number(value.substr(dash + 1));
        if (!from || !to) return false;
        recipe.hueFrom = *from;
        recipe.hueTo = *to;
        return true;
    }
    const std::optional<float> number = Number(value);
    if (!number) return false;
    if (key == "mirror") {
        // The table counts from 1 and the recipe from 0, so mirror=2 stores 1. The option may be
        // repeated to flip several pictures.
        const int index = static_cast<int>(*number) - 1;
        if (index < 0 || index >= static_cast<int>(recipe.sources.size())) return false;
        recipe.mirrored.push_back(index);
    } else if (key == "hue") {
        recipe.hueTurn = *number;
    } else if (key == "sat") {
        recipe.saturation = *number;
    } else if (key == "light") {
        recipe.lightness = *number;
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::optional<PictureTable> PictureTable::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), error);
}

std::optional<PictureTable> PictureTable::Parse(const std::string& text, std::string& error) {
    PictureTable table;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Comment and blank lines count as well, so the number in a message matches the line in
        // the file.
        ++number;
        // Without this, a file with CRLF line ends would keep the '\r' in its last column, and its
        // blank lines would not be skipped.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> cells = Split(line, '\t');
        const std::string where = "line " + std::to_string(number) + ": ";
        if (cells.size() < 5) {
            error =
                where + "expected 5 tab-separated columns (file, layout, pictures, options, word)";
            return std::nullopt;
        }
        PictureRecipe recipe;
        recipe.fileName = cells[0];
        recipe.line = number;
        recipe.comment = cells[4];
        const std::optional<PictureLayout> layout = LayoutNamed(cells[1]);
        if (!layout) {
            error = where + "unknown layout '" + cells[1] + "'";
            return std::nullopt;
        }
        recipe.layout = *layout;
        // "-" leaves the sources empty, which the count check below then refuses, since every
        // layout needs at least one.
        if (cells[2] != "-") recipe.sources = Words(cells[2]);
        bool exact = true;
        const size_t wanted = SourceCount(recipe.layout, exact);
        const size_t have = recipe.sources.size();
        if (exact ? have != wanted : (have < wanted || have > 3)) {
            error = where + "layout '" + cells[1] + "' cannot take " + std::to_string(have) +
                    " pictures";
            return std::nullopt;
        }
        if (cells[3] != "-") {
            for (const std::string& option : Words(cells[3])) {
                const size_t eq = option.find('=');
                const std::string key = option.substr(0, eq);
                // An option without '=' gets an empty value, which ApplyOption refuses for any
                // key.
                const std::string value = eq == std::string::npos ? "" : option.substr(eq + 1);
                if (!ApplyOption(recipe, key, value)) {
                    error = where + "bad option '" + option + "'";
                    return std::nullopt;
                }
            }
        }
        // emplace leaves an existing entry alone and reports false, which is how a duplicate
        // shows.
        if (!table.m_recipes.emplace(recipe.fileName, recipe).second) {
            error = where + "'" + recipe.fileName + "' is listed twice";
            return std::nullopt;
        }
    }
    return table;
}

// The pointer leads into this table's map, so it must not outlive the table.
const PictureRecipe* PictureTable::Find(const std::string& fileName) const {
    const auto it = m_recipes.find(fileName);
    return it == m_recipes.end() ? nullptr : &it->second;
}

// The kana's own row wins. The fallback returns a recipe whose fileName differs from the one asked
// for.
const PictureRecipe* PictureTable::ForKana(int set, const std::string& fileName) const {
    if (const PictureRecipe* own = Find(fileName)) return own;
    return IsYouonSet(set) ? Find(HiraganaFileName(fileName)) : nullptr;
}

}  // namespace media
