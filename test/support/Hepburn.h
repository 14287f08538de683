#pragma once
// Kana spelt in the app's romanisation: modified Hepburn, long vowels written as the kana spell
// them. The tests compare every reading a learner sees with it.
#include <map>
#include <optional>
#include <string>

namespace test_support {

inline std::u32string Decode(const std::string& text) {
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

// Katakana spelled as the hiragana of the same sound; the long-vowel mark stays.
inline char32_t ToHiragana(char32_t c) {
    return c >= U'ァ' && c <= U'ヶ' ? c - 0x60 : c;
}

inline const std::map<char32_t, std::string>& Syllables() {
    // を is written wo: the app's words use it only as the particle.
    static const std::map<char32_t, std::string> table = {
        {U'あ', "a"},  {U'い', "i"},  {U'う', "u"},  {U'え', "e"},  {U'お', "o"},   {U'か', "ka"},
        {U'き', "ki"}, {U'く', "ku"}, {U'け', "ke"}, {U'こ', "ko"}, {U'さ', "sa"},  {U'し', "shi"},
        {U'す', "su"}, {U'せ', "se"}, {U'そ', "so"}, {U'た', "ta"}, {U'ち', "chi"}, {U'つ', "tsu"},
        {U'て', "te"}, {U'と', "to"}, {U'な', "na"}, {U'に', "ni"}, {U'ぬ', "nu"},  {U'ね', "ne"},
        {U'の', "no"}, {U'は', "ha"}, {U'ひ', "hi"}, {U'ふ', "fu"}, {U'へ', "he"},  {U'ほ', "ho"},
        {U'ま', "ma"}, {U'み', "mi"}, {U'む', "mu"}, {U'め', "me"}, {U'も', "mo"},  {U'や', "ya"},
        {U'ゆ', "yu"}, {U'よ', "yo"}, {U'ら', "ra"}, {U'り', "ri"}, {U'る', "ru"},  {U'れ', "re"},
        {U'ろ', "ro"}, {U'わ', "wa"}, {U'を', "wo"}, {U'ん', "n"},  {U'が', "ga"},  {U'ぎ', "gi"},
        {U'ぐ', "gu"}, {U'げ', "ge"}, {U'ご', "go"}, {U'ざ', "za"}, {U'じ', "ji"},  {U'ず', "zu"},
        {U'ぜ', "ze"}, {U'ぞ', "zo"}, {U'だ', "da"}, {U'ぢ', "ji"}, {U'づ', "zu"},  {U'で', "de"},
        {U'ど', "do"}, {U'ば', "ba"}, {U'び', "bi"}, {U'ぶ', "bu"}, {U'べ', "be"},  {U'ぼ', "bo"},
        {U'ぱ', "pa"}, {U'ぴ', "pi"}, {U'ぷ', "pu"}, {U'ぺ', "pe"}, {U'ぽ', "po"},
    };
    return table;
}

// The consonant an i-kana gives a following small ゃ, ゅ or ょ: し + ゃ = sha, ぢ + ゃ = ja.
inline const std::map<char32_t, std::string>& YouonStems() {
    static const std::map<char32_t, std::string> table = {
        {U'き', "ky"}, {U'ぎ', "gy"}, {U'し', "sh"}, {U'じ', "j"},  {U'ち', "ch"}, {U'ぢ', "j"},
        {U'に', "ny"}, {U'ひ', "hy"}, {U'び', "by"}, {U'ぴ', "py"}, {U'み', "my"}, {U'り', "ry"}};
    return table;
}

// The vowel of a small ゃ, ゅ or ょ (YOUON) or of a small ぁ, ぃ, ぇ or ぉ (after ふ).
inline std::optional<char> SmallVowel(char32_t c, bool youon) {
    static const std::map<char32_t, char> youonVowels = {{U'ゃ', 'a'}, {U'ゅ', 'u'}, {U'ょ', 'o'}};
    static const std::map<char32_t, char> plainVowels = {
        {U'ぁ', 'a'}, {U'ぃ', 'i'}, {U'ぇ', 'e'}, {U'ぉ', 'o'}};
    const auto& table = youon ? youonVowels : plainVowels;
    auto found = table.find(c);
    if (found == table.end()) return std::nullopt;
    return found->second;
}

inline bool IsVowel(char c) {
    return std::string("aiueo").find(c) != std::string::npos;
}

// KANA in lower-case modified Hepburn: ん is n (n' before a vowel or y), a small っ doubles the
// next consonant (tch before ch), ー repeats the vowel before it, and small ぁぃぇぉ after ふ
// give fa, fi, fe, fo. nullopt for anything that is not kana, or kana that spell nothing.
inline std::optional<std::string> Hepburn(const std::string& kana) {
    std::u32string text = Decode(kana);
    for (char32_t& c : text) c = ToHiragana(c);
    std::string out;
    bool doubleNext = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        const char32_t next = i + 1 < text.size() ? text[i + 1] : 0;
        if (c == U'っ') {
            if (doubleNext) return std::nullopt;
            doubleNext = true;
            continue;
        }
        if (c == U'ー') {
            if (doubleNext || out.empty() || !IsVowel(out.back())) return std::nullopt;
            out += out.back();
            continue;
        }
        std::string syllable;
        if (auto vowel = SmallVowel(next, true); vowel && YouonStems().count(c)) {
            syllable = YouonStems().at(c) + *vowel;
            ++i;
        } else if (auto fVowel = SmallVowel(next, false); fVowel && c == U'ふ') {
            syllable = std::string("f") + *fVowel;
            ++i;
        } else if (auto found = Syllables().find(c); found != Syllables().end()) {
            syllable = found->second;
        } else {
            return std::nullopt;
        }
        if (doubleNext) {
            if (IsVowel(syllable[0]) || syllable == "n") return std::nullopt;
            syllable.insert(0, 1, syllable.rfind("ch", 0) == 0 ? 't' : syllable[0]);
            doubleNext = false;
        }
        // Only ん ends in n; before a vowel or y the apostrophe keeps きんえん (kin'en) apart
        // from きねん (kinen).
        if (!out.empty() && out.back() == 'n' && (IsVowel(syllable[0]) || syllable[0] == 'y'))
            out += '\'';
        out += syllable;
    }
    if (doubleNext) return std::nullopt;
    return out;
}

}  // namespace test_support
