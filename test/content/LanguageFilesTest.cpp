// Every text a learner reads exists in every language the app speaks: the interface text files
// hold every entry of the English one, with a text wherever English has one, and the local
// adverts hold every tip, lesson and overlay word in every language, with the values the code
// puts in kept. English is the reference: a text added there and not elsewhere fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/CTextManeger.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = KANA_SOURCE_DIR;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Section and id -> text of an interface text file.
using InterfaceTexts = std::map<std::pair<std::string, std::string>, std::string>;

InterfaceTexts LoadInterfaceTexts(const fs::path& path) {
    InterfaceTexts texts;
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(path.c_str())) << path;
    for (pugi::xpath_node scene : doc.select_nodes("//Scene"))
        for (pugi::xml_node entry : scene.node().children())
            texts[{scene.node().attribute("id").as_string(), entry.attribute("id").as_string()}] =
                entry.first_child().attribute("content").as_string();
    return texts;
}

// Texts glued before a number or a name, which a language may leave empty when its word order
// puts nothing there ("1000コインで…").
bool MayBeEmpty(const std::string& id) {
    return id.rfind("Before_", 0) == 0;
}

TEST(LanguageFiles, EveryInterfaceFileHoldsEveryEnglishText) {
    const InterfaceTexts english =
        LoadInterfaceTexts(kSource / "assets" / (CTextManeger::InterfaceTextResource(0) + ".xml"));
    ASSERT_GT(english.size(), 100u);
    for (int language = 1; language < CTextManeger::kLanguageCount; ++language) {
        const std::string resource = CTextManeger::InterfaceTextResource(language);
        SCOPED_TRACE(resource);
        const InterfaceTexts texts = LoadInterfaceTexts(kSource / "assets" / (resource + ".xml"));
        for (const auto& [key, text] : english) {
            auto found = texts.find(key);
            if (found == texts.end()) {
                ADD_FAILURE() << key.first << " " << key.second << " missing";
                continue;
            }
            if (!text.empty() && !MayBeEmpty(key.second)) {
                EXPECT_FALSE(found->second.empty()) << key.first << " " << key.second << " empty";
            }
        }
        for (const auto& [key, text] : texts)
            EXPECT_TRUE(english.count(key)) << key.first << " " << key.second << " not in English";
    }
}

// The values a text leaves for the code to fill: {seconds}, {name}.
std::multiset<std::string> Placeholders(const std::string& text) {
    std::multiset<std::string> found;
    for (std::size_t open = text.find('{'); open != std::string::npos;
         open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        if (close == std::string::npos) break;
        found.insert(text.substr(open, close - open + 1));
    }
    return found;
}

bool HasLatinLetter(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// The string literals that CODE passes first to LocalSdkText, unescaped.
std::vector<std::string> LocalSdkTextLiterals(const std::string& code) {
    std::vector<std::string> literals;
    const std::string call = "LocalSdkText(";
    for (std::size_t at = code.find(call); at != std::string::npos; at = code.find(call, at + 1)) {
        std::size_t i = at + call.size();
        while (i < code.size() && std::isspace(static_cast<unsigned char>(code[i]))) ++i;
        if (i >= code.size() || code[i] != '"') continue;  // a variable: its texts are checked
        std::string literal;
        for (++i; i < code.size() && code[i] != '"'; ++i) {
            if (code[i] == '\\' && i + 1 < code.size()) {
                ++i;
                literal += code[i] == 'n' ? '\n' : code[i];
            } else {
                literal += code[i];
            }
        }
        std::size_t after = i + 1;
        while (after < code.size() && std::isspace(static_cast<unsigned char>(code[after])))
            ++after;
        // A key built from pieces ("{set} " + kind) is checked where its names are made.
        if (after < code.size() && code[after] != '+') literals.push_back(literal);
    }
    return literals;
}

TEST(LanguageFiles, EveryTipLessonAndOverlayWordIsInEveryLanguage) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((kSource / "assets/Adverts/local_adverts.xml").c_str()));
    std::set<std::string> translated;
    std::map<std::string, int> entries;
    for (pugi::xml_node node : doc.child("LocalAdverts").children()) {
        if (node.type() != pugi::node_element) continue;  // comments between the entries
        const std::string tag = node.name();
        const std::string english = tag == "Lesson" ? node.attribute("meaning").as_string()
                                                    : std::string(node.text().as_string());
        SCOPED_TRACE(tag + " \"" + english + "\"");
        ++entries[tag];
        ASSERT_FALSE(english.empty());
        translated.insert(english);
        for (int language = 1; language < CTextManeger::kLanguageCount; ++language) {
            const std::string code = CTextManeger::LanguageTag(language);
            const std::string text = node.attribute(code.c_str()).as_string();
            EXPECT_FALSE(text.empty()) << "no " << code;
            EXPECT_EQ(Placeholders(text), Placeholders(english)) << code << ": " << text;
        }
    }
    EXPECT_GT(entries["Tip"], 0);
    EXPECT_GT(entries["Lesson"], 0);

    // What the overlays write in English: their templates' texts and the LocalSdkText calls of
    // the code. Texts without a Latin letter (a kana, a number) are not words to translate.
    std::set<std::string> shown;
    for (const auto& file : fs::directory_iterator(kSource / "assets/Prefabs")) {
        if (file.path().filename().string().rfind("Sdk", 0) != 0) continue;
        pugi::xml_document prefab;
        ASSERT_TRUE(prefab.load_file(file.path().c_str())) << file.path();
        for (pugi::xpath_node text : prefab.select_nodes("//Text[@text]"))
            if (std::string value = text.node().attribute("text").as_string();
                HasLatinLetter(value))
                shown.insert(value);
    }
    for (const auto& file : fs::recursive_directory_iterator(kSource / "src")) {
        if (file.path().extension() != ".cpp") continue;
        for (const std::string& literal : LocalSdkTextLiterals(ReadFile(file.path())))
            shown.insert(literal);
    }
    EXPECT_GT(shown.size(), 10u);  // the scan found the overlays' words
    for (const std::string& english : shown)
        EXPECT_TRUE(translated.count(english)) << "\"" << english << "\" has no translations";
}

}  // namespace
