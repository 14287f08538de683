#pragma once
// Every price a screen charges and every reward it pays, in coins: the one table that each
// screen that charges or pays reads, so that a price is changed in one place.
#include <array>

namespace Prices {

// ---- charged on the main menu ----
inline constexpr int kTestRun = 50;            // one test run
inline constexpr int kTimeChallengeRun = 150;  // one time-challenge run
inline constexpr int kSubmenuUnlock = 1000;    // a locked category or practice option
inline constexpr int kTestsTab = 4000;         // the Tests tab
inline constexpr int kMatchTab = 2000;         // the Match tab
inline constexpr int kTimeChallenge = 2000;    // the time challenge on the level page

// ---- paid ----
inline constexpr int kRewardVideo = 500;           // a coin video watched to the end
inline constexpr int kFirstSignIn = 100;           // the first sign-in to the game services
inline constexpr int kBasicRowRestored = 100;      // a basic row's achievement restored at sign-in
inline constexpr int kDakuonRowRestored = 200;     // a dakuon row's achievement restored
inline constexpr int kRowWritten = 100;            // a handwriting row written to its end
inline constexpr int kBasicKanaWritten = 10;       // a kana of a basic set written (youon: none)
inline constexpr int kDakuonKanaWritten = 20;      // a kana of a dakuon set written
inline constexpr int kCardTimer = 100;             // the picture cards' one-minute timer claimed
inline constexpr int kSetWritten = 250;            // every row of a kana set written
inline constexpr int kAllHandwriting = 1000;       // every set written
inline constexpr int kAllTestsCleared = 5000;      // every test cleared
inline constexpr int kTimeChallengeOpened = 3000;  // the time challenge bought and opened
inline constexpr int kWorldRecord = 500;           // a new best time in the time challenge

// A test run at levels 1-3: its base (less kCoinsLostPerMistake for each mistake, never
// below 0) and, on the level's first perfect score, the clear bonus. Other levels pay nothing.
inline constexpr std::array<int, 4> kTestRunBase = {0, 160, 180, 200};
inline constexpr std::array<int, 4> kLevelClearBonus = {0, 250, 500, 700};
inline constexpr int kCoinsLostPerMistake = 2;

// The level's entry of TABLE, 0 outside levels 1-3.
constexpr int ForLevel(const std::array<int, 4>& table, int nLevel) {
    return nLevel >= 1 && nLevel <= 3 ? table[static_cast<size_t>(nLevel)] : 0;
}

}  // namespace Prices
