#pragma once
// The fixed learning content of the six kana sets and the division of the four handwriting sets
// into rows. Set numbers: 0 hiragana, 1 hiragana dakuon, 2 hiragana youon, 3 katakana,
// 4 katakana dakuon, 5 katakana youon. A kana index is the 0-based position in its set; the
// katakana sets mirror the hiragana sets index by index.
#include <string>
#include <vector>

inline constexpr int kKanaSetCount = 6;
inline constexpr int kKanaRowCount = 30;

struct KanaEntry {
    std::string fileName;             // key of every per-kana asset and of the practice record
    std::string label;                // the kana and its romanization, "か[ka]"
    std::string reibun;               // example word, in the set's script
    std::string reibunPronunciation;  // the example word romanized, in capitals
    int strokes;                      // 0 = none (youon sets)
};

// The entries of a set in kana-index order; empty for a number outside 0-5.
const std::vector<KanaEntry>& KanaSetEntries(int setNumber);
int KanaSetSize(int setNumber);
// Sets 0, 1, 3 and 4 (the handwriting sets) carry stroke counts.
bool KanaSetHasStrokes(int setNumber);
bool IsYouonSet(int setNumber);
bool IsKatakanaSet(int setNumber);

struct KanaRow {
    int rowNumber;   // 0-29, unique across the handwriting sets
    int setNumber;   // 0, 1, 3 or 4
    int firstIndex;  // kana index of the row's first kana in its set
    int count;       // 5, or 3 for the ya and wa rows
    std::string label;
};

// The 30 rows in row-number order.
const std::vector<KanaRow>& KanaRows();
// The row with that number; nullptr outside 0-29.
const KanaRow* KanaRowByNumber(int rowNumber);
// The rows of one set in row order (empty for the youon sets and unknown numbers).
std::vector<KanaRow> KanaRowsOfSet(int setNumber);
// The kana index that row ROWINSET (0 first) of set SETNUMBER starts at, or -1 when the set has
// no such row.
int KanaRowFirstIndex(int setNumber, int rowInSet);
// The row holding kana INDEX of set SETNUMBER, or -1 when there is none.
int KanaRowNumberOf(int setNumber, int kanaIndex);

// (practiceIsHiragana - 1) * 3 + (practiceCategoryNumber - 1); the result may lie outside 0-5
// for values outside 1-2 and 1-3, which callers treat as "no set".
int KanaSetNumber(int practiceIsHiragana, int practiceCategoryNumber);

// The hiragana file name a katakana one mirrors ("ka_kana" -> "ka"); other names unchanged.
std::string HiraganaFileName(const std::string& fileName);

// The romanization in the label's brackets ("か[ka]" -> "ka"); "" when there is none.
std::string RomajiOfLabel(const std::string& label);

// The part of the label that is the kana: the first character, or the first two in the youon
// sets ("きゃ[kya]" -> "きゃ").
std::string KanaOfLabel(const std::string& label, bool youon);

// The example word as the screens show it: every occurrence of the kana wrapped in the
// highlight colour (red), written in the tag as COLOUR.
std::string MarkKanaInWord(const std::string& word, const std::string& kana,
                           const std::string& colour = "#d1141bFF");
