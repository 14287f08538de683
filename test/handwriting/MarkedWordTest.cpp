// The example word with the shown kana marked, and the character counts that pick its size.
#include <gtest/gtest.h>

#include "content/KanaSets.h"
#include "handwriting/CLineList.h"

namespace {

struct MarkCase {
    const char* word;
    const char* kana;
    const char* marked;
};

// Adjacent matches get a tag each, as ここ shows, and しゃ is matched as a whole. A kana that is
// absent or empty leaves the word unchanged.
TEST(MarkedWord, EveryOccurrenceIsWrappedInTheHighlight) {
    const MarkCase cases[] = {
        {"かさ", "か", "<color=#d1141bFF>か</color>さ"},
        {"ここ", "こ", "<color=#d1141bFF>こ</color><color=#d1141bFF>こ</color>"},
        {"きしゃ", "しゃ", "き<color=#d1141bFF>しゃ</color>"},
        {"ねこ", "あ", "ねこ"},
        {"ねこ", "", "ねこ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MarkKanaInWord(c.word, c.kana), c.marked) << c.word << " / " << c.kana;
}

// A hiragana takes three bytes in UTF-8, so さくらんぼ is 15 bytes but 5 characters. A small ゃ counts
// by itself, and asking for more characters than there are returns the whole text.
TEST(MarkedWord, CharactersAreCodePointsNotBytes) {
    EXPECT_EQ(FirstCharacters("きゃ[kya]", 1), "き");
    EXPECT_EQ(FirstCharacters("きゃ[kya]", 2), "きゃ");
    EXPECT_EQ(FirstCharacters("a", 3), "a");
    EXPECT_EQ(CharacterCount("さくらんぼ"), 5);    // 36 points
    EXPECT_EQ(CharacterCount("ぎゅうにゅう"), 6);  // 26 points
    EXPECT_EQ(CharacterCount(""), 0);
}

}  // namespace
