#include "content/ScreenHandOff.h"

#include <limits>

#include "content/StoreKeys.h"
#include "platform/store/ProgressStore.h"

namespace {

// Each field with its key, for the writer and the reader alike.
struct Field {
    std::optional<int> ScreenHandOff::*value;
    const char* key;
};
constexpr Field kFields[] = {
    {&ScreenHandOff::script, StoreKeys::kPracticeIsHiragana},
    {&ScreenHandOff::category, StoreKeys::kPracticeCategoryNumber},
    {&ScreenHandOff::startKana, StoreKeys::kNihongoPracticeStartNumber},
    {&ScreenHandOff::testOption, StoreKeys::kTestOptionValue},
    {&ScreenHandOff::level, StoreKeys::kTestLevelValue},
    {&ScreenHandOff::menuOption, StoreKeys::kMainMenuOptionNumber},
    {&ScreenHandOff::review, StoreKeys::kTestReviewMode},
};

}  // namespace

void WriteHandOff(const ScreenHandOff& handOff) {
    auto& store = eng::ProgressStore::Instance();
    for (const Field& field : kFields)
        if (const auto& value = handOff.*field.value) store.SetInt(field.key, *value);
}

ScreenHandOff ReadHandOff() {
    auto& store = eng::ProgressStore::Instance();
    ScreenHandOff handOff;
    // A key missing or holding no whole number reads as empty, as each reader's default did.
    constexpr int kNone = std::numeric_limits<int>::min();
    for (const Field& field : kFields)
        if (const int value = store.GetInt(field.key, kNone); value != kNone)
            handOff.*field.value = value;
    return handOff;
}
