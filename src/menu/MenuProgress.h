#pragma once
// What the progress store says is cleared and bought, read the way the menu shows it. The
// store may contradict itself (written by an older build, restored in parts, edited): a row
// cleared in a category that was never bought, a record on a level above one never cleared, a
// test record without the purchase its test needs. Every gate is read as open when the store
// holds progress that could only have been made behind it, so a contradiction never takes away
// what the learner has done; nothing is written back.
#include <string>

namespace MenuProgress {

// Rows FIRST..LAST (inclusive) whose "NihongoHandWriteUnlock_" key reads 1.
int ClearedRows(int first, int last);
int ClearedRowsOfSet(int setNumber);  // the rows of a handwriting set; 0 for the youon sets
int ClearedRowsAll();

// The stored best record of a level (0-100), or 100 when a higher level of the same test and
// set holds a record: that level was open, so this one was cleared. 0 for combinations outside
// the tests (set 0-5, 'P' levels 1-3, 'W' levels 1-2).
int BestRecord(int setNumber, char testLetter, int level);
bool LevelCleared(int setNumber, char testLetter, int level);
// Whether any level of the set (of one test, or either when TESTLETTER is 0) holds a record.
bool AnyRecord(int setNumber, char testLetter = 0);

// Purchases, each read as bought from its key or from progress made behind it.
// Dakuon and youon practice (sets 1, 2, 4, 5): its key, its test or picture cards bought, or a
// cleared row of the set.
bool PracticeBought(int setNumber);
// Dakuon and youon tests (sets 1, 2, 4, 5): its key or a record of the set.
bool TestCategoryBought(int setNumber);
// Picture cards of sets 0, 1, 3, 4: its key or a word-test record of the set.
bool PictureCardsBought(int setNumber);
// The Test tab: its key or any test record.
bool TestTabBought();

// Online matches ended on 31 March 2020: from then on the Match tab only says so.
bool MatchEnded();

}  // namespace MenuProgress
