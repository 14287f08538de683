#pragma once
// What the desktop's local adverts show. The services hold no content of their own: the app
// hands them its tips and lessons at start-up.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace eng {

// A line about the kana for the banner and the interstitial card, with the kana it is about.
struct LocalTip {
    std::string kana;
    std::string text;
};

// One rewarded mini-lesson: a kana drawn stroke by stroke, its reading, voice and an example word.
struct LocalLesson {
    std::string file;   // the kana whose strokes LocalAdsContent::strokesOf gives
    std::string voice;  // the clip "raw/" + voice
    std::string kana;
    std::string reading;
    std::string word;  // an example word in kana
    std::string wordReading;
    std::string meaning;
};

// A kana's strokes in writing order, each a line from start to end in the 500-unit writing box
// (origin at the centre, y up).
using LocalStrokes = std::vector<std::vector<Vec2>>;

struct LocalAdsContent {
    std::vector<LocalTip> tips;
    std::vector<LocalLesson> lessons;
    // The strokes of a lesson's FILE; empty when there are none to draw. Asked when a lesson is
    // about to be shown.
    std::function<LocalStrokes(const std::string& file)> strokesOf;
    // The kana the learner has just been working on, the most telling first; asked when a card
    // or lesson is about to be shown, whose tip and kana come from them when any matches.
    std::function<std::vector<std::string>()> focusKana;
    // A tip and a lesson made for a focused kana that none of the authored ones is about; none
    // when the app cannot make one.
    std::function<std::optional<LocalTip>(const std::string& kana)> tipOf;
    std::function<std::optional<LocalLesson>(const std::string& kana)> lessonOf;
    // The tip card comes at most once in so many visits (interstitial loads), and never again
    // within so many seconds of the app's clock; the defaults show it whenever it is asked for.
    int cardEveryVisits = 1;
    double cardGapSeconds = 0;
};

}  // namespace eng
