// The README's table of layers against the layers the build declares: a layer added, moved or
// given other dependencies in src/CMakeLists.txt and not in the README (or the other way round)
// is named here.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Layer {
    std::string folder;
    std::set<std::string> uses;  // the layers it depends on and the libraries it uses
    bool operator==(const Layer&) const = default;
};

std::string ReadSourceFile(const std::string& relative) {
    std::ifstream in(std::string(KANA_SOURCE_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> Words(const std::string& text) {
    std::set<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.insert(word);
    return words;
}

std::string CommasToSpaces(std::string text) {
    for (char& c : text)
        if (c == ',') c = ' ';
    return text;
}

// kana_layer(NAME FOLDER [UNITS_APART] [DEPENDS ...] [USES ...] [EXCLUDE ...]) calls, each at
// the start of a line.
std::map<std::string, Layer> DeclaredLayers(const std::string& cmake) {
    std::map<std::string, Layer> layers;
    const std::string call = "\nkana_layer(";
    for (size_t at = cmake.find(call); at != std::string::npos; at = cmake.find(call, at + 1)) {
        const size_t open = at + call.size();
        std::istringstream words(cmake.substr(open, cmake.find(')', open) - open));
        std::string name, folder, word, section;
        words >> name >> folder;
        Layer layer{"src/" + folder, {}};
        while (words >> word) {
            if (word == "DEPENDS" || word == "USES" || word == "EXCLUDE" || word == "UNITS_APART")
                section = word;
            else if (section == "DEPENDS" || section == "USES")
                layer.uses.insert(word);
        }
        layers[name] = layer;
    }
    return layers;
}

// The rows "| layer | `folder` | what it holds | uses, ... |" of the table headed "| layer |".
std::map<std::string, Layer> TabledLayers(const std::string& readme) {
    std::map<std::string, Layer> layers;
    std::istringstream lines(readme.substr(readme.find("\n| layer | folder |") + 1));
    std::string line;
    std::getline(lines, line);  // the head
    std::getline(lines, line);  // the rule
    while (std::getline(lines, line) && line.rfind("| ", 0) == 0) {
        std::vector<std::string> cells;
        std::istringstream row(line.substr(1));
        for (std::string cell; std::getline(row, cell, '|');) cells.push_back(cell);
        if (cells.size() < 4) continue;
        const auto words = [](const std::string& text) { return Words(CommasToSpaces(text)); };
        const std::string name = *words(cells[0]).begin();
        std::string folder = cells[1];
        folder = folder.substr(folder.find('`') + 1);
        folder = folder.substr(0, folder.find('`'));
        layers[name] = Layer{folder, words(cells[3])};
    }
    return layers;
}

std::string Describe(const std::map<std::string, Layer>& layers) {
    std::string text;
    for (const auto& [name, layer] : layers) {
        text += name + " " + layer.folder + ":";
        for (const std::string& use : layer.uses) text += " " + use;
        text += "\n";
    }
    return text;
}

TEST(LayerTableTest, TheReadmeTableNamesEachDeclaredLayerWithItsFolderAndWhatItUses) {
    const auto declared = DeclaredLayers(ReadSourceFile("src/CMakeLists.txt"));
    ASSERT_GT(declared.size(), 5u) << "no kana_layer() calls read";
    EXPECT_EQ(Describe(TabledLayers(ReadSourceFile("README.md"))), Describe(declared));
}

}  // namespace
