/*
 * Checks the mapping between the code's constant names and the ids configured for the game
 * service, in both directions, along with the lookups that pick a constant from a row, set, level
 * or board category. The shipped configuration must be complete and free of shared ids. Lookups
 * outside their range give an empty string, and a faulty configuration gives up only the entries
 * it spoils. The loaded ids are static state of CTsunaguConstants, filled by Load or by the first
 * accessor that needs them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../ads/ServicesTestSupport.h"
#include "title/CTsunaguConstants.h"

namespace {

using services_test::LogContains;
using services_test::ServicesTest;

using TsunaguConstantsTest = ServicesTest;

TEST_F(TsunaguConstantsTest, TheShippedConfigurationGivesEveryConstantItsOwnId) {
    EXPECT_TRUE(CTsunaguConstants::Load());
    EXPECT_FALSE(LogContains("CTsunaguConstants"));
    const auto& names = CTsunaguConstants::Names();
    ASSERT_EQ(names.size(), 80u);
    int achievements = 0, boards = 0;
    std::set<std::string> ids;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // rfind with position 0 can match only at the start, so this is a prefix test; the
        // comparison adds 1 or 0.
        achievements += name.rfind("achievement_", 0) == 0;
        boards += name.rfind("leaderboard_", 0) == 0;
        const std::string& id = CTsunaguConstants::Id(name);
        EXPECT_FALSE(id.empty());
        EXPECT_NE(id, name);  // the console's ids are not the code's names
        // The set drops duplicates, so 80 entries for 80 names prove that no two constants share
        // an id.
        ids.insert(id);
        EXPECT_EQ(CTsunaguConstants::NameForId(id), name);
        EXPECT_EQ(CTsunaguConstants::ResolveIdForScript(name), id);
        EXPECT_EQ(CTsunaguConstants::ResolveIdForScript(id), id);  // an id passes through
    }
    EXPECT_EQ(achievements, CTsunaguConstants::kAchievementCount);
    EXPECT_EQ(boards, CTsunaguConstants::kLeaderboardCount);
    EXPECT_EQ(ids.size(), 80u);
    EXPECT_EQ(CTsunaguConstants::ConfiguredCount(), 80);

    // The accessors read the same configuration.
    EXPECT_EQ(CTsunaguConstants::achievement_test_all_clear(),
              CTsunaguConstants::Id("achievement_test_all_clear"));
    EXPECT_EQ(CTsunaguConstants::leaderboard_katakanayouon_word_bestrecord(),
              CTsunaguConstants::Id("leaderboard_katakanayouon_word_bestrecord"));
    // A string that is neither a name nor an id comes back unchanged. This differs from a known
    // name without an id, which resolves to an empty string.
    EXPECT_EQ(CTsunaguConstants::ResolveIdForScript("not_a_constant"), "not_a_constant");
    EXPECT_EQ(CTsunaguConstants::NameForId(""), "");
}

// The rows picked are mostly the edges of the four groups: 0 to 9 hiragana, 10 to 14 hiragana
// dakuon, 15 to 24 katakana, 25 to 29 katakana dakuon. An offset wrong by one would show at 14 and
// 15 or at 24 and 25.
TEST_F(TsunaguConstantsTest, RowNumbersMapToTheirRowClearAchievements) {
    const std::pair<int, const char*> rows[] = {
        {0, "achievement_hiragana_handwrite_asound_clear"},
        {7, "achievement_hiragana_handwrite_yasound_clear"},
        {9, "achievement_hiragana_handwrite_wasound_clear"},
        {10, "achievement_hiraganadakuon_handwrite_gasound_clear"},
        {14, "achievement_hiraganadakuon_handwrite_pasound_clear"},
        {15, "achievement_katakana_handwrite_asound_clear"},
        {24, "achievement_katakana_handwrite_wasound_clear"},
        {25, "achievement_katakanadakuon_handwrite_gasound_clear"},
        {27, "achievement_katakanadakuon_handwrite_dasound_clear"},
        {29, "achievement_katakanadakuon_handwrite_pasound_clear"},
    };
    for (auto [row, name] : rows) {
        SCOPED_TRACE(row);
        EXPECT_EQ(CTsunaguConstants::RowClearAchievement(row), CTsunaguConstants::Id(name));
    }
    // -1 and 30 lie directly outside the valid rows 0 to 29.
    for (int outside : {-1, 30, 100})
        EXPECT_EQ(CTsunaguConstants::RowClearAchievement(outside), "");
}

// Two numberings meet here. Sets run from 0 to 5, the three hiragana sets before the three
// katakana ones, while LeaderboardOfSet takes a script flag and a category from 1 to 3. Katakana
// with category 1 is therefore set 3, and katakana with category 3 is set 5.
TEST_F(TsunaguConstantsTest, SetsTestsAndBoardsMapToTheirConstants) {
    using C = CTsunaguConstants;
    EXPECT_EQ(C::SetCompleteAchievement(0), C::achievement_hiragana_handwrite_complete());
    EXPECT_EQ(C::SetCompleteAchievement(4), C::achievement_katakanadakuon_handwrite_complete());
    EXPECT_EQ(C::SetCompleteAchievement(2), "");  // youon has no handwriting
    EXPECT_EQ(C::TestLevelAchievement(5, 'P', 3),
              C::achievement_katakanayouon_pronunciation_test_level3_clear());
    EXPECT_EQ(C::TestLevelAchievement(1, 'W', 2),
              C::achievement_hiraganadakuon_word_test_level2_clear());
    EXPECT_EQ(C::TestLevelAchievement(0, 'W', 3), "");  // the word test has two levels
    // Set 5 is the last one, so 6 is the first index outside.
    EXPECT_EQ(C::TestLevelAchievement(6, 'P', 1), "");

    struct Board {
        bool hiragana;
        int category;
        bool pronunciation;
        const char* name;
    };
    const Board boards[] = {
        {true, 1, true, "leaderboard_hiragana_pronunciation_bestrecord"},
        {true, 1, false, "leaderboard_hiragana_word_bestrecord"},
        {true, 2, true, "leaderboard_hiraganadakuon_pronunciation_bestrecord"},
        {true, 3, false, "leaderboard_hiraganayouon_word_bestrecord"},
        {false, 1, true, "leaderboard_katakana_pronunciation_bestrecord"},
        {false, 2, false, "leaderboard_katakanadakuon_word_bestrecord"},
        {false, 3, true, "leaderboard_katakanayouon_pronunciation_bestrecord"},
        {false, 3, false, "leaderboard_katakanayouon_word_bestrecord"},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(C::LeaderboardOfSet(b.hiragana, b.category, b.pronunciation), C::Id(b.name));
    }
    // Categories start at 1, so 0 is already outside and must not fall back to the first board.
    for (int outside : {0, 4, -1}) {
        EXPECT_EQ(C::LeaderboardOfSet(true, outside, true), "");
        EXPECT_EQ(C::LeaderboardOfSet(false, outside, false), "");
    }
    EXPECT_EQ(C::Leaderboard(3, 'W'), C::leaderboard_katakana_word_bestrecord());
    // A kind other than 'P' or 'W' gives an empty id instead of one of the two boards.
    EXPECT_EQ(C::Leaderboard(3, 'X'), "");
}

// Load returns false for each of these faults, even when it kept a usable entry, so false does not
// mean that nothing is configured. The configured number tells how many constants ended up with an
// id.
TEST_F(TsunaguConstantsTest, AFaultyConfigurationLeavesTheAffectedIdsEmpty) {
    const std::string valid = "<Achievement name=\"achievement_test_all_clear\" id=\"a1\"/>";
    struct Case {
        const char* what;
        const char* file;  // nullptr: no file
        std::string content;
        int configured;
        const char* logged;
    };
    const Case cases[] = {
        {"missing", nullptr, "", 0, "no game-services ids"},
        {"malformed", "bad", "<GameServices><Achievement", 0, "no game-services ids"},
        {"another root", "bad", "<Ads/>", 0, "no <GameServices>"},
        {"unknown name", "bad",
         "<GameServices>" + valid +
             "<Achievement name=\"achievement_nothing\" id=\"a2\"/></GameServices>",
         1, "unknown constant"},
        {"empty id", "bad",
         "<GameServices>" + valid +
             "<Achievement name=\"achievement_match_tab_open\" id=\"\"/></GameServices>",
         1, "has no id"},
        {"one id for two constants", "bad",
         "<GameServices>" + valid +
             "<Achievement name=\"achievement_match_tab_open\" id=\"a1\"/></GameServices>",
         1, "already belongs"},
        {"a constant given twice", "bad",
         "<GameServices>" + valid +
             "<Achievement name=\"achievement_test_all_clear\" id=\"a3\"/></GameServices>",
         1, "given twice"},
        {"a board as an achievement", "bad",
         "<GameServices><Achievement name=\"leaderboard_hiragana_word_bestrecord\" "
         "id=\"b\"/></GameServices>",
         0, "is not an"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a message logged by an earlier row could satisfy the check: the first two
        // rows expect the same text.
        eng::Log::ClearRecent();
        // Rows with content reuse one file, each replacing the one before. Load takes the path
        // without the .xml ending that is written here.
        if (c.file) Write(std::string("Config/") + c.file + ".xml", c.content);
        EXPECT_FALSE(CTsunaguConstants::Load(c.file ? std::string("Config/") + c.file
                                                    : std::string("Config/absent")));
        EXPECT_EQ(CTsunaguConstants::ConfiguredCount(), c.configured);
        EXPECT_TRUE(LogContains(c.logged));
        // This constant has no usable id in any row: its entry is absent, empty, or refused
        // because the id is already taken.
        EXPECT_EQ(CTsunaguConstants::achievement_match_tab_open(), "");
        // Many constants have an empty id at this point, so a plain search for the empty string
        // would find one of them. It must find none.
        EXPECT_EQ(CTsunaguConstants::NameForId(""), "");
        // A known name must not pass through as if it were an id, or the code's own name would go
        // to the service.
        EXPECT_EQ(CTsunaguConstants::ResolveIdForScript("achievement_match_tab_open"), "");
        // What was valid is kept; of two ids for one constant, the first.
        if (c.configured == 1) {
            EXPECT_EQ(CTsunaguConstants::achievement_test_all_clear(), "a1");
        }
    }
}

TEST_F(TsunaguConstantsTest, TheConfigurationIsReadOnFirstUse) {
    // Nothing has been loaded in this test yet, so the accessor below has to do it. Without this
    // check the test would also pass on ids left from an earlier load.
    EXPECT_FALSE(CTsunaguConstants::IsLoaded());
    EXPECT_EQ(CTsunaguConstants::achievement_world_record_open(), "ach_time_challenge_open");
    EXPECT_TRUE(CTsunaguConstants::IsLoaded());
}

}  // namespace
