#pragma once
// Every progress-store key of the app, built in one place so that no screen spells or
// concatenates a key by hand. Keys are used letter for letter, misspellings included
// ("WorldRecordChallengOpen", "MatchEndofServiceDialogHyouji", the "nn" of the match prefixes).
#include <string>

namespace StoreKeys {

// Screen hand-off: written by the main menu, read by the screen it starts.
inline constexpr const char* kPracticeIsHiragana = "PracticeIsHiragana";  // 1 hiragana, 2 katakana
inline constexpr const char* kPracticeCategoryNumber = "PracticeCategoryNumber";  // 1-3
inline constexpr const char* kNihongoPracticeStartNumber = "NihongoPracticeStartNumber";
inline constexpr const char* kTestOptionValue = "TestOptionValue";  // 1 pronunciation, 2 word
inline constexpr const char* kTestLevelValue = "TestLevelValue";
inline constexpr const char* kMainMenuOptionNumber = "MainMenuOptionNumber";  // 2 test, 3 challenge
// 1: the test is the review of the kana the learner gets wrong most; 0 any other test.
inline constexpr const char* kTestReviewMode = "TestReviewMode";

// Coins and reward timers.
inline constexpr const char* kGameCoin = "GameCoin";
inline constexpr const char* kVideoPointGetTime = "VideoPointGetTime";

// Handwriting progress.
inline constexpr const char* kPracticeHandWriteAllUnlock = "PracticeHandWriteAllUnlock";

// Purchases.
inline constexpr const char* kTestTabBuy = "TestTabBuy";
inline constexpr const char* kMatchTabBuy = "MatchTabBuy";
inline constexpr const char* kWorldRecordChallengOpen = "WorldRecordChallengOpen";

// Test records.
inline constexpr const char* kWorldRecordChallengOpenReady = "WorldRecordChallengOpenReady";
inline constexpr const char* kTestAllClear = "TestAllClear";

// Review request.
inline constexpr const char* kReviewOnegai = "ReviewOnegai";
inline constexpr const char* kReviewOnegaiOK = "ReviewOnegaiOK";
inline constexpr const char* kReviewOnegaiTime = "ReviewOnegaiTime";

// Settings and title screen, with the defaults every reader uses.
inline constexpr const char* kLanguage = "Language";
inline constexpr int kLanguageUnset = -1;  // derive from the device language
inline constexpr const char* kWritePracticeHatuonVolume = "WritePracticeHatuonVolume";
inline constexpr int kDefaultHatuonVolume = 10;  // tenths
inline constexpr const char* kWritePracticeKoukaonVolume = "WritePracticeKoukaonVolume";
inline constexpr int kDefaultKoukaonVolume = 5;  // tenths
inline constexpr const char* kFirstLoad = "FirstLoad";
inline constexpr const char* kMatchEndofServiceDialogHyouji = "MatchEndofServiceDialogHyouji";

// Match statistics (read only; the match mode has ended).
inline constexpr const char* kMatchWinCount = "MatchWinCount";
inline constexpr const char* kMatchLoseCount = "MatchLoseCount";

// Every key above, the ones of a fixed name (the per-kana, per-set and per-row keys are made by
// the functions below).
inline constexpr const char* kFixedKeys[] = {kPracticeIsHiragana,
                                             kPracticeCategoryNumber,
                                             kNihongoPracticeStartNumber,
                                             kTestOptionValue,
                                             kTestLevelValue,
                                             kMainMenuOptionNumber,
                                             kTestReviewMode,
                                             kGameCoin,
                                             kVideoPointGetTime,
                                             kPracticeHandWriteAllUnlock,
                                             kTestTabBuy,
                                             kMatchTabBuy,
                                             kWorldRecordChallengOpen,
                                             kWorldRecordChallengOpenReady,
                                             kTestAllClear,
                                             kReviewOnegai,
                                             kReviewOnegaiOK,
                                             kReviewOnegaiTime,
                                             kLanguage,
                                             kWritePracticeHatuonVolume,
                                             kWritePracticeKoukaonVolume,
                                             kFirstLoad,
                                             kMatchEndofServiceDialogHyouji,
                                             kMatchWinCount,
                                             kMatchLoseCount};

// Test letters.
inline constexpr char kPronunciationTest = 'P';
inline constexpr char kWordTest = 'W';

// "Hiragana", "HiraganaDakuon", "HiraganaYouon", "Katakana", "KatakanaDakuon",
// "KatakanaYouon" for kana sets 0-5; "" for any other number.
std::string SetWord(int setNumber);

// Per-kana practice record of FILENAME ("ka" -> "ka_PracticeCount" ...).
std::string PracticeCount(const std::string& fileName);
std::string ShutudaiCount(const std::string& fileName);
std::string MachigaiCount(const std::string& fileName);
std::string PointGetTime(const std::string& fileName);
// Completions written from memory ("ka" -> "ka_MemoryCount").
std::string MemoryCount(const std::string& fileName);
// The review test's spacing of FILENAME (ints): "_ReviewInterval", the reviews a right answer
// skips, and "_ReviewDue", the count of finished reviews of its set from which it is asked again.
std::string ReviewInterval(const std::string& fileName);
std::string ReviewDue(const std::string& fileName);
// set word + "ReviewCount" (int): reviews of the set started so far; "" outside 0-5.
std::string ReviewCount(int setNumber);

// "NihongoHandWriteUnlock_" + row, and the same + "_Set" (the row's achievement step reported).
std::string HandWriteUnlock(int row);
std::string HandWriteUnlockSet(int row);
// "Practice" + set word + "HandWriteUnlock" for the handwriting sets 0, 1, 3, 4; "" otherwise.
std::string SetHandWriteUnlock(int setNumber);

// "Is" + set word + "PracticeOpen" for the sets bought with coins (1, 2, 4, 5); "" otherwise.
std::string PracticeOpen(int setNumber);
// "Is" + set word + "PictureCardPracticeOpen" for sets 0, 1, 3, 4; "" otherwise.
std::string PictureCardPracticeOpen(int setNumber);
// "Is" + set word + "TestOpen" for sets 1, 2, 4, 5; "" otherwise.
std::string TestOpen(int setNumber);

// The test keys are "" for a set number outside 0-5.
// set word + letter + "Level" + level + "BestRecord" (int, best points 0-100).
std::string TestBestRecord(int setNumber, char testLetter, int level);
// set word + letter + "Level" + level + "Clear" (int).
std::string TestClear(int setNumber, char testLetter, int level);
// set word + letter + "WRBestRecord" (float, best time-challenge total in milliseconds).
std::string TimeChallengeBest(int setNumber, char testLetter);

// The match prefixes keep their double "nn": "HiraganaDakuonn" ... ; "" outside 0-5.
std::string MatchPrefix(int setNumber);
std::string MatchSeikai(int setNumber);
std::string MatchShutudaiCount(int setNumber);

}  // namespace StoreKeys
