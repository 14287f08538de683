/*
 * Keeps a table from constant name to configured id, plus its reverse, in one process-wide
 * Configuration that the first look-up fills through EnsureLoaded. The builders for rows, sets,
 * tests and boards assemble a constant's name from its parts and pass it to Id, so they share its
 * handling of unknown and unconfigured names. Look-ups return references into the tables or to one
 * shared empty string; Load and Unload replace the tables, so a reference must not be kept across
 * them.
 */
#include "title/CTsunaguConstants.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "content/StoreKeys.h"
#include "platform/engine/Log.h"
#include "platform/engine/Xml.h"

namespace {

struct Configuration {
    // Also true after a failed read, so a missing file is reported once rather than read again at
    // each look-up.
    bool loaded = false;
    std::map<std::string, std::string> idOfName;  // every constant, "" when not configured
    std::map<std::string, std::string> nameOfId;
};

Configuration& Config() {
    static Configuration config;
    return config;
}

// A static, because the look-ups return references and a temporary would be gone by then.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}

void EnsureLoaded() {
    if (!Config().loaded) CTsunaguConstants::Load();
}

// Turns the set word into the lower-case spelling the constant names use. The lambda takes
// unsigned char because tolower is undefined for most negative values.
std::string LowerSetWord(int setNumber) {
    std::string word = StoreKeys::SetWord(setNumber);
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return word;
}

// The syllable that names handwriting row 0-29 in its achievement, "" for other numbers.
std::string RowSyllable(int nRow) {
    static const char* const kBasic[10] = {"a",  "ka", "sa", "ta", "na",
                                           "ha", "ma", "ya", "ra", "wa"};
    static const char* const kDakuon[5] = {"ga", "za", "da", "ba", "pa"};
    if (nRow >= 0 && nRow <= 9) return kBasic[nRow];
    if (nRow >= 10 && nRow <= 14) return kDakuon[nRow - 10];
    if (nRow >= 15 && nRow <= 24) return kBasic[nRow - 15];
    if (nRow >= 25 && nRow <= 29) return kDakuon[nRow - 25];
    return "";
}

// The kana set a handwriting row belongs to: 0, 1, 3 or 4.
int SetOfRow(int nRow) {
    // Sets 2 and 5 have no handwriting rows, so the numbers jump from 1 to 3. The caller must have
    // checked the range: rows below 0 give 0 and those above 29 give 4.
    if (nRow <= 9) return 0;
    if (nRow <= 14) return 1;
    if (nRow <= 24) return 3;
    return 4;
}

}  // namespace

const std::vector<std::string>& CTsunaguConstants::Names() {
#define KANA_TSUNAGU_NAME(name) #name,
    static const std::vector<std::string> names = {KANA_TSUNAGU_CONSTANTS(KANA_TSUNAGU_NAME)};
#undef KANA_TSUNAGU_NAME
    return names;
}

