/*
 * Holds one list for the whole process, which a run clears first and then fills, skipping empty
 * strings and repeats by linear search.
 */
#include "content/RecentMistakes.h"

#include <algorithm>

namespace {

std::vector<std::string>& List() {
    static std::vector<std::string> kana;
    return kana;
}

}  // namespace

void RecentMistakes::StartRun() {
    List().clear();
}

void RecentMistakes::Add(const std::string& kana) {
    if (kana.empty() || std::find(List().begin(), List().end(), kana) != List().end()) return;
    List().push_back(kana);
}

const std::vector<std::string>& RecentMistakes::Kana() {
    return List();
}
