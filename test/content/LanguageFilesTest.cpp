// Every text a learner reads exists in every language the app speaks: the interface text files
// hold every entry of the English one, with a text wherever English has one, and the local
// adverts hold every tip, lesson and overlay word in every language, with the values the code
// puts in kept. English is the reference: a text added there and not elsewhere fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <regex>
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
std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> found;
    static const std::regex place(R"(\{[a-z]+\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), place);
         it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

TEST(LanguageFiles, EveryTipLessonAndOverlayWordIsInEveryLanguage) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((kSource / "assets/Adverts/local_adverts.xml").c_str()));
    std::set<std::string> translated;
    std::map<std::string, int> entries;
    for (pugi::xml_node node : doc.child("LocalAdverts").children()) {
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

    // What the overlays write in English: their templates' texts and the code's LocalSdkText
    // calls. Texts without a Latin letter (a kana, a number) are not words to translate.
    std::set<std::string> shown;
    static const std::regex latin("[A-Za-z]");
    for (const auto& file : fs::directory_iterator(kSource / "assets/Prefabs")) {
        if (file.path().filename().string().rfind("Sdk", 0) != 0) continue;
        pugi::xml_document prefab;
        ASSERT_TRUE(prefab.load_file(file.path().c_str())) << file.path();
        for (pugi::xpath_node text : prefab.select_nodes("//Text[@text]"))
            if (std::string value = text.node().attribute("text").as_string();
                std::regex_search(value, latin))
                shown.insert(value);
    }
    static const std::regex call(R"(LocalSdkText\(\s*"((?:[^"\\]|\\.)*)\")");
    for (const auto& file : fs::directory_iterator(kSource / "src/platform/services")) {
        if (file.path().extension() != ".cpp") continue;
        const std::string code = ReadFile(file.path());
        for (auto it = std::sregex_iterator(code.begin(), code.end(), call);
             it != std::sregex_iterator(); ++it) {
            std::string literal = (*it)[1].str();
            literal = std::regex_replace(literal, std::regex(R"(\\n)"), "\n");
            literal = std::regex_replace(literal, std::regex(R"(\\")"), "\"");
            shown.insert(literal);
        }
    }
    EXPECT_GT(shown.size(), 10u);  // the scan found the overlays' words
    for (const std::string& english : shown)
        EXPECT_TRUE(translated.count(english)) << "\"" << english << "\" has no translations";
}

}  // namespace
