#pragma once
// What the main menu hands to the screen it starts (and the menu keeps for its next visit):
// the chosen script, category, first kana, test, level, mode and whether the test is a review, kept
// in the store under the keys of StoreKeys' hand-off block. Written and read only through this
// pair. A field left empty is not written; a field read empty was never written, and each reader
// decides what that means (its own default).
#include <optional>

struct ScreenHandOff {
    std::optional<int> script;      // 1 hiragana, 2 katakana
    std::optional<int> category;    // 1-3: basic, dakuon, youon
    std::optional<int> startKana;   // the first kana of the handwriting row
    std::optional<int> testOption;  // 1 pronunciation, 2 word
    std::optional<int> level;       // the test level
    std::optional<int> menuOption;  // the menu's mode: 2 test, 3 time challenge
    std::optional<int> review;      // 1 the test is a review of the set's weak kana

    static ScreenHandOff ForScript(bool isHiragana, int category) {
        ScreenHandOff handOff;
        handOff.script = isHiragana ? 1 : 2;
        handOff.category = category;
        return handOff;
    }
};

// Writes the fields HANDOFF holds, leaving the others as they are.
void WriteHandOff(const ScreenHandOff& handOff);
ScreenHandOff ReadHandOff();
