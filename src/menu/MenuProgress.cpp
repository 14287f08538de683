/*
 * Answers what is cleared and what is bought from integer keys of the progress store, without
 * keeping any state of its own, so calls may come in any order. The helpers at the top turn a set,
 * test letter and level into a stored number. The record functions build on them, and the purchase
 * functions fall back on the record functions when a key does not read 1. A change to what counts
 * as a record therefore also changes what reads as bought.
 */
#include "menu/MenuProgress.h"

#include "content/KanaSets.h"
#include "content/StoreKeys.h"
#include "platform/engine/DateTime.h"
#include "platform/store/ProgressStore.h"

namespace MenuProgress {
namespace {

int ReadInt(const std::string& key) {
    // An empty key stands for a combination that has no entry, and it reads as 0 without asking
    // the store.
    return key.empty() ? 0 : eng::ProgressStore::Instance().GetInt(key, 0);
}

int StoredRecord(int setNumber, char testLetter, int level) {
    return ReadInt(StoreKeys::TestBestRecord(setNumber, testLetter, level));
}

int LevelCount(char testLetter) {
    // An unknown letter has 0 levels, so ValidLevel rejects it whatever the level.
    return testLetter == StoreKeys::kPronunciationTest ? 3
           : testLetter == StoreKeys::kWordTest        ? 2
                                                       : 0;
}

bool ValidLevel(int setNumber, char testLetter, int level) {
    return setNumber >= 0 && setNumber < kKanaSetCount && level >= 1 &&
           level <= LevelCount(testLetter);
}

bool IsDakuonSet(int setNumber) {
    return setNumber == 1 || setNumber == 4;
}

}  // namespace

int ClearedRows(int first, int last) {
    int count = 0;
    for (int row = first; row <= last; ++row)
        if (ReadInt(StoreKeys::HandWriteUnlock(row)) == 1) ++count;
    return count;
}

int ClearedRowsOfSet(int setNumber) {
    int count = 0;
    for (const KanaRow& row : KanaRowsOfSet(setNumber))
        if (ReadInt(StoreKeys::HandWriteUnlock(row.rowNumber)) == 1) ++count;
    return count;
}

int ClearedRowsAll() {
    return ClearedRows(0, kKanaRowCount - 1);
}

int BestRecord(int setNumber, char testLetter, int level) {
    if (!ValidLevel(setNumber, testLetter, level)) return 0;
    // With 40 stored at 'P' level 3, level 1 returns 100 whatever its own key holds, while level 3
    // returns 40.
    for (int higher = level + 1; higher <= LevelCount(testLetter); ++higher)
        if (StoredRecord(setNumber, testLetter, higher) > 0) return 100;
    return StoredRecord(setNumber, testLetter, level);
}

bool LevelCleared(int setNumber, char testLetter, int level) {
    return BestRecord(setNumber, testLetter, level) == 100;
}

bool AnyRecord(int setNumber, char testLetter) {
    for (char letter : {StoreKeys::kPronunciationTest, StoreKeys::kWordTest}) {
        if (testLetter != 0 && letter != testLetter) continue;
        for (int level = 1; level <= LevelCount(letter); ++level)
            if (StoredRecord(setNumber, letter, level) > 0) return true;
    }
    return false;
}

bool TestCategoryBought(int setNumber) {
    const std::string key = StoreKeys::TestOpen(setNumber);
    // This must precede the record check, or a record could make a set without such a key read as
    // bought.
    if (key.empty()) return false;
    return ReadInt(key) == 1 || AnyRecord(setNumber);
}

bool PictureCardsBought(int setNumber) {
    const std::string key = StoreKeys::PictureCardPracticeOpen(setNumber);
    if (key.empty()) return false;
    return ReadInt(key) == 1 || AnyRecord(setNumber, StoreKeys::kWordTest);
}

bool PracticeBought(int setNumber) {
    const std::string key = StoreKeys::PracticeOpen(setNumber);
    if (key.empty()) return false;
    if (ReadInt(key) == 1 || TestCategoryBought(setNumber)) return true;
    // Only sets 1 and 4 also count picture cards and cleared rows.
    return IsDakuonSet(setNumber) &&
           (PictureCardsBought(setNumber) || ClearedRowsOfSet(setNumber) > 0);
}

bool TestTabBought() {
    if (ReadInt(StoreKeys::kTestTabBuy) == 1) return true;
    for (int set = 0; set < kKanaSetCount; ++set)
        if (AnyRecord(set)) return true;
    return false;
}

}  // namespace MenuProgress
