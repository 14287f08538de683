// Every example word's romanized reading spells that word. The readings mix spelling styles on
// purpose (SHI or SI, TSU or TU, FU or HU, ぢ as JI, ZI or DI, long vowels written or left out,
// ん as N or NN), so each kana accepts all of them; what fails is a reading of another word: a
// wrong consonant, a syllable too many or too few, a small っ written as T, a stray mark or space.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "content/KanaSets.h"

namespace {

std::u32string Decode(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k)
            c = (c << 6) |
                (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// Katakana read as the hiragana of the same sound; the long-vowel mark stays.
char32_t ToHiragana(char32_t c) {
    return c >= U'ァ' && c <= U'ヶ' ? c - 0x60 : c;
}

using Spellings = std::vector<std::string>;

const std::map<std::u32string, Spellings>& Syllables() {
    static const std::map<std::u32string, Spellings> table = [] {
        std::map<std::u32string, Spellings> t = {
            {U"あ", {"A"}},           {U"い", {"I"}},
            {U"う", {"U"}},           {U"え", {"E"}},
            {U"お", {"O"}},           {U"か", {"KA"}},
            {U"き", {"KI"}},          {U"く", {"KU"}},
            {U"け", {"KE"}},          {U"こ", {"KO"}},
            {U"さ", {"SA"}},          {U"し", {"SHI", "SI"}},
            {U"す", {"SU"}},          {U"せ", {"SE"}},
            {U"そ", {"SO"}},          {U"た", {"TA"}},
            {U"ち", {"CHI", "TI"}},   {U"つ", {"TSU", "TU"}},
            {U"て", {"TE"}},          {U"と", {"TO"}},
            {U"な", {"NA"}},          {U"に", {"NI"}},
            {U"ぬ", {"NU"}},          {U"ね", {"NE"}},
            {U"の", {"NO"}},          {U"は", {"HA"}},
            {U"ひ", {"HI"}},          {U"ふ", {"FU", "HU"}},
            {U"へ", {"HE"}},          {U"ほ", {"HO"}},
            {U"ま", {"MA"}},          {U"み", {"MI"}},
            {U"む", {"MU"}},          {U"め", {"ME"}},
            {U"も", {"MO"}},          {U"や", {"YA"}},
            {U"ゆ", {"YU"}},          {U"よ", {"YO"}},
            {U"ら", {"RA"}},          {U"り", {"RI"}},
            {U"る", {"RU"}},          {U"れ", {"RE"}},
            {U"ろ", {"RO"}},          {U"わ", {"WA"}},
            {U"を", {"WO", "O"}},     {U"ん", {"NN", "N"}},
            {U"が", {"GA"}},          {U"ぎ", {"GI"}},
            {U"ぐ", {"GU"}},          {U"げ", {"GE"}},
            {U"ご", {"GO"}},          {U"ざ", {"ZA"}},
            {U"じ", {"JI", "ZI"}},    {U"ず", {"ZU"}},
            {U"ぜ", {"ZE"}},          {U"ぞ", {"ZO"}},
            {U"だ", {"DA"}},          {U"ぢ", {"JI", "ZI", "DI"}},
            {U"づ", {"ZU", "DU"}},    {U"で", {"DE"}},
            {U"ど", {"DO"}},          {U"ば", {"BA"}},
            {U"び", {"BI"}},          {U"ぶ", {"BU"}},
            {U"べ", {"BE"}},          {U"ぼ", {"BO"}},
            {U"ぱ", {"PA"}},          {U"ぴ", {"PI"}},
            {U"ぷ", {"PU"}},          {U"ぺ", {"PE"}},
            {U"ぽ", {"PO"}},          {U"ふぁ", {"FA", "HUA"}},
            {U"ふぃ", {"FI", "HUI"}}, {U"ふぇ", {"FE", "HUE"}},
            {U"ふぉ", {"FO", "HUO"}},
        };
        // The contracted sounds: the i-kana's consonant with ya, yu, yo.
        const std::map<char32_t, Spellings> stems = {
            {U'き', {"KY"}},       {U'ぎ', {"GY"}},
            {U'し', {"SH", "SY"}}, {U'じ', {"J", "ZY", "JY"}},
            {U'ち', {"CH", "TY"}}, {U'ぢ', {"J", "DY", "ZY"}},
            {U'に', {"NY"}},       {U'ひ', {"HY"}},
            {U'び', {"BY"}},       {U'ぴ', {"PY"}},
            {U'み', {"MY"}},       {U'り', {"RY"}}};
        const std::pair<char32_t, char> smalls[] = {{U'ゃ', 'A'}, {U'ゅ', 'U'}, {U'ょ', 'O'}};
        for (const auto& [kana, consonants] : stems)
            for (const auto& [small, vowel] : smalls)
                for (const std::string& consonant : consonants)
                    t[std::u32string{kana, small}].push_back(consonant + vowel);
        return t;
    }();
    return table;
}

bool IsSmall(char32_t c) {
    return c == U'ゃ' || c == U'ゅ' || c == U'ょ' || c == U'ぁ' || c == U'ぃ' || c == U'ぅ' ||
           c == U'ぇ' || c == U'ぉ';
}

// The word cut into the units the table spells: a kana, a kana with its small kana, っ or ー.
std::vector<std::u32string> Units(const std::string& word) {
    std::u32string kana = Decode(word);
    for (char32_t& c : kana) c = ToHiragana(c);
    std::vector<std::u32string> units;
    for (std::size_t i = 0; i < kana.size(); ++i) {
        if (i + 1 < kana.size() && IsSmall(kana[i + 1])) {
            units.push_back(kana.substr(i, 2));
            ++i;
        } else {
            units.push_back(kana.substr(i, 1));
        }
    }
    return units;
}

char LastVowel(const std::string& spelling) {
    for (auto it = spelling.rbegin(); it != spelling.rend(); ++it)
        if (std::string("AIUEO").find(*it) != std::string::npos) return *it;
    return 0;
}

// Whether READING from POS spells UNITS from I on, PREVIOUS being the last unit's spelling.
bool Spells(const std::vector<std::u32string>& units, std::size_t i, const std::string& reading,
            std::size_t pos, const std::string& previous) {
    if (i == units.size()) return pos == reading.size();
    const auto tryEach = [&](const Spellings& options, std::size_t next) {
        for (const std::string& option : options)
            if (reading.compare(pos, option.size(), option) == 0 &&
                Spells(units, next, reading, pos + option.size(), option))
                return true;
        return false;
    };
    const std::u32string& unit = units[i];
    if (unit == U"っ") {
        // The next consonant doubled: ぽっと POTTO, ろっぴゃく ROPPYAKU.
        if (i + 1 == units.size() || !Syllables().count(units[i + 1])) return false;
        Spellings doubled;
        for (const std::string& s : Syllables().at(units[i + 1])) doubled.push_back(s[0] + s);
        return tryEach(doubled, i + 2);
    }
    if (unit == U"ー") {
        // Written as the vowel it lengthens, or left out (ケーキ KEKI).
        const char vowel = LastVowel(previous);
        return tryEach(vowel ? Spellings{std::string(1, vowel), ""} : Spellings{""}, i + 1);
    }
    auto found = Syllables().find(unit);
    if (found == Syllables().end()) return false;
    Spellings options = found->second;
    // The long o and u may be left out (しんごう SHINGO, きゅうり KYURI).
    const char vowel = LastVowel(previous);
    if (unit == U"う" && (vowel == 'O' || vowel == 'U')) options.push_back("");
    return tryEach(options, i + 1);
}

bool ReadingSpellsWord(const std::string& reading, const std::string& word) {
    return Spells(Units(word), 0, reading, 0, "");
}

TEST(ExampleReadings, TheCheckAcceptsEveryStyleAndRefusesOtherWords) {
    struct Case {
        const char *reading, *word;
        bool spells;
    };
    const Case cases[] = {
        {"SHINGO", "しんごう", true},
        {"SHINGOU", "しんごう", true},
        {"TUBASA", "つばさ", true},
        {"JITENNSHA", "じてんしゃ", true},
        {"ROPPYAKU", "ろっぴゃく", true},
        {"KEKI", "ケーキ", true},
        {"YUFO", "ユーフォー", true},
        {"DONBURIJAWAN", "どんぶりぢゃわん", true},
        {"DYOKA", "ぢょか", true},
        {"JIOKAKU", "じをかく", true},
        {"ROTPYAKU", "ろっぴゃく", false},
        {"GYOUJA", "ぎょうざ", false},
        {"HYAKUEN", "ひゃく", false},
        {"HYOUIN", "ビョウイン", false},
        {"JIYOUGA", "ぢょか", false},
        {"MI KAN", "みかん", false},
        {"GYOUZA", "ギョウザﾞ", false},
        {"KASAA", "かさ", false},
        {"KAS", "かさ", false},
        {"SHINGOUU", "しんごう", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadingSpellsWord(c.reading, c.word), c.spells) << c.reading << " " << c.word;
}

TEST(ExampleReadings, EveryReadingSpellsItsWord) {
    for (int set = 0; set < kKanaSetCount; ++set)
        for (const KanaEntry& e : KanaSetEntries(set))
            EXPECT_TRUE(ReadingSpellsWord(e.reibunPronunciation, e.reibun))
                << e.fileName << ": " << e.reibunPronunciation << " does not spell " << e.reibun;
}

}  // namespace
