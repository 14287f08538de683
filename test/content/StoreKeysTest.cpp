/*
 * Pins down the strings that StoreKeys builds and the value type it gives for a finished key. The
 * builder tests compare whole literals, check which set numbers yield a key, and count distinct
 * results to catch two inputs sharing one key. The last test goes the other way, from a key's
 * spelling to its type, with Type::None for a spelling that is not registered. The tests need no
 * store or fixture, since they work on strings alone.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/StoreKeyTypes.h"
#include "content/StoreKeys.h"

namespace {

// The expected side is written out in full instead of being put together from parts, so a changed
// prefix, suffix or separator in a builder cannot change both sides alike. Progress is stored
// under these strings, and a new spelling would no longer find the old value.
TEST(StoreKeys, BuiltKeysSpellTheRegistryExactly) {
    struct Case {
        std::string built, expected;
    };
    // Set numbers 0 to 2 are Hiragana, its Dakuon and its Youon, and 3 to 5 the same for Katakana,
    // so set 4 with the word test at level 2 gives KatakanaDakuonWLevel2BestRecord. The match keys
    // double the final n of Dakuon and Youon, while the other keys do not; that difference has to
    // stay.
    const Case cases[] = {
        {StoreKeys::PracticeCount("ka"), "ka_PracticeCount"},
        {StoreKeys::ShutudaiCount("ka_kana"), "ka_kana_ShutudaiCount"},
        {StoreKeys::MachigaiCount("doo"), "doo_MachigaiCount"},
        {StoreKeys::PointGetTime("ka"), "ka_PointGetTime"},
        {StoreKeys::HandWriteUnlock(0), "NihongoHandWriteUnlock_0"},
        {StoreKeys::HandWriteUnlock(12), "NihongoHandWriteUnlock_12"},
        {StoreKeys::HandWriteUnlockSet(12), "NihongoHandWriteUnlock_12_Set"},
        {StoreKeys::SetHandWriteUnlock(0), "PracticeHiraganaHandWriteUnlock"},
        {StoreKeys::SetHandWriteUnlock(4), "PracticeKatakanaDakuonHandWriteUnlock"},
        {StoreKeys::PracticeOpen(1), "IsHiraganaDakuonPracticeOpen"},
        {StoreKeys::PracticeOpen(5), "IsKatakanaYouonPracticeOpen"},
        {StoreKeys::PictureCardPracticeOpen(0), "IsHiraganaPictureCardPracticeOpen"},
        {StoreKeys::PictureCardPracticeOpen(4), "IsKatakanaDakuonPictureCardPracticeOpen"},
        {StoreKeys::TestOpen(2), "IsHiraganaYouonTestOpen"},
        {StoreKeys::TestOpen(4), "IsKatakanaDakuonTestOpen"},
        {StoreKeys::TestBestRecord(0, StoreKeys::kPronunciationTest, 1),
         "HiraganaPLevel1BestRecord"},
        {StoreKeys::TestBestRecord(4, StoreKeys::kWordTest, 2), "KatakanaDakuonWLevel2BestRecord"},
        {StoreKeys::TestClear(0, 'P', 1), "HiraganaPLevel1Clear"},
        {StoreKeys::TestClear(2, 'P', 3), "HiraganaYouonPLevel3Clear"},
        {StoreKeys::TimeChallengeBest(5, 'W'), "KatakanaYouonWWRBestRecord"},
        {StoreKeys::TimeChallengeBest(3, 'P'), "KatakanaPWRBestRecord"},
        {StoreKeys::MatchSeikai(1), "HiraganaDakuonnMatchSeikai"},
        {StoreKeys::MatchShutudaiCount(0), "HiraganaMatchShutudaiCount"},
        {StoreKeys::MatchShutudaiCount(5), "KatakanaYouonnMatchShutudaiCount"},
        {StoreKeys::kWorldRecordChallengOpen, "WorldRecordChallengOpen"},
        {StoreKeys::kWorldRecordChallengOpenReady, "WorldRecordChallengOpenReady"},
        {StoreKeys::kMatchEndofServiceDialogHyouji, "MatchEndofServiceDialogHyouji"},
        {StoreKeys::kReviewOnegaiOK, "ReviewOnegaiOK"},
        {StoreKeys::kWritePracticeKoukaonVolume, "WritePracticeKoukaonVolume"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
}

// The loop starts one below and ends one above the sets 0 to 5, so the out-of-range numbers -1 and
// 6 are tried with each builder as well.
TEST(StoreKeys, KeysExistOnlyForTheSetsThatHaveThem) {
    // Handwriting and picture cards: sets 0, 1, 3, 4. Bought categories: 1, 2, 4, 5.
    for (int set = -1; set <= 6; ++set) {
        SCOPED_TRACE(set);
        const bool handwriting = set == 0 || set == 1 || set == 3 || set == 4;
        const bool bought = set == 1 || set == 2 || set == 4 || set == 5;
        const bool valid = set >= 0 && set <= 5;
        // A builder answers with an empty string when a set has no such key. Set 2, for example,
        // has no handwriting key but does have a bought-category key, so the first two checks
        // expect empty and the next two a key.
        EXPECT_EQ(!StoreKeys::SetHandWriteUnlock(set).empty(), handwriting);
        EXPECT_EQ(!StoreKeys::PictureCardPracticeOpen(set).empty(), handwriting);
        EXPECT_EQ(!StoreKeys::PracticeOpen(set).empty(), bought);
        EXPECT_EQ(!StoreKeys::TestOpen(set).empty(), bought);
        EXPECT_EQ(!StoreKeys::TestBestRecord(set, 'P', 1).empty(), valid);
        EXPECT_EQ(!StoreKeys::TimeChallengeBest(set, 'W').empty(), valid);
        EXPECT_EQ(!StoreKeys::MatchSeikai(set).empty(), valid);
    }
}

// Inserting into a set drops repeats, so a size below the number of insertions means that two
// combinations share a key and would overwrite each other's record. Six sets times three P levels
// and two W levels make 30; the challenge has no levels, so six times two makes 12.
TEST(StoreKeys, TestRecordKeysAreThirtyDistinctPerKind) {
    std::set<std::string> best, clear, challenge;
    for (int set = 0; set < 6; ++set) {
        for (int level = 1; level <= 3; ++level)
            best.insert(StoreKeys::TestBestRecord(set, 'P', level));
        for (int level = 1; level <= 2; ++level)
            best.insert(StoreKeys::TestBestRecord(set, 'W', level));
        for (int level = 1; level <= 3; ++level)
            clear.insert(StoreKeys::TestClear(set, 'P', level));
        for (int level = 1; level <= 2; ++level)
            clear.insert(StoreKeys::TestClear(set, 'W', level));
        challenge.insert(StoreKeys::TimeChallengeBest(set, 'P'));
        challenge.insert(StoreKeys::TimeChallengeBest(set, 'W'));
    }
    EXPECT_EQ(best.size(), 30u);
    EXPECT_EQ(clear.size(), 30u);
    EXPECT_EQ(challenge.size(), 12u);
}

// Looks up types by spelling. Similar endings can differ in type: a WRBestRecord key holds a
// Float, while a BestRecord key with a level holds an Int, so the ending BestRecord alone does not
// settle it.
TEST(StoreKeys, EveryRegisteredKeyHasItsOneType) {
    using Type = eng::ProgressStore::Type;
    struct Case {
        const char* key;
        Type type;
    };
    const Case cases[] = {
        {"GameCoin", Type::Int},
        {"PracticeIsHiragana", Type::Int},
        {"ka_kana_PracticeCount", Type::Int},
        {"kya_MachigaiCount", Type::Int},
        {"ka_PointGetTime", Type::String},
        {"VideoPointGetTime", Type::String},
        {"ReviewOnegaiTime", Type::String},
        {"KatakanaYouonWWRBestRecord", Type::Float},
        {"HiraganaPWRBestRecord", Type::Float},
        {"HiraganaYouonPLevel3BestRecord", Type::Int},
        {"KatakanaDakuonWLevel2Clear", Type::Int},
        {"NihongoHandWriteUnlock_29_Set", Type::Int},
        {"HiraganaDakuonnMatchShutudaiCount", Type::Int},
        {"Language", Type::Int},
        {"ka_ReviewInterval", Type::Int},
        {"kya_kana_ReviewDue", Type::Int},
        {"KatakanaDakuonReviewCount", Type::Int},
        {"TestReviewMode", Type::Int},
        // Not keys of the app: a word test has no level 3, rows end at 29, names are exact.
        {"HiraganaWLevel3BestRecord", Type::None},
        {"NihongoHandWriteUnlock_30", Type::None},
        {"gamecoin", Type::None},
        {"xx_PracticeCount", Type::None},
    };
    for (const Case& c : cases) EXPECT_EQ(StoreKeys::RegisteredType(c.key), c.type) << c.key;
}

}  // namespace
