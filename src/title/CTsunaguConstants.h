#pragma once
// The ids of the app's 68 achievements and 12 leaderboards on the game-services console. The
// code names every achievement and board only by its constant; the id behind each constant is
// deployment configuration, read from "Config/game_services" the first time an id is asked for.
#include <string>
#include <vector>

// Every constant, in the console's order: 30 row clears, 4 set completions, all handwriting,
// 18 pronunciation and 12 word test levels, 3 specials, 12 leaderboards.
#define KANA_TSUNAGU_CONSTANTS(X)                                 \
    X(achievement_hiragana_handwrite_asound_clear)                \
    X(achievement_hiragana_handwrite_kasound_clear)               \
    X(achievement_hiragana_handwrite_sasound_clear)               \
    X(achievement_hiragana_handwrite_tasound_clear)               \
    X(achievement_hiragana_handwrite_nasound_clear)               \
    X(achievement_hiragana_handwrite_hasound_clear)               \
    X(achievement_hiragana_handwrite_masound_clear)               \
    X(achievement_hiragana_handwrite_yasound_clear)               \
    X(achievement_hiragana_handwrite_rasound_clear)               \
    X(achievement_hiragana_handwrite_wasound_clear)               \
    X(achievement_hiraganadakuon_handwrite_gasound_clear)         \
    X(achievement_hiraganadakuon_handwrite_zasound_clear)         \
    X(achievement_hiraganadakuon_handwrite_dasound_clear)         \
    X(achievement_hiraganadakuon_handwrite_basound_clear)         \
    X(achievement_hiraganadakuon_handwrite_pasound_clear)         \
    X(achievement_katakana_handwrite_asound_clear)                \
    X(achievement_katakana_handwrite_kasound_clear)               \
    X(achievement_katakana_handwrite_sasound_clear)               \
    X(achievement_katakana_handwrite_tasound_clear)               \
    X(achievement_katakana_handwrite_nasound_clear)               \
    X(achievement_katakana_handwrite_hasound_clear)               \
    X(achievement_katakana_handwrite_masound_clear)               \
    X(achievement_katakana_handwrite_yasound_clear)               \
    X(achievement_katakana_handwrite_rasound_clear)               \
    X(achievement_katakana_handwrite_wasound_clear)               \
    X(achievement_katakanadakuon_handwrite_gasound_clear)         \
    X(achievement_katakanadakuon_handwrite_zasound_clear)         \
    X(achievement_katakanadakuon_handwrite_dasound_clear)         \
    X(achievement_katakanadakuon_handwrite_basound_clear)         \
    X(achievement_katakanadakuon_handwrite_pasound_clear)         \
    X(achievement_hiragana_handwrite_complete)                    \
    X(achievement_hiraganadakuon_handwrite_complete)              \
    X(achievement_katakana_handwrite_complete)                    \
    X(achievement_katakanadakuon_handwrite_complete)              \
    X(achievement_handwrite_all_clear)                            \
    X(achievement_hiragana_pronunciation_test_level1_clear)       \
    X(achievement_hiragana_pronunciation_test_level2_clear)       \
    X(achievement_hiragana_pronunciation_test_level3_clear)       \
    X(achievement_hiragana_word_test_level1_clear)                \
    X(achievement_hiragana_word_test_level2_clear)                \
    X(achievement_hiraganadakuon_pronunciation_test_level1_clear) \
    X(achievement_hiraganadakuon_pronunciation_test_level2_clear) \
    X(achievement_hiraganadakuon_pronunciation_test_level3_clear) \
    X(achievement_hiraganadakuon_word_test_level1_clear)          \
    X(achievement_hiraganadakuon_word_test_level2_clear)          \
    X(achievement_hiraganayouon_pronunciation_test_level1_clear)  \
    X(achievement_hiraganayouon_pronunciation_test_level2_clear)  \
    X(achievement_hiraganayouon_pronunciation_test_level3_clear)  \
    X(achievement_hiraganayouon_word_test_level1_clear)           \
    X(achievement_hiraganayouon_word_test_level2_clear)           \
    X(achievement_katakana_pronunciation_test_level1_clear)       \
    X(achievement_katakana_pronunciation_test_level2_clear)       \
    X(achievement_katakana_pronunciation_test_level3_clear)       \
    X(achievement_katakana_word_test_level1_clear)                \
    X(achievement_katakana_word_test_level2_clear)                \
    X(achievement_katakanadakuon_pronunciation_test_level1_clear) \
    X(achievement_katakanadakuon_pronunciation_test_level2_clear) \
    X(achievement_katakanadakuon_pronunciation_test_level3_clear) \
    X(achievement_katakanadakuon_word_test_level1_clear)          \
    X(achievement_katakanadakuon_word_test_level2_clear)          \
    X(achievement_katakanayouon_pronunciation_test_level1_clear)  \
    X(achievement_katakanayouon_pronunciation_test_level2_clear)  \
    X(achievement_katakanayouon_pronunciation_test_level3_clear)  \
    X(achievement_katakanayouon_word_test_level1_clear)           \
    X(achievement_katakanayouon_word_test_level2_clear)           \
    X(achievement_test_all_clear)                                 \
    X(achievement_world_record_open)                              \
    X(achievement_match_tab_open)                                 \
    X(leaderboard_hiragana_pronunciation_bestrecord)              \
    X(leaderboard_hiragana_word_bestrecord)                       \
    X(leaderboard_hiraganadakuon_pronunciation_bestrecord)        \
    X(leaderboard_hiraganadakuon_word_bestrecord)                 \
    X(leaderboard_hiraganayouon_pronunciation_bestrecord)         \
    X(leaderboard_hiraganayouon_word_bestrecord)                  \
    X(leaderboard_katakana_pronunciation_bestrecord)              \
    X(leaderboard_katakana_word_bestrecord)                       \
    X(leaderboard_katakanadakuon_pronunciation_bestrecord)        \
    X(leaderboard_katakanadakuon_word_bestrecord)                 \
    X(leaderboard_katakanayouon_pronunciation_bestrecord)         \
    X(leaderboard_katakanayouon_word_bestrecord)