bool CTsunaguConstants::IsConstantName(const std::string& name) {
    const auto& names = Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

const std::string& CTsunaguConstants::Id(const std::string& name) {
    EnsureLoaded();
    auto it = Config().idOfName.find(name);
    if (it == Config().idOfName.end()) {
        eng::Log::Warn("CTsunaguConstants: no constant named \"" + name + "\"");
        return Empty();
    }
    return it->second;
}

const std::string& CTsunaguConstants::NameForId(const std::string& id) {
    EnsureLoaded();
    auto it = Config().nameOfId.find(id);
    return it == Config().nameOfId.end() ? Empty() : it->second;
}

const std::string& CTsunaguConstants::RowClearAchievement(int nRow) {
    // Row 12 gives syllable "da" and set 1, hence
    // achievement_hiraganadakuon_handwrite_dasound_clear. The empty-syllable test also keeps
    // out-of-range rows away from SetOfRow.
    const std::string syllable = RowSyllable(nRow);
    if (syllable.empty()) return Empty();
    return Id("achievement_" + LowerSetWord(SetOfRow(nRow)) + "_handwrite_" + syllable +
              "sound_clear");
}

const std::string& CTsunaguConstants::SetCompleteAchievement(int setNumber) {
    // Sets 2 and 5 are turned away here, because no such constant exists and Id would log a
    // warning.
    if (setNumber != 0 && setNumber != 1 && setNumber != 3 && setNumber != 4) return Empty();
    return Id("achievement_" + LowerSetWord(setNumber) + "_handwrite_complete");
}

const std::string& CTsunaguConstants::TestLevelAchievement(int setNumber, char testLetter,
                                                           int nLevel) {
    const std::string set = LowerSetWord(setNumber);
    if (set.empty()) return Empty();
    if (testLetter == StoreKeys::kPronunciationTest && nLevel >= 1 && nLevel <= 3)
        return Id("achievement_" + set + "_pronunciation_test_level" + std::to_string(nLevel) +
                  "_clear");
    if (testLetter == StoreKeys::kWordTest && nLevel >= 1 && nLevel <= 2)
        return Id("achievement_" + set + "_word_test_level" + std::to_string(nLevel) + "_clear");
    return Empty();
}

const std::string& CTsunaguConstants::Leaderboard(int setNumber, char testLetter) {
    const std::string set = LowerSetWord(setNumber);
    std::string kind;
    if (testLetter == StoreKeys::kPronunciationTest) kind = "_pronunciation";
    if (testLetter == StoreKeys::kWordTest) kind = "_word";
    if (set.empty() || kind.empty()) return Empty();
    return Id("leaderboard_" + set + kind + "_bestrecord");
}

const std::string& CTsunaguConstants::LeaderboardOfSet(bool IsHiragana, int nCategory,
                                                       bool IsPronunciation) {
    if (nCategory < 1 || nCategory > 3) return Empty();
    // Each script takes three consecutive sets: katakana with category 2 gives 3 + 2 - 1 = 4,
    // hiragana with category 3 gives 2.
    const int setNumber = (IsHiragana ? 0 : 3) + nCategory - 1;
    return Leaderboard(setNumber,
                       IsPronunciation ? StoreKeys::kPronunciationTest : StoreKeys::kWordTest);
}

std::string CTsunaguConstants::ResolveIdForScript(const std::string& nameOrId) {
    // Checked first so that a raw id passes without Id's warning. A constant with no configured id
    // becomes "", not its own name.
    if (!IsConstantName(nameOrId)) return nameOrId;
    return Id(nameOrId);
}

bool CTsunaguConstants::Load(const std::string& resource) {
    Configuration fresh;
    fresh.loaded = true;
    for (const std::string& name : Names()) fresh.idOfName[name] = "";
    // Installed before the file is opened: if reading fails, the constants are still known with
    // empty ids, the old ids are gone, and loaded is set.
    Config() = fresh;

    eng::XmlDocument doc;
    if (!eng::LoadXmlResource(doc, resource)) {
        eng::Log::Error("CTsunaguConstants: no game-services ids (" + resource +
                        "); achievements and scores are not reported");
        return false;
    }
    eng::XmlNode root = doc.child("GameServices");
    if (!root) {
        eng::Log::Error("CTsunaguConstants: " + resource + " has no <GameServices> element");
        return false;
    }
    for (eng::XmlNode node : root.children()) {
        const std::string tag = node.name();
        if (tag != "Achievement" && tag != "Leaderboard") continue;
        const std::string name = node.attribute("name").as_string();
        const std::string id = node.attribute("id").as_string();
        auto slot = fresh.idOfName.find(name);
        if (slot == fresh.idOfName.end()) {
            eng::Log::Warn("CTsunaguConstants: " + resource + ": unknown constant \"" + name +
                           "\" skipped");
            continue;
        }
        // The name's prefix and the element must agree: a leaderboard_ name in an Achievement
        // element is skipped.
        const bool isBoard = name.rfind("leaderboard_", 0) == 0;
        if (isBoard != (tag == "Leaderboard")) {
            eng::Log::Warn("CTsunaguConstants: " + resource + ": \"" + name + "\" is not an <" +
                           tag + ">; skipped");
            continue;
        }
        if (id.empty()) {
            eng::Log::Warn("CTsunaguConstants: " + resource + ": \"" + name + "\" has no id");
            continue;
        }
        // Only a stored id counts as the first; an entry skipped for an empty or clashing id
        // leaves the name open for a later one.
        if (!slot->second.empty()) {
            eng::Log::Warn("CTsunaguConstants: " + resource + ": \"" + name +
                           "\" given twice; the first id is kept");
            continue;
        }
        // Two constants with one id would make the restore credit the wrong progress.
        if (fresh.nameOfId.count(id)) {
            eng::Log::Warn("CTsunaguConstants: " + resource + ": id \"" + id + "\" of \"" + name +
                           "\" already belongs to \"" + fresh.nameOfId[id] + "\"; skipped");
            continue;
        }
        // Both maps are written together, after the checks, so a stored id leads back to exactly
        // one name.
        slot->second = id;
        fresh.nameOfId[id] = name;
    }
    // Must come before ConfiguredCount, which counts the installed table, not fresh.
    Config() = fresh;
    const int configured = ConfiguredCount();
    if (configured != static_cast<int>(Names().size())) {
        for (const auto& [name, id] : Config().idOfName)
            if (id.empty()) eng::Log::Warn("CTsunaguConstants: no id for \"" + name + "\"");
        // The ids that were read stay in use despite the false result.
        return false;
    }
    return true;
}

bool CTsunaguConstants::IsLoaded() {
    return Config().loaded;
}

int CTsunaguConstants::ConfiguredCount() {
    EnsureLoaded();
    return static_cast<int>(std::count_if(Config().idOfName.begin(), Config().idOfName.end(),
                                          [](const auto& entry) { return !entry.second.empty(); }));
}

void CTsunaguConstants::Unload() {
    // Clears loaded as well, so the next look-up calls Load with the default resource, even if
    // another one was used before.
    Config() = Configuration{};
}
