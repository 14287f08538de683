/*
 * Joins the kana catalogue to the progress store: set number and index lead to a file name, the
 * file name to the keys, and ReviewSchedule does the arithmetic on the values read. StartReview
 * comes first in a review, since the number it returns is the one RecordAnswer needs for the due
 * count. The asked and wrong counters are only read here.
 */
#include "content/ReviewRecords.h"

#include <string>

#include "content/KanaSets.h"
#include "content/StoreKeys.h"
#include "platform/engine/Math.h"
#include "platform/store/ProgressStore.h"

namespace ReviewRecords {

namespace {
// The pointer refers into the catalogue's own vector. An unknown set has no entries, so every
// index fails the range check.
const KanaEntry* EntryOf(int setNumber, int kanaIndex) {
    const auto& entries = KanaSetEntries(setNumber);
    if (kanaIndex < 0 || kanaIndex >= static_cast<int>(entries.size())) return nullptr;
    return &entries[static_cast<std::size_t>(kanaIndex)];
}
}  // namespace

std::vector<ReviewKana> Load(int setNumber) {
    auto& store = eng::ProgressStore::Instance();
    std::vector<ReviewKana> kana;
    for (const KanaEntry& entry : KanaSetEntries(setNumber)) {
        ReviewKana k;
        k.asked = store.GetInt(StoreKeys::ShutudaiCount(entry.fileName), 0);
        k.wrong = store.GetInt(StoreKeys::MachigaiCount(entry.fileName), 0);
        k.interval = store.GetInt(StoreKeys::ReviewInterval(entry.fileName), 0);
        k.due = store.GetInt(StoreKeys::ReviewDue(entry.fileName), 0);
        kana.push_back(k);
    }
    return kana;
}

bool Playable(int setNumber) {
    return ReviewSchedule::Playable(Load(setNumber));
}

int ReviewsStarted(int setNumber) {
    const std::string key = StoreKeys::ReviewCount(setNumber);
    return key.empty() ? 0 : eng::ProgressStore::Instance().GetInt(key, 0);
}

int StartReview(int setNumber) {
    const std::string key = StoreKeys::ReviewCount(setNumber);
    // 0 cannot be mistaken for a counted review, as a set's first one is number 1.
    if (key.empty()) return 0;
    auto& store = eng::ProgressStore::Instance();
    const int review = eng::SaturatingAdd(store.GetInt(key, 0), 1);
    store.SetInt(key, review);
    return review;
}

void RecordAnswer(int setNumber, int kanaIndex, bool right, int review) {
    const KanaEntry* entry = EntryOf(setNumber, kanaIndex);
    if (!entry) return;
    auto& store = eng::ProgressStore::Instance();
    ReviewKana k;
    // The interval is all AfterAnswer needs, since it replaces due either way. A stored interval
    // of 2 and a right answer in review 5 store interval 4 and due 9.
    k.interval = store.GetInt(StoreKeys::ReviewInterval(entry->fileName), 0);
    k = ReviewSchedule::AfterAnswer(k, right, review);
    store.SetInt(StoreKeys::ReviewInterval(entry->fileName), k.interval);
    store.SetInt(StoreKeys::ReviewDue(entry->fileName), k.due);
}

}  // namespace ReviewRecords
