/*
 * Builds the table of known keys by running the StoreKeys builders over every set, kana, test
 * level and row, then answers lookups from it. Because the builders supply the names, a respelled
 * key reaches the table by itself, but a newly added builder must be called here too or its keys
 * come out as Type::None.
 */
#include "content/StoreKeyTypes.h"

#include <map>

#include "content/KanaSets.h"
#include "content/StoreKeys.h"

namespace StoreKeys {

namespace {
using Type = eng::ProgressStore::Type;

std::map<std::string, Type> BuildRegistry() {
    std::map<std::string, Type> keys;
    auto add = [&](const std::string& key, Type type) {
        // Builders return "" for sets they do not serve, such as PracticeOpen(0), so the loop
        // below can call each one for all six sets.
        if (!key.empty()) keys[key] = type;
    };
    // Every fixed key holds an int but the two times, which are text.
    for (const char* key : kFixedKeys) add(key, Type::Int);
    // A later add replaces an earlier type, so these two end up as text even where kFixedKeys
    // lists them.
    add(kVideoPointGetTime, Type::String);
    add(kReviewOnegaiTime, Type::String);
    for (int set = 0; set < kKanaSetCount; ++set) {
        for (const auto& kana : KanaSetEntries(set)) {
            add(PracticeCount(kana.fileName), Type::Int);
            add(MemoryCount(kana.fileName), Type::Int);
            add(ShutudaiCount(kana.fileName), Type::Int);
            add(MachigaiCount(kana.fileName), Type::Int);
            add(PointGetTime(kana.fileName), Type::String);
            add(ReviewInterval(kana.fileName), Type::Int);
            add(ReviewDue(kana.fileName), Type::Int);
        }
        add(ReviewCount(set), Type::Int);
        add(SetHandWriteUnlock(set), Type::Int);
        add(PracticeOpen(set), Type::Int);
        add(PictureCardPracticeOpen(set), Type::Int);
        add(TestOpen(set), Type::Int);
        for (char letter : {kPronunciationTest, kWordTest}) {
            // The word test has levels 1 and 2 only. TestBestRecord would still build a name for
            // its level 3, but that key has no registered type.
            const int levels = letter == kPronunciationTest ? 3 : 2;
            for (int level = 1; level <= levels; ++level) {
                add(TestBestRecord(set, letter, level), Type::Int);
                add(TestClear(set, letter, level), Type::Int);
            }
            add(TimeChallengeBest(set, letter), Type::Float);
        }
        add(MatchSeikai(set), Type::Int);
        add(MatchShutudaiCount(set), Type::Int);
    }
    for (int row = 0; row < kKanaRowCount; ++row) {
        add(HandWriteUnlock(row), Type::Int);
        add(HandWriteUnlockSet(row), Type::Int);
    }
    return keys;
}
}  // namespace

Type RegisteredType(const std::string& key) {
    // Built on the first call and only read afterwards.
    static const std::map<std::string, Type> registry = BuildRegistry();
    auto found = registry.find(key);
    return found == registry.end() ? Type::None : found->second;
}

}  // namespace StoreKeys
