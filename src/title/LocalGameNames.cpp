#include "title/LocalGameNames.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

#include "content/KanaSets.h"
#include "content/StoreKeys.h"
#include "platform/services/LocalSdkText.h"
#include "title/CTsunaguConstants.h"

namespace {

// The constant behind a configured id, or the id itself when it is none's.
std::string ConstantNameOf(const std::string& id) {
    const std::string& name = CTsunaguConstants::NameForId(id);
    return name.empty() ? id : name;
}

bool LooksLikeWords(const std::string& name) {
    if (name.find('_') == std::string::npos) return false;
    // The casts matter: the character functions are undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    for (char c : name)
        if (!(std::islower(static_cast<unsigned char>(c)) ||
              std::isdigit(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    return true;
}

std::vector<std::string> SplitWords(const std::string& name) {
    std::vector<std::string> words;
    std::istringstream in(name);
    std::string word;
    while (std::getline(in, word, '_'))
        if (!word.empty()) words.push_back(word);
    // Empty pieces have been dropped, so "a__b" gives the same two words as "a_b".
    return words;
}

std::string Capitalized(std::string text) {
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// The kana set a word of a constant's name stands for ("hiraganadakuon"), or -1.
int SetOfWord(const std::string& word) {
    // The whole word must match, so "hiragana" is not mistaken for the start of "hiraganadakuon".
    // The catalogue's word is lowercased first because the names compared here are lowercase.
    for (int set = 0; set < kKanaSetCount; ++set) {
        std::string setWord = StoreKeys::SetWord(set);
        std::transform(setWord.begin(), setWord.end(), setWord.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (word == setWord) return set;
    }
    return -1;
}

std::string SetName(int set) {
    static const char* const kNames[kKanaSetCount] = {"Hiragana",        "Hiragana dakuon",
                                                      "Hiragana youon",  "Katakana",
                                                      "Katakana dakuon", "Katakana youon"};
    return kNames[set];
}

// The first kana of the row a syllable names ("ka": か, or カ in katakana); the syllable itself
// when no row starts with it.
std::string RowKana(const std::string& syllable, bool katakana) {
    for (const KanaRow& row : KanaRows()) {
        // Both scripts have a row for a syllable such as "ka", so the script has to be checked
        // before the syllable.
        if (IsKatakanaSet(row.setNumber) != katakana) continue;
        const KanaEntry& first =
            KanaSetEntries(row.setNumber)[static_cast<std::size_t>(row.firstIndex)];
        if (RomajiOfLabel(first.label) == syllable) return row.label;
    }
    return syllable;
}

// The group a name belongs to ("Hiragana handwriting") and what was earned ("か row cleared"), in
// the learner's language where the overlays' translations have the words.
eng::LocalGameName SplitAchievement(const std::string& name) {
    auto words = SplitWords(name);
    std::size_t i = 0;
    if (i < words.size() && (words[i] == "achievement" || words[i] == "leaderboard")) ++i;
    int set = -1;
    if (i < words.size()) {
        set = SetOfWord(words[i]);
        if (set >= 0) ++i;
    }
    std::string kind;  // what the group is about, after the set's name
    if (i < words.size() && words[i] == "handwrite") {
        kind = "handwriting";
        ++i;
    } else if (i + 1 < words.size() && (words[i] == "pronunciation" || words[i] == "word") &&
               words[i + 1] == "test") {
        kind = words[i] + " test";
        i += 2;
    } else if (i < words.size() && words[i] == "test" && set >= 0) {
        kind = "tests";
        ++i;
    }
    std::string group;
    if (set >= 0)
        group = kind.empty()
                    ? eng::LocalSdkText(SetName(set))
                    : eng::LocalSdkText("{set} " + kind, "set", eng::LocalSdkText(SetName(set)));
    else if (!kind.empty())
        group = eng::LocalSdkText(Capitalized(kind));

    // The two items that carry a value: a row's kana and a test's level.
    const std::vector<std::string> rest(words.begin() + static_cast<std::ptrdiff_t>(i),
                                        words.end());
    if (rest.size() == 2 && rest[1] == "clear") {
        const std::string& w = rest[0];
        if (w.size() > 5 && w.compare(w.size() - 5, 5, "sound") == 0) {
            const std::string syllable = w.substr(0, w.size() - 5);
            const std::string kana = RowKana(syllable, set >= 0 && IsKatakanaSet(set));
            if (kana != syllable)
                return {group, eng::LocalSdkText("{kana} row cleared", "kana", kana)};
        } else if (w.rfind("level", 0) == 0 && w.size() > 5) {
            return {group, eng::LocalSdkText("Level {n} cleared", "n", w.substr(5))};
        }
    }
    std::string what;
    for (std::string w : rest) {
        if (w.size() > 5 && w.compare(w.size() - 5, 5, "sound") == 0)
            w = RowKana(w.substr(0, w.size() - 5), set >= 0 && IsKatakanaSet(set)) + " row";
        else if (w.rfind("level", 0) == 0 && w.size() > 5)
            w = "level " + w.substr(5);
        else if (w == "clear")
            w = "cleared";
        else if (w == "complete" && what.empty())
            w = "set complete";
        else if (w == "test")
            w = "tests";
        what += (what.empty() ? "" : " ") + w;
    }
    return {group, eng::LocalSdkText(Capitalized(what))};
}

// The kana set of a board ("Hiragana") and its test ("Pronunciation test").
eng::LocalGameName SplitBoard(const std::string& name) {
    std::string set, test;
    for (auto& word : SplitWords(name)) {
        if (word == "leaderboard" || word == "bestrecord") continue;
        if (int found = SetOfWord(word); found >= 0 && set.empty()) {
            set = eng::LocalSdkText(SetName(found));
            continue;
        }
        std::string w = word == "pronunciation" || word == "word" ? word + " test" : word;
        test += (test.empty() ? "" : " ") + w;
    }
    return {set, eng::LocalSdkText(Capitalized(test))};
}

}  // namespace

eng::LocalGameName LocalAchievementName(const std::string& achievementId) {
    std::string name = ConstantNameOf(achievementId);
    return LooksLikeWords(name) ? SplitAchievement(name) : eng::LocalGameName{};
}

eng::LocalGameName LocalBoardName(const std::string& boardId) {
    std::string name = ConstantNameOf(boardId);
    return LooksLikeWords(name) ? SplitBoard(name) : eng::LocalGameName{};
}

eng::LocalGamesContent LocalGamesContentOfApp() {
    return {&LocalAchievementName, &LocalBoardName};
}
