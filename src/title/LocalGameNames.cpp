#include "title/LocalGameNames.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

#include "content/KanaSets.h"
#include "content/StoreKeys.h"
#include "title/CTsunaguConstants.h"

namespace {

// The constant behind a configured id, or the id itself when it is none's.
std::string ConstantNameOf(const std::string& id) {
    const std::string& name = CTsunaguConstants::NameForId(id);
    return name.empty() ? id : name;
}

bool LooksLikeWords(const std::string& name) {
    if (name.find('_') == std::string::npos) return false;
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
    return words;
}

std::string Capitalized(std::string text) {
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// The kana set a word of a constant's name stands for ("hiraganadakuon"), or -1.
int SetOfWord(const std::string& word) {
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
        if (IsKatakanaSet(row.setNumber) != katakana) continue;
        const KanaEntry& first =
            KanaSetEntries(row.setNumber)[static_cast<std::size_t>(row.firstIndex)];
        if (RomajiOfLabel(first.label) == syllable) return row.label;
    }
    return syllable;
}

// The group a name belongs to ("Hiragana handwriting") and what was earned ("か row cleared").
eng::LocalGameName SplitAchievement(const std::string& name) {
    auto words = SplitWords(name);
    std::size_t i = 0;
    if (i < words.size() && (words[i] == "achievement" || words[i] == "leaderboard")) ++i;
    std::string group;
    bool katakana = false;
    if (i < words.size())
        if (int set = SetOfWord(words[i]); set >= 0) {
            group = SetName(set);
            katakana = IsKatakanaSet(set);
            ++i;
        }
    auto addGroup = [&](const std::string& word) {
        group += group.empty() ? Capitalized(word) : " " + word;
    };
    if (i < words.size() && words[i] == "handwrite") {
        addGroup("handwriting");
        ++i;
    } else if (i + 1 < words.size() && (words[i] == "pronunciation" || words[i] == "word") &&
               words[i + 1] == "test") {
        addGroup(words[i] + " test");
        i += 2;
    } else if (i < words.size() && words[i] == "test" && !group.empty()) {
        addGroup("tests");
        ++i;
    }
    std::string what;
    for (; i < words.size(); ++i) {
        std::string w = words[i];
        if (w.size() > 5 && w.compare(w.size() - 5, 5, "sound") == 0)
            w = RowKana(w.substr(0, w.size() - 5), katakana) + " row";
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
    return {group, Capitalized(what)};
}

// The kana set of a board ("Hiragana") and its test ("Pronunciation test").
eng::LocalGameName SplitBoard(const std::string& name) {
    std::string set, test;
    for (auto& word : SplitWords(name)) {
        if (word == "leaderboard" || word == "bestrecord") continue;
        if (int found = SetOfWord(word); found >= 0 && set.empty()) {
            set = SetName(found);
            continue;
        }
        std::string w = word == "pronunciation" || word == "word" ? word + " test" : word;
        test += (test.empty() ? "" : " ") + w;
    }
    return {set, Capitalized(test)};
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
