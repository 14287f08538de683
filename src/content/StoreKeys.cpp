/*
 * Spells the progress store's key names from a set number, a kana's file name, a row, or a test
 * letter and level. Builders that take a set number return "" where the set has no such key, and
 * callers must check for that before using the result. The names identify saved values, so a
 * changed spelling leaves whatever was stored under the old one unread.
 */
#include "content/StoreKeys.h"

namespace StoreKeys {
namespace {

bool IsSet(int setNumber) {
    return setNumber >= 0 && setNumber <= 5;
}
// The youon sets, 2 and 5, are left out.
bool IsHandwritingSet(int setNumber) {
    return setNumber == 0 || setNumber == 1 || setNumber == 3 || setNumber == 4;
}
// Dakuon and youon categories, the ones that are bought.
bool IsBoughtCategory(int setNumber) {
    return setNumber == 1 || setNumber == 2 || setNumber == 4 || setNumber == 5;
}

// With an unknown set the stem would shrink to the bare letter, so each caller checks IsSet first.
std::string TestKeyStem(int setNumber, char testLetter) {
    return SetWord(setNumber) + testLetter;
}

}  // namespace

std::string SetWord(int setNumber) {
    // Ordered by set number, which is the index.
    static const char* const kWords[6] = {"Hiragana", "HiraganaDakuon", "HiraganaYouon",
                                          "Katakana", "KatakanaDakuon", "KatakanaYouon"};
    return IsSet(setNumber) ? kWords[setNumber] : "";
}

// The per-kana builders do not check the name. Katakana file names differ from the hiragana ones,
// so "ka" and "ka_kana" keep separate counts.
std::string PracticeCount(const std::string& fileName) {
    return fileName + "_PracticeCount";
}

std::string MemoryCount(const std::string& fileName) {
    return fileName + "_MemoryCount";
}
std::string ShutudaiCount(const std::string& fileName) {
    return fileName + "_ShutudaiCount";
}
std::string MachigaiCount(const std::string& fileName) {
    return fileName + "_MachigaiCount";
}
std::string PointGetTime(const std::string& fileName) {
    return fileName + "_PointGetTime";
}

std::string ReviewInterval(const std::string& fileName) {
    return fileName + "_ReviewInterval";
}
std::string ReviewDue(const std::string& fileName) {
    return fileName + "_ReviewDue";
}
std::string ReviewCount(int setNumber) {
    return IsSet(setNumber) ? SetWord(setNumber) + "ReviewCount" : "";
}

// The row is not checked here, while the registry covers 0-29 only. Row 7 gives
// "NihongoHandWriteUnlock_7", and its set variant adds "_Set".
std::string HandWriteUnlock(int row) {
    return "NihongoHandWriteUnlock_" + std::to_string(row);
}
std::string HandWriteUnlockSet(int row) {
    return HandWriteUnlock(row) + "_Set";
}

std::string SetHandWriteUnlock(int setNumber) {
    return IsHandwritingSet(setNumber) ? "Practice" + SetWord(setNumber) + "HandWriteUnlock" : "";
}

// Sets 0 and 3 are not bought and get ""; set 4 gives "IsKatakanaDakuonPracticeOpen".
std::string PracticeOpen(int setNumber) {
    return IsBoughtCategory(setNumber) ? "Is" + SetWord(setNumber) + "PracticeOpen" : "";
}

std::string PictureCardPracticeOpen(int setNumber) {
    return IsHandwritingSet(setNumber) ? "Is" + SetWord(setNumber) + "PictureCardPracticeOpen" : "";
}

std::string TestOpen(int setNumber) {
    return IsBoughtCategory(setNumber) ? "Is" + SetWord(setNumber) + "TestOpen" : "";
}

// The level is used as given. Set 1, a letter 'X' and level 2 would give
// "HiraganaDakuonXLevel2BestRecord".
std::string TestBestRecord(int setNumber, char testLetter, int level) {
    if (!IsSet(setNumber)) return "";
    return TestKeyStem(setNumber, testLetter) + "Level" + std::to_string(level) + "BestRecord";
}

std::string TestClear(int setNumber, char testLetter, int level) {
    if (!IsSet(setNumber)) return "";
    return TestKeyStem(setNumber, testLetter) + "Level" + std::to_string(level) + "Clear";
}

// One best per set and letter, with no level; it is registered as a float, unlike the int record
// above.
std::string TimeChallengeBest(int setNumber, char testLetter) {
    if (!IsSet(setNumber)) return "";
    return TestKeyStem(setNumber, testLetter) + "WRBestRecord";
}

// The match keys have their own spelling, with a doubled n in four sets. SetWord cannot stand in
// for it: set 1 must give "HiraganaDakuonnMatchSeikai" or the stored count is not found.
std::string MatchPrefix(int setNumber) {
    static const char* const kPrefixes[6] = {"Hiragana", "HiraganaDakuonn", "HiraganaYouonn",
                                             "Katakana", "KatakanaDakuonn", "KatakanaYouonn"};
    return IsSet(setNumber) ? kPrefixes[setNumber] : "";
}

std::string MatchSeikai(int setNumber) {
    return IsSet(setNumber) ? MatchPrefix(setNumber) + "MatchSeikai" : "";
}

std::string MatchShutudaiCount(int setNumber) {
    return IsSet(setNumber) ? MatchPrefix(setNumber) + "MatchShutudaiCount" : "";
}

}  // namespace StoreKeys
