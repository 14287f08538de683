/*
 * Checks how an achievement id from an account is turned back into local progress: practice
 * counts, unlock keys, test records and coins. Ids come from CTsunaguConstants, go through
 * CAchievementRestore, and the effect is read back from the key store and from CCoinManeger. A
 * table covers one example per kind of achievement, and further tests cover counts already
 * present, the full set of handwriting rows, and ids that are unknown or come twice. Coins and
 * store are shared state, so a case that expects an exact balance needs both emptied first.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../ads/ServicesTestSupport.h"
#include "content/CCoinManeger.h"
#include "title/AchievementRestore.h"
#include "title/CTsunaguConstants.h"

namespace {

using services_test::ServicesTest;

class AchievementRestoreTest : public ServicesTest {
  protected:
    // Restores the achievements named by their constants, through their configured ids.
    void RestoreByName(const std::vector<std::string>& names) {
        for (const std::string& name : names) restore.Restore(CTsunaguConstants::Id(name));
    }
    // A missing key reads as -1, which no test here expects, so a key that was not written cannot
    // pass for a count or a flag.
    static int Int(const std::string& key) { return store().GetInt(key, -1); }

    CAchievementRestore restore;
};

// Keys in written must hold exactly these values, and keys in untouched must not exist at all. The
// coins are the whole balance after the restore, not a difference, so they hold only from an empty
// store.
struct RestoreCase {
    const char* achievement;
    std::vector<std::pair<std::string, int>> written;
    std::vector<std::string> untouched;
    int coins;
};

// What one achievement proves, written into the store, and what it pays.
TEST_F(AchievementRestoreTest, EachKindOfAchievementRestoresWhatItProves) {
    const std::vector<RestoreCase> cases = {
        {"achievement_hiragana_handwrite_yasound_clear",
         {{"ya_PracticeCount", 4},
          {"yu_PracticeCount", 4},
          {"yo_PracticeCount", 4},
          {"NihongoHandWriteUnlock_7", 1}},
         {"IsHiraganaDakuonPracticeOpen", "NihongoHandWriteUnlock_6"},
         100},
        {"achievement_katakanadakuon_handwrite_dasound_clear",
         {{"da_kana_PracticeCount", 4},
          {"di_kana_PracticeCount", 4},
          {"du_kana_PracticeCount", 4},
          {"de_kana_PracticeCount", 4},
          {"doo_kana_PracticeCount", 4},
          {"NihongoHandWriteUnlock_27", 1},
          {"IsKatakanaDakuonPracticeOpen", 1}},
         {"IsHiraganaDakuonPracticeOpen"},
         200},
        {"achievement_hiraganayouon_word_test_level1_clear",
         {{"HiraganaYouonWLevel1BestRecord", 100},
          {"WorldRecordChallengOpenReady", 1},
          {"IsHiraganaYouonTestOpen", 1},
          {"TestTabBuy", 1}},
         {"WorldRecordChallengOpen"},
         0},
        {"achievement_hiraganayouon_word_test_level2_clear",
         {{"HiraganaYouonWLevel2BestRecord", 100}, {"TestTabBuy", 1}},
         {"IsHiraganaYouonTestOpen"},
         0},
        {"achievement_katakana_pronunciation_test_level3_clear",
         {{"KatakanaPLevel3BestRecord", 100}, {"WorldRecordChallengOpenReady", 1}},
         {"IsKatakanaDakuonTestOpen"},
         0},
        {"achievement_katakanadakuon_handwrite_complete",
         {{"PracticeKatakanaDakuonHandWriteUnlock", 1}},
         {"PracticeHandWriteAllUnlock"},
         0},
        {"achievement_handwrite_all_clear", {{"PracticeHandWriteAllUnlock", 1}}, {}, 0},
        {"achievement_test_all_clear", {{"TestAllClear", 1}, {"TestTabBuy", 1}}, {}, 0},
        {"achievement_world_record_open",
         {{"TestTabBuy", 1}, {"WorldRecordChallengOpen", 1}},
         {"WorldRecordChallengOpenReady"},
         0},
        {"achievement_match_tab_open", {{"MatchTabBuy", 1}}, {"TestTabBuy"}, 0},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.achievement);
        // Both steps are needed for a zero balance: the store loses its keys and the coin manager
        // drops what it had loaded. Otherwise the 100 coins of the first case would turn the 200
        // of the second into 300.
        store().DeleteAll();
        CCoinManeger::Unload();
        // A new object for each case, so nothing a CAchievementRestore remembers of one restore
        // reaches the next.
        CAchievementRestore fresh;
        EXPECT_TRUE(fresh.Restore(CTsunaguConstants::Id(c.achievement)));
        for (const auto& [key, value] : c.written) EXPECT_EQ(Int(key), value) << key;
        for (const std::string& key : c.untouched) EXPECT_FALSE(store().HasKey(key)) << key;
        EXPECT_EQ(CCoinManeger::getCoin(), c.coins);
    }
}

// The restored count overwrites the stored one in both directions: 9 comes down to 4 and 2 goes up
// to 4. It is not a maximum of the two.
TEST_F(AchievementRestoreTest, PracticeCountsAboveTheRestoredOneComeDown) {
    store().SetInt("ya_PracticeCount", 9);
    store().SetInt("yu_PracticeCount", 2);
    RestoreByName({"achievement_hiragana_handwrite_yasound_clear"});
    EXPECT_EQ(Int("ya_PracticeCount"), 4);
    EXPECT_EQ(Int("yu_PracticeCount"), 4);
}

TEST_F(AchievementRestoreTest, EveryRowOfTheAccountPaysItsCoins) {
    for (int row = 0; row < 30; ++row) restore.Restore(CTsunaguConstants::RowClearAchievement(row));
    // 20 basic rows at 100 and 10 dakuon rows at 200.
    EXPECT_EQ(CCoinManeger::getCoin(), 4000);
    // The coin sum could also come out right with one row restored in place of another, so each
    // row's own key is checked too.
    for (int row = 0; row < 30; ++row)
        EXPECT_EQ(Int("NihongoHandWriteUnlock_" + std::to_string(row)), 1) << row;
}

// An account list is outside input: it restores only what it proves, and each thing once.
TEST_F(AchievementRestoreTest, ListsThatProveNothingOrRepeatThemselvesRestoreNoMore) {
    const std::vector<std::string> proveNothing = {
        "",
        "ach_not_in_this_app",
        CTsunaguConstants::leaderboard_hiragana_word_bestrecord(),
        // A constant's name is not its id.
        "achievement_hiragana_handwrite_yasound_clear",
        CTsunaguConstants::Id("achievement_hiragana_handwrite_yasound_clear") + " ",
    };
    for (const std::string& id : proveNothing) EXPECT_FALSE(restore.Restore(id)) << id;
    // The first two keys are what the yasound achievement writes, so they would exist if its bare
    // name or its id with a trailing space had been accepted.
    for (const char* key : {"ya_PracticeCount", "NihongoHandWriteUnlock_7", "TestTabBuy"})
        EXPECT_FALSE(store().HasKey(key)) << key;
    EXPECT_EQ(CCoinManeger::getCoin(), 0);

    const std::string row = CTsunaguConstants::RowClearAchievement(12);
    EXPECT_TRUE(restore.Restore(row));
    ASSERT_EQ(Int("da_PracticeCount"), 4);
    // Changing the count by hand makes a second restore visible: had it run, the count would be 4
    // again and the balance 400 instead of 200.
    store().SetInt("da_PracticeCount", 1);
    EXPECT_FALSE(restore.Restore(row));
    EXPECT_EQ(CCoinManeger::getCoin(), 200);
    EXPECT_EQ(Int("da_PracticeCount"), 1);
}

}  // namespace
