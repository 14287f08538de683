/*
 * Checks the fixed kana tables against values written out by hand and against rules that tie the
 * tables together. A set number (0-2 hiragana, 3-5 katakana) leads to its entries, and rows cut
 * sets 0, 1, 3 and 4 into runs of consecutive indices, so the set sizes, entry order and row
 * bounds have to change together. The label helpers split a text such as "か[ka]" into kana and
 * romaji, and other checks here build on them. The tests only read, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/KanaSets.h"

namespace {

// The third kind of set in each script (2 and 5) holds two-kana syllables and has no stroke
// counts. Its entries must say 0, while an entry of the other sets needs at least 1, so a count
// left out there fails by file name.
TEST(KanaSets, SizesAndStrokeCountsPerSet) {
    struct Case {
        int set, size;
        bool strokes;
    };
    for (Case c : {Case{0, 46, true}, Case{1, 25, true}, Case{2, 36, false}, Case{3, 46, true},
                   Case{4, 25, true}, Case{5, 36, false}}) {
        SCOPED_TRACE(c.set);
        EXPECT_EQ(KanaSetSize(c.set), c.size);
        EXPECT_EQ(KanaSetHasStrokes(c.set), c.strokes);
        for (const KanaEntry& e : KanaSetEntries(c.set)) {
            if (c.strokes)
                EXPECT_GE(e.strokes, 1) << e.fileName;
            else
                EXPECT_EQ(e.strokes, 0) << e.fileName;
        }
    }
    // -1 and 6 lie just outside the valid 0-5. A caller with such a number gets an empty list and
    // false, so it can loop over the result without checking the number first.
    for (int outside : {-1, 6, 100}) {
        EXPECT_TRUE(KanaSetEntries(outside).empty());
        EXPECT_FALSE(KanaSetHasStrokes(outside));
    }
}

// Samples from each set, often at its first or last index, where an inserted or dropped entry
// shows as a shift. File names do not follow the labels' romaji ("si" is labelled shi, "di" ji,
// "doo" do), so neither can be derived from the other.
TEST(KanaSets, SpotChecksAgainstTheContentTables) {
    struct Case {
        int set, index;
        const char *file, *label, *word, *roman;
        int strokes;
    };
    const Case cases[] = {
        {0, 0, "a", "あ[a]", "あめ", "AME", 3},
        {0, 11, "si", "し[shi]", "しんごう", "SHINGOU", 1},
        {0, 31, "mi", "み[mi]", "みかん", "MIKAN", 2},
        {0, 44, "wo", "を[wo]", "じをかく", "JIWOKAKU", 3},
        {0, 45, "nn", "ん[n]", "ぱんだ", "PANDA", 1},
        {1, 11, "di", "ぢ[ji]", "はなぢ", "HANAJI", 4},
        {1, 14, "doo", "ど[do]", "どみの", "DOMINO", 4},
        {1, 24, "po", "ぽ[po]", "ぽっと", "POTTO", 5},
        {2, 0, "kya", "きゃ[kya]", "きゃべつ", "KYABETSU", 0},
        {2, 17, "dyo", "ぢょ[jo]", "ぢょか", "JOKA", 0},
        {2, 35, "ryo", "りょ[ryo]", "りょうり", "RYOURI", 0},
        {3, 11, "si_kana", "シ[shi]", "シカ", "SHIKA", 3},
        {3, 36, "yu_kana", "ユ[yu]", "ユーフォー", "YUUFOO", 2},
        {3, 45, "nn_kana", "ン[n]", "タンバリン", "TANBARIN", 2},
        {4, 0, "ga_kana", "ガ[ga]", "ガム", "GAMU", 4},
        {4, 12, "du_kana", "ヅ[zu]", "ミカヅキ", "MIKAZUKI", 5},
        {4, 19, "bo_kana", "ボ[bo]", "ボーリング", "BOORINGU", 6},
        {5, 5, "gyo_kana", "ギョ[gyo]", "ギョウザ", "GYOUZA", 0},
        {5, 26, "byo_kana", "ビョ[byo]", "ビョウイン", "BYOUIN", 0},
        {5, 35, "ryo_kana", "リョ[ryo]", "リョウリ", "RYOURI", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // at() throws on an index past the end, so a set that has become too short fails the test
        // instead of reading outside the table.
        const KanaEntry& e = KanaSetEntries(c.set).at(static_cast<std::size_t>(c.index));
        EXPECT_EQ(e.fileName, c.file);
        EXPECT_EQ(e.label, c.label);
        EXPECT_EQ(e.reibun, c.word);
        EXPECT_EQ(e.reibunPronunciation, c.roman);
        EXPECT_EQ(e.strokes, c.strokes);
    }
}

// Adding 3 to a hiragana set number gives its katakana set, and the same index means the same
// syllable in both. Inserting or reordering an entry in one script alone breaks this pairing.
TEST(KanaSets, KatakanaMirrorsHiraganaIndexByIndex) {
    for (int hiragana = 0; hiragana < 3; ++hiragana) {
        const auto& h = KanaSetEntries(hiragana);
        const auto& k = KanaSetEntries(hiragana + 3);
        // The sizes must match before the loop, because h's size bounds the index used on both
        // lists.
        ASSERT_EQ(h.size(), k.size());
        for (std::size_t i = 0; i < h.size(); ++i) {
            EXPECT_EQ(k[i].fileName, h[i].fileName + "_kana");
            EXPECT_EQ(HiraganaFileName(k[i].fileName), h[i].fileName);
            // The romanization in the label is the same syllable in both scripts.
            EXPECT_EQ(k[i].label.substr(k[i].label.find('[')),
                      h[i].label.substr(h[i].label.find('[')));
        }
    }
    // Only a whole "_kana" ending is cut off: "ga" has none, "_kana" leaves nothing, and "kana"
    // without the underscore stays as it is.
    EXPECT_EQ(HiraganaFileName("ga"), "ga");
    EXPECT_EQ(HiraganaFileName("_kana"), "");
    EXPECT_EQ(HiraganaFileName("kana"), "kana");
}

TEST(KanaSets, FileNamesAreUniqueAcrossAllSets) {
    std::set<std::string> names;
    int total = 0;
    for (int s = 0; s < kKanaSetCount; ++s)
        for (const KanaEntry& e : KanaSetEntries(s)) {
            names.insert(e.fileName);
            ++total;
        }
    // Twice 46 + 25 + 36 is 214. The set drops repeated names while the counter does not, so a
    // duplicate leaves the total right and makes only the second check fail.
    EXPECT_EQ(total, 214);
    EXPECT_EQ(names.size(), 214u);
}

TEST(KanaSets, ExampleWordContainsItsKana) {
    for (int s = 0; s < kKanaSetCount; ++s)
        for (const KanaEntry& e : KanaSetEntries(s)) {
            // The flag makes the helper take both kana of a combined syllable. For きゃ in きゃべつ,
            // searching for き alone would pass even with a word that lacks the small ゃ.
            const std::string kana = KanaOfLabel(e.label, IsYouonSet(s));
            // The screens mark the kana inside the word; a word without it would show no mark.
            EXPECT_NE(e.reibun.find(kana), std::string::npos) << e.fileName << " " << kana;
        }
}

// Both values count from 1: the first picks the script, the second the set within it. The expected
// results fit (first - 1) * 3 + (second - 1), so 2 and 3 give 3 + 2 = 5.
TEST(KanaSets, SetNumberFromHandOffValues) {
    EXPECT_EQ(KanaSetNumber(1, 1), 0);
    EXPECT_EQ(KanaSetNumber(1, 3), 2);
    EXPECT_EQ(KanaSetNumber(2, 1), 3);
    EXPECT_EQ(KanaSetNumber(2, 2), 4);
    EXPECT_EQ(KanaSetNumber(2, 3), 5);
    // Absent keys (0) give a number outside 0-5, i.e. no set.
    EXPECT_TRUE(KanaSetEntries(KanaSetNumber(0, 0)).empty());
    EXPECT_TRUE(KanaSetEntries(KanaSetNumber(1, 0)).empty());
}

TEST(KanaSets, RowTable) {
    const auto& rows = KanaRows();
    ASSERT_EQ(rows.size(), 30u);
    // A row's number is also its position in the table, so a row added in the middle renumbers
    // those after it.
    for (std::size_t n = 0; n < rows.size(); ++n) EXPECT_EQ(rows[n].rowNumber, static_cast<int>(n));

    struct Case {
        int row, set, first, count;
        const char* label;
    };
    // Row numbers run on across the sets while first indices restart with each set: row 14 ends
    // set 1 at index 24, and row 15 starts set 3 at index 0. The や and わ rows have 3 kana instead
    // of 5, which shifts the start of the row after や to 38.
    for (Case c : {Case{0, 0, 0, 5, "あ"}, Case{7, 0, 35, 3, "や"}, Case{8, 0, 38, 5, "ら"},
                   Case{9, 0, 43, 3, "わ"}, Case{12, 1, 10, 5, "だ"}, Case{14, 1, 20, 5, "ぱ"},
                   Case{15, 3, 0, 5, "ア"}, Case{22, 3, 35, 3, "ヤ"}, Case{23, 3, 38, 5, "ラ"},
                   Case{24, 3, 43, 3, "ワ"}, Case{29, 4, 20, 5, "パ"}}) {
        SCOPED_TRACE(c.row);
        const KanaRow* row = KanaRowByNumber(c.row);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->setNumber, c.set);
        EXPECT_EQ(row->firstIndex, c.first);
        EXPECT_EQ(row->count, c.count);
        EXPECT_EQ(row->label, c.label);
    }
    // Valid numbers are 0-29; one step outside on either side gives null, which callers have to
    // check before using the row.
    EXPECT_EQ(KanaRowByNumber(-1), nullptr);
    EXPECT_EQ(KanaRowByNumber(30), nullptr);
}

// The rows must join without gap or overlap. The running sum gives where the next row has to
// start: in set 0 the last three rows go 35 + 3 = 38, 38 + 5 = 43, 43 + 3 = 46, the set's size.
TEST(KanaSets, RowsOfASetCoverItExactlyOnce) {
    for (int s : {0, 1, 3, 4}) {
        SCOPED_TRACE(s);
        int next = 0, rowInSet = 0;
        for (const KanaRow& row : KanaRowsOfSet(s)) {
            EXPECT_EQ(row.firstIndex, next);
            EXPECT_EQ(KanaRowFirstIndex(s, rowInSet++), next);
            next += row.count;
        }
        // After the loop rowInSet equals the number of rows in the set, one past the last valid
        // position, so the lookup must answer -1.
        EXPECT_EQ(KanaRowFirstIndex(s, rowInSet), -1);
        EXPECT_EQ(next, KanaSetSize(s));
        for (int i = 0; i < KanaSetSize(s); ++i) {
            // Goes from an index to its row number and back to the row. Index 36 of set 3, for
            // example, lies in row 22, which starts at 35 and is labelled ヤ.
            const KanaRow* row = KanaRowByNumber(KanaRowNumberOf(s, i));
            ASSERT_NE(row, nullptr) << i;
            // The row label is the first kana of the row.
            EXPECT_EQ(
                row->label,
                KanaOfLabel(KanaSetEntries(s)[static_cast<std::size_t>(row->firstIndex)].label,
                            false));
        }
    }
    // The two-kana set has no rows, so its lookups give an empty list or -1. Index 46 is one past
    // the end of set 0 and is refused as well.
    EXPECT_TRUE(KanaRowsOfSet(2).empty());
    EXPECT_EQ(KanaRowNumberOf(2, 0), -1);
    EXPECT_EQ(KanaRowNumberOf(0, 46), -1);
    EXPECT_EQ(KanaRowFirstIndex(2, 0), -1);
    EXPECT_EQ(KanaRowFirstIndex(0, -1), -1);
}

TEST(KanaSets, KanaAndRomajiOfALabel) {
    EXPECT_EQ(KanaOfLabel("か[ka]", false), "か");
    EXPECT_EQ(KanaOfLabel("きゃ[kya]", true), "きゃ");
    EXPECT_EQ(KanaOfLabel("が[ga]", false), "が");
    // A label shorter than the flag asks for gives what is there: nothing for an empty text, one
    // kana for "き".
    EXPECT_EQ(KanaOfLabel("", true), "");
    EXPECT_EQ(KanaOfLabel("き", true), "き");
    // Romaji comes only from a "[" followed later by a "]". With a bracket missing, the two
    // reversed, or nothing between them, the result is empty.
    const std::pair<const char*, const char*> romaji[] = {
        {"か[ka]", "ka"}, {"きゃ[kya]", "kya"}, {"ん[n]", "n"}, {"", ""},
        {"き", ""},       {"き]ki[", ""},       {"き[ki", ""},  {"き[]", ""},
    };
    for (auto& [label, expected] : romaji) EXPECT_EQ(RomajiOfLabel(label), expected) << label;
}

}  // namespace
