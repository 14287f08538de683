/*
 * Maps an achievement id back to the local progress it proves and writes that to the progress
 * store. Restore filters out foreign and repeated ids, then tries rows, completed sets, test
 * levels and the special list in that order, stopping at the first match. A row also pays coins,
 * which is why repeats must be stopped before the lookups.
 */
#include "title/AchievementRestore.h"

#include "content/CCoinManeger.h"
#include "content/KanaSets.h"
#include "content/Prices.h"
#include "content/StoreKeys.h"
#include "platform/engine/Log.h"
#include "platform/store/ProgressStore.h"
#include "title/CTsunaguConstants.h"

namespace {

eng::ProgressStore& Store() {
    return eng::ProgressStore::Instance();
}

// Sets 1 and 4 differ from the others in a row's restore: they are also opened for practice and
// use another coin amount.
bool IsDakuonSet(int setNumber) {
    return setNumber == 1 || setNumber == 4;
}

// The handwriting sets whose completion has an achievement.
constexpr int kHandwritingSets[] = {0, 1, 3, 4};

// An achievement's constant name and up to two store keys to set to 1; nullptr fills an unused
// place.
struct SpecialAchievement {
    const char* name;
    const char* keys[2];
};
constexpr SpecialAchievement kSpecials[] = {
    {"achievement_test_all_clear", {StoreKeys::kTestAllClear, StoreKeys::kTestTabBuy}},
    {"achievement_world_record_open",
     {StoreKeys::kTestTabBuy, StoreKeys::kWorldRecordChallengOpen}},
    {"achievement_match_tab_open", {StoreKeys::kMatchTabBuy, nullptr}},
    {"achievement_handwrite_all_clear", {StoreKeys::kPracticeHandWriteAllUnlock, nullptr}},
};

}  // namespace

bool CAchievementRestore::Restore(const std::string& strID) {
    const std::string& name = CTsunaguConstants::NameForId(strID);
    // rfind with position 0 matches at the start only, so this is a prefix test: a name with
    // "achievement_" further in is refused.
    if (name.empty() || name.rfind("achievement_", 0) != 0) {
        eng::Log::Info("restore: \"" + strID + "\" is no achievement of this app; skipped");
        return false;
    }
    // An account list may repeat an id; what it proves is restored (and paid) once.
    if (!m_restored.insert(name).second) {
        eng::Log::Info("restore: " + name + " was restored already; skipped");
        return false;
    }
    // The tables build ids from their parts; the special ones are matched by constant name.
    for (int row = 0; row < kKanaRowCount; ++row)
        if (strID == CTsunaguConstants::RowClearAchievement(row)) return RestoreRow(row);
    // The first three compare ids and the last compares the name; || stops at the first that
    // returns true.
    return RestoreSetComplete(strID) || RestoreTestLevel(strID) || RestoreSpecial(name);
}

bool CAchievementRestore::RestoreRow(int nRow) {
    const KanaRow* row = KanaRowByNumber(nRow);
    const std::vector<KanaEntry>& entries =
        row ? KanaSetEntries(row->setNumber) : KanaSetEntries(-1);
    // The whole row must fit: a row with firstIndex 5 and count 5 needs at least 10 entries.
    // Checking before the first write means a row is restored completely or not at all.
    if (!row || row->firstIndex < 0 ||
        row->firstIndex + row->count > static_cast<int>(entries.size())) {
        eng::Log::Warn("restore: the catalogue does not hold row " + std::to_string(nRow));
        return false;
    }
    // Gives each kana of the row a practice count of 4, stored under its file name.
    for (int i = row->firstIndex; i < row->firstIndex + row->count; ++i)
        Store().SetInt(StoreKeys::PracticeCount(entries[static_cast<std::size_t>(i)].fileName),
                       kRestoredPracticeCount);
    Store().SetInt(StoreKeys::HandWriteUnlock(nRow), 1);
    const bool dakuon = IsDakuonSet(row->setNumber);
    if (dakuon) Store().SetInt(StoreKeys::PracticeOpen(row->setNumber), 1);
    // Adds coins on each call, unlike the flags above, which can be set again without effect;
    // m_restored keeps it to one payment per row and object.
    CCoinManeger::CoinWoKakutoku(dakuon ? Prices::kDakuonRowRestored : Prices::kBasicRowRestored);
    return true;
}

bool CAchievementRestore::RestoreSetComplete(const std::string& id) {
    for (int set : kHandwritingSets) {
        // Handwriting completion is known for four sets; an id matching none of them falls through
        // to the test levels.
        if (id != CTsunaguConstants::SetCompleteAchievement(set)) continue;
        Store().SetInt(StoreKeys::SetHandWriteUnlock(set), 1);
        return true;
    }
    return false;
}

bool CAchievementRestore::RestoreTestLevel(const std::string& id) {
    // Finds the level by building candidate ids and comparing: 3 pronunciation levels and 2 word
    // levels, so 5 ids per set.
    for (int set = 0; set < kKanaSetCount; ++set) {
        for (char letter : {StoreKeys::kPronunciationTest, StoreKeys::kWordTest}) {
            const int levels = letter == StoreKeys::kPronunciationTest ? 3 : 2;
            for (int level = 1; level <= levels; ++level) {
                if (id != CTsunaguConstants::TestLevelAchievement(set, letter, level)) continue;
                // The achievement does not carry the score, so the record is written as 100
                // whatever the level, replacing a stored value.
                Store().SetInt(StoreKeys::TestBestRecord(set, letter, level), 100);
                Store().SetInt(StoreKeys::kWorldRecordChallengOpenReady, 1);
                // Level 1 of a set bought with coins opens that set's tests.
                const std::string open = StoreKeys::TestOpen(set);
                // An empty key means the set has no open flag to write.
                if (level == 1 && !open.empty()) Store().SetInt(open, 1);
                Store().SetInt(StoreKeys::kTestTabBuy, 1);
                return true;
            }
        }
    }
    return false;
}

bool CAchievementRestore::RestoreSpecial(const std::string& name) {
    for (const SpecialAchievement& special : kSpecials) {
        if (name != special.name) continue;
        // With one key, as for achievement_match_tab_open, the second place is nullptr and is
        // skipped.
        for (const char* key : special.keys)
            if (key) Store().SetInt(key, 1);
        return true;
    }
    return false;
}
