#include <gtest/gtest.h>

#include <string>

#include "ContentTestSupport.h"
#include "content/ScreenHandOff.h"

namespace {

using content_test::ContentTest;

class ScreenHandOffTest : public ContentTest {};

// The keys the screens of earlier versions read: a stored hand-off must keep them letter for
// letter, and a field left empty must leave its key as it was.
TEST_F(ScreenHandOffTest, EachFieldGoesUnderItsOwnKeyAndAnEmptyOneLeavesItsKeyAlone) {
    struct Case {
        std::optional<int> ScreenHandOff::*field;
        const char* key;
    };
    const Case cases[] = {
        {&ScreenHandOff::script, "PracticeIsHiragana"},
        {&ScreenHandOff::category, "PracticeCategoryNumber"},
        {&ScreenHandOff::startKana, "NihongoPracticeStartNumber"},
        {&ScreenHandOff::testOption, "TestOptionValue"},
        {&ScreenHandOff::level, "TestLevelValue"},
        {&ScreenHandOff::menuOption, "MainMenuOptionNumber"},
        {&ScreenHandOff::review, "TestReviewMode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        store().DeleteAll();
        for (const Case& other : cases) store().SetInt(other.key, 7);
        ScreenHandOff handOff;
        handOff.*c.field = 2;
        WriteHandOff(handOff);
        for (const Case& other : cases)
            EXPECT_EQ(store().GetInt(other.key, -1), other.key == c.key ? 2 : 7) << other.key;
        EXPECT_EQ(ReadHandOff().*c.field, 2);
    }
}

// A key never written, or holding text, reads as empty: each screen then takes its own default.
TEST_F(ScreenHandOffTest, AMissingOrUnreadableKeyReadsAsEmpty) {
    store().SetString("PracticeIsHiragana", "katakana");
    store().SetInt("TestLevelValue", 0);
    const ScreenHandOff handOff = ReadHandOff();
    EXPECT_FALSE(handOff.script.has_value());
    EXPECT_FALSE(handOff.category.has_value());
    EXPECT_EQ(handOff.level, 0);
}

}  // namespace
