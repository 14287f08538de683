// How the menu reads progress and purchases from a store that may contradict itself: every gate
// opens when the store holds progress that could only have been made behind it, and a store
// that agrees with itself reads exactly as its keys say.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../content/ContentTestSupport.h"
#include "menu/MenuProgress.h"

namespace {

using content_test::ContentTest;

struct Reading {
    const char* name;
    std::vector<std::pair<std::string, int>> store;
    // What is read, each as a question of MenuProgress.
    bool dakuonPracticeBought;  // hiragana dakuon (set 1)
    bool dakuonTestBought;      // hiragana dakuon tests
    bool basicCardsBought;      // hiragana picture cards (set 0)
    bool testTabBought;
    int basicP1;  // BestRecord(0, 'P', 1)
};

class MenuProgressTest : public ContentTest, public ::testing::WithParamInterface<Reading> {};

TEST_P(MenuProgressTest, ReadsTheMostGenerousConsistentState) {
    for (const auto& [key, value] : GetParam().store) store().SetInt(key, value);
    EXPECT_EQ(MenuProgress::PracticeBought(1), GetParam().dakuonPracticeBought);
    EXPECT_EQ(MenuProgress::TestCategoryBought(1), GetParam().dakuonTestBought);
    EXPECT_EQ(MenuProgress::PictureCardsBought(0), GetParam().basicCardsBought);
    EXPECT_EQ(MenuProgress::TestTabBought(), GetParam().testTabBought);
    EXPECT_EQ(MenuProgress::BestRecord(0, 'P', 1), GetParam().basicP1);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, MenuProgressTest,
    ::testing::Values(
        Reading{"Fresh", {}, false, false, false, false, 0},
        Reading{"AsBought",
                {{"IsHiraganaDakuonPracticeOpen", 1},
                 {"IsHiraganaDakuonTestOpen", 1},
                 {"IsHiraganaPictureCardPracticeOpen", 1},
                 {"TestTabBuy", 1},
                 {"HiraganaPLevel1BestRecord", 80}},
                true,
                true,
                true,
                true,
                80},
        // A cleared dakuon row: the category was open to be practised.
        Reading{"RowClearedInALockedCategory",
                {{"NihongoHandWriteUnlock_12", 1}},
                true,
                false,
                false,
                false,
                0},
        // A dakuon test record: the test category, its practice and the Test tab were bought.
        Reading{"TestRecordWithoutItsPurchases",
                {{"HiraganaDakuonPLevel1BestRecord", 40}},
                true,
                true,
                false,
                true,
                0},
        // A word-test record: the picture cards that open the word test were bought.
        Reading{"WordRecordWithoutPictureCards",
                {{"HiraganaWLevel1BestRecord", 70}},
                false,
                false,
                true,
                true,
                0},
        // A record on level 2 while level 1 is below 100: level 1 was cleared to open level 2.
        Reading{"LevelOpenedAboveAnUnopenedOne",
                {{"HiraganaPLevel1BestRecord", 60}, {"HiraganaPLevel2BestRecord", 30}},
                false,
                false,
                false,
                true,
                100},
        Reading{"NinetyNineIsNotCleared",
                {{"HiraganaPLevel1BestRecord", 99}},
                false,
                false,
                false,
                true,
                99}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(ContentTest, ClearedRowsCountOnlyKeysThatReadOne) {
    store().SetInt("NihongoHandWriteUnlock_0", 1);
    store().SetInt("NihongoHandWriteUnlock_9", 1);
    store().SetInt("NihongoHandWriteUnlock_10", 2);  // not a cleared row
    store().SetInt("NihongoHandWriteUnlock_29", 1);
    EXPECT_EQ(MenuProgress::ClearedRows(0, 9), 2);
    EXPECT_EQ(MenuProgress::ClearedRowsOfSet(1), 0);
    EXPECT_EQ(MenuProgress::ClearedRowsOfSet(4), 1);
    EXPECT_EQ(MenuProgress::ClearedRowsOfSet(2), 0);  // youon: no rows
    EXPECT_EQ(MenuProgress::ClearedRowsAll(), 3);
    // Outside the tests' levels nothing is read.
    store().SetInt("HiraganaWLevel3BestRecord", 100);
    EXPECT_EQ(MenuProgress::BestRecord(0, 'W', 2), 0);
    EXPECT_EQ(MenuProgress::BestRecord(6, 'P', 1), 0);
}

}  // namespace
