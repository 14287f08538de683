// Every reading a learner sees follows one romanisation, modified Hepburn with long vowels
// written as the kana spell them: the example words' readings (in capitals) and the readings in
// the kana labels. A small romaniser (support/Hepburn.h) spells kana that way; each reading must
// equal its spelling letter for letter, so a reading in another style (TU, HU, ZI, a dropped long
// vowel) or of another word fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string>

#include "../support/Hepburn.h"
#include "content/KanaSets.h"

namespace {

using test_support::Hepburn;

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

TEST(ExampleReadings, TheRomaniserSpellsTheHardCases) {
    struct Case {
        const char *kana, *hepburn;
    };
    const Case cases[] = {
        {"し", "shi"},
        {"ち", "chi"},
        {"つ", "tsu"},
        {"ふ", "fu"},
        {"じ", "ji"},
        {"ぢ", "ji"},
        {"づ", "zu"},
        {"ん", "n"},
        {"を", "wo"},
        {"ぢゃ", "ja"},
        {"しゅ", "shu"},
        {"ちょ", "cho"},
        {"しんごう", "shingou"},
        {"きゅうり", "kyuuri"},
        {"ぎゅうにゅう", "gyuunyuu"},
        {"じょおう", "joou"},
        {"せんべい", "senbei"},
        {"こんにゃく", "konnyaku"},
        {"じてんしゃ", "jitensha"},
        {"みかづき", "mikazuki"},
        {"じをかく", "jiwokaku"},
        {"ろっぴゃく", "roppyaku"},
        {"まっちゃ", "matcha"},
        {"ケーキ", "keeki"},
        {"ユーフォー", "yuufoo"},
        {"テヲフル", "tewofuru"},
        {"きんえん", "kin'en"},
        {"こんや", "kon'ya"},
    };
    for (const Case& c : cases) EXPECT_EQ(Hepburn(c.kana), c.hepburn) << c.kana;
    // Not kana, or kana that spell nothing: a stray voicing mark, っ with nothing to double.
    for (const char* bad : {"ギョウザﾞ", "かっ", "ーか", "か さ", "KA"})
        EXPECT_EQ(Hepburn(bad), std::nullopt) << bad;
}

TEST(ExampleReadings, EveryReadingIsItsWordInHepburn) {
    for (int set = 0; set < kKanaSetCount; ++set)
        for (const KanaEntry& e : KanaSetEntries(set)) {
            const std::optional<std::string> spelled = Hepburn(e.reibun);
            ASSERT_TRUE(spelled) << e.fileName << ": " << e.reibun << " is not plain kana";
            EXPECT_EQ(e.reibunPronunciation, Upper(*spelled)) << e.fileName << ": " << e.reibun;
        }
}

TEST(ExampleReadings, EveryLabelReadsItsKanaInHepburn) {
    for (int set = 0; set < kKanaSetCount; ++set)
        for (const KanaEntry& e : KanaSetEntries(set)) {
            const std::string kana = KanaOfLabel(e.label, IsYouonSet(set));
            EXPECT_EQ(RomajiOfLabel(e.label), Hepburn(kana)) << e.fileName << ": " << e.label;
        }
}

}  // namespace