class CTsunaguConstants {
  public:
    static constexpr const char* kConfigResource = "Config/game_services";
    static constexpr int kAchievementCount = 68;
    static constexpr int kLeaderboardCount = 12;

    // One accessor per constant: CTsunaguConstants::achievement_test_all_clear() is the
    // configured id, or "" when the configuration lacks it.
#define KANA_TSUNAGU_ACCESSOR(name)    \
    static const std::string& name() { \
        return Id(#name);              \
    }
    KANA_TSUNAGU_CONSTANTS(KANA_TSUNAGU_ACCESSOR)
#undef KANA_TSUNAGU_ACCESSOR

    // The 80 constant names, in the order above.
    static const std::vector<std::string>& Names();
    static bool IsConstantName(const std::string& name);

    // The id of constant NAME; "" (logged) for a name that is not a constant.
    static const std::string& Id(const std::string& name);
    // The constant whose id is ID; "" when no constant has it (an empty id matches none).
    static const std::string& NameForId(const std::string& id);

    // Ids built from their parts, "" for parts outside the tables:
    // the row-clear achievement of handwriting row 0-29;
    static const std::string& RowClearAchievement(int nRow);
    // the set-complete achievement of handwriting sets 0, 1, 3 and 4;
    static const std::string& SetCompleteAchievement(int setNumber);
    // the level-clear achievement of a test: set 0-5, 'P' with level 1-3 or 'W' with 1-2;
    static const std::string& TestLevelAchievement(int setNumber, char testLetter, int nLevel);
    // the time-challenge board of set 0-5, 'P' or 'W';
    static const std::string& Leaderboard(int setNumber, char testLetter);
    // the same board from the hand-off choices: script and category 1 basic, 2 dakuon, 3 youon.
    static const std::string& LeaderboardOfSet(bool IsHiragana, int nCategory,
                                               bool IsPronunciation);

    // For the automation driver: a constant name becomes its id; anything else passes through.
    static std::string ResolveIdForScript(const std::string& nameOrId);

    // Reads the configuration from resource RESOURCE (the app uses kConfigResource). A missing
    // or malformed file, an unknown name, an empty or repeated id: logged; the affected ids stay
    // "" so that reports using them are skipped. Returns true when all 80 ids are set.
    static bool Load(const std::string& resource = kConfigResource);
    static bool IsLoaded();
    // The number of constants with a non-empty id.
    static int ConfiguredCount();
    // Forgets the configuration; the next look-up reads it again (tests).
    static void Unload();
};
