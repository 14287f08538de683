// The names the desktop's local game services show for the app's achievements and boards: the
// ids of this deployment are named through their constants, rows and sets through the kana
// catalogue.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "../ads/ServicesTestSupport.h"
#include "ads/LocalAdvertContent.h"
#include "content/CTextManeger.h"
#include "platform/engine/Resources.h"
#include "platform/services/LocalSdkText.h"
#include "title/CTsunaguConstants.h"
#include "title/LocalGameNames.h"

namespace {

using LocalGameNamesTest = services_test::ServicesTest;

struct Named {
    const char* constant;
    const char* group;
    const char* item;
};

void ExpectName(const eng::LocalGameName& name, const Named& expected) {
    EXPECT_EQ(name.group, expected.group);
    EXPECT_EQ(name.item, expected.item);
}

// Boards are named by their set and test, achievements by their group and what was earned.
eng::LocalGameName NameOf(const std::string& constant, const std::string& id) {
    return constant.rfind("leaderboard_", 0) == 0 ? LocalBoardName(id) : LocalAchievementName(id);
}

TEST_F(LocalGameNamesTest, AConstantAndTheIdConfiguredForItReadAlike) {
    const Named cases[] = {
        {"achievement_hiragana_handwrite_kasound_clear", "Hiragana handwriting", "か row cleared"},
        {"achievement_hiraganadakuon_handwrite_pasound_clear", "Hiragana dakuon handwriting",
         "ぱ row cleared"},
        {"achievement_katakana_handwrite_wasound_clear", "Katakana handwriting", "ワ row cleared"},
        {"achievement_katakanadakuon_handwrite_gasound_clear", "Katakana dakuon handwriting",
         "ガ row cleared"},
        {"achievement_hiraganayouon_pronunciation_test_level3_clear",
         "Hiragana youon pronunciation test", "Level 3 cleared"},
        {"achievement_katakana_word_test_level1_clear", "Katakana word test", "Level 1 cleared"},
        {"achievement_katakana_handwrite_complete", "Katakana handwriting", "Set complete"},
        {"achievement_handwrite_all_clear", "Handwriting", "All cleared"},
        {"achievement_world_record_open", "", "World record open"},
        {"leaderboard_hiragana_pronunciation_bestrecord", "Hiragana", "Pronunciation test"},
        {"leaderboard_katakanayouon_word_bestrecord", "Katakana youon", "Word test"},
    };
    for (const Named& c : cases) {
        SCOPED_TRACE(c.constant);
        ExpectName(NameOf(c.constant, c.constant), c);
        ExpectName(NameOf(c.constant, CTsunaguConstants::Id(c.constant)), c);
    }
}

// Every achievement and board of this deployment reads as words, and every row clear names its
// row by its kana.
TEST_F(LocalGameNamesTest, EveryConfiguredIdHasANameOfWords) {
    for (const std::string& constant : CTsunaguConstants::Names()) {
        SCOPED_TRACE(constant);
        eng::LocalGameName name = NameOf(constant, CTsunaguConstants::Id(constant));
        EXPECT_FALSE(name.item.empty());
        EXPECT_EQ((name.group + name.item).find('_'), std::string::npos);
        if (constant.find("sound_clear") != std::string::npos) {
            EXPECT_EQ(name.item.find(" row cleared"), name.item.size() - 12);
            EXPECT_FALSE(std::isalpha(static_cast<unsigned char>(name.item[0])))
                << name.item << ": the row is not named by its kana";
        }
    }
}

TEST_F(LocalGameNamesTest, IdsOfNoConstantAreReadAsWordsOrLeftUnnamed) {
    ExpectName(LocalAchievementName("achievement_row_a"), {"", "", "Row a"});
    ExpectName(LocalAchievementName("achievement_katakana_handwrite_xusound_clear"),
               {"", "Katakana handwriting", "Xu row cleared"});
    for (const char* id : {"CgkIq8nR9ZIeEAIQAQ", "", "Achievement_Row", "row"}) {
        SCOPED_TRACE(id);
        ExpectName(LocalAchievementName(id), {"", "", ""});
        ExpectName(LocalBoardName(id), {"", "", ""});
    }
}

}  // namespace

namespace {

// In every language the app speaks, every achievement and board reads in the overlays' words:
// the translator is asked for nothing it lacks, and the values land where the language puts them.
TEST_F(LocalGameNamesTest, EveryNameReadsInEveryLanguage) {
    const std::string root = eng::Resources::Root();
    eng::Resources::SetRoot(std::string(KANA_SOURCE_DIR) + "/assets");
    const eng::LocalSdkTranslator translate = LocalAdvertTranslator(LoadLocalAdvertTranslations());
    eng::Resources::SetRoot(root);
    std::set<std::string> missing;
    eng::SetLocalSdkTranslator([&](const std::string& english) {
        std::string text = translate(english);
        if (text.empty()) missing.insert(english);
        return text;
    });
    for (int language = 1; language < CTextManeger::kLanguageCount; ++language) {
        CTextManeger::setLanguage(language);
        missing.clear();
        for (const std::string& constant : CTsunaguConstants::Names())
            NameOf(constant, CTsunaguConstants::Id(constant));
        EXPECT_TRUE(missing.empty())
            << CTextManeger::LanguageTag(language) << ": no words for \"" << *missing.begin()
            << "\" and " << missing.size() - 1 << " more";
    }
    struct Case {
        int language;
        Named name;
    };
    for (Case c :
         {Case{1,
               {"achievement_hiragana_handwrite_kasound_clear", "ひらがなの手書き", "か行クリア"}},
          Case{3,
               {"achievement_katakana_word_test_level1_clear", "Katakana: test delle parole",
                "Livello 1 superato"}},
          Case{10, {"leaderboard_katakanayouon_word_bestrecord", "片假名（拗音）", "單字測驗"}}}) {
        CTextManeger::setLanguage(c.language);
        ExpectName(NameOf(c.name.constant, c.name.constant), c.name);
    }
    eng::SetLocalSdkTranslator({});
}

}  // namespace
