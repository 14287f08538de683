// Other hands writing every handwriting kana: our centrelines fitted to fonts other than the
// textbook one (tools/strokes/fit_hands, in build/other-hands), each kana scaled onto its
// template by its bounding box, judged as the writing box judges. Each hand writes every kana
// once as it is, and then many times more with a hand's natural variation on top: the whole
// kana scaled, turned and shifted, each stroke with a smooth wobble. A learner writing the
// right strokes in the right order and direction, in their own proportions, must be accepted;
// a stroke written backwards, or the next stroke written in place of the current one, never.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "OtherHandWriting.h"
#include "StrokeJudge.h"
#include "content/KanaSets.h"
#include "handwriting/StrokeTemplate.h"
#include "platform/engine/PointList.h"
#include "platform/engine/Resources.h"

namespace {

using eng::Vec2;
using hands::Hand;
using hands::HandKana;
using hands::kHandNames;
using judge::Line;

constexpr int kVariationSeeds = 20;
// Where a hand's next stroke runs within a fingertip of the current one as a path, or of the
// current stroke's guide, no template can tell them apart; such pairs are counted, not judged.
// 30 units are about 3 mm on a phone's writing box, well under a fingertip's width: a second
// voicing tick that close to our first one is a tracing of it.
constexpr float kAlike = 30;
constexpr float kTracing = 30;
// Only a stroke whose ends lie this far apart has a direction a fingertip's mark can tell.
constexpr float kEndsApart = 90;

// Strokes whose fit failed are counted apart: they are not the hand's, so they are not judged,
// and a kana with one is left out of the kana figures.
struct Tally {
    int written = 0, completed = 0, strokes = 0, accepted = 0, unfitted = 0, kanaUnfitted = 0;
    std::map<std::string, std::pair<int, int>> perKana;  // completed, written
    int missedStart = 0, leftRegion = 0, missedEnd = 0;
    int reversedTried = 0, nextTried = 0, nextAlike = 0;
    std::vector<std::string> wrongAccepts;  // a reversed or next stroke that counted
    // "FILE STROKE why" (with how far a mark was missed: distance/radius) and how often
    std::map<std::string, int> rejected;

    double KanaShare() const { return written ? double(completed) / written : 0; }
    double StrokeShare() const { return strokes ? double(accepted) / strokes : 0; }
    double FittedShare() const {
        return strokes + unfitted ? double(strokes) / (strokes + unfitted) : 0;
    }
    // The kana with the lowest share of completed writings, worst first.
    std::vector<std::pair<std::string, double>> Worst(std::size_t count) const {
        std::vector<std::pair<std::string, double>> all;
        for (const auto& [file, cw] : perKana)
            all.push_back({file, cw.second ? double(cw.first) / cw.second : 0});
        std::stable_sort(all.begin(), all.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
        all.resize(std::min(count, all.size()));
        return all;
    }
};

struct Kana {
    std::string file, kana;
    std::optional<StrokeTemplate> t;
};

// How far a rejected attempt missed: where it pressed against the start mark, or how near it
// came to the end mark, in units and against the mark's radius.
std::string Miss(const TemplateStroke& t, const Line& stroke, judge::Verdict verdict) {
    char text[64];
    if (verdict == judge::Verdict::kMissedStart) {
        std::snprintf(text, sizeof text, " %.0f/%.0f",
                      judge::Dist(stroke.front(), t.start.Centre()), t.start.radius);
    } else {
        float nearest = 1e9f;
        for (Vec2 p : stroke) nearest = std::min(nearest, judge::Dist(p, t.end.Centre()));
        std::snprintf(text, sizeof text, " %.0f/%.0f", nearest, t.end.radius);
    }
    return text;
}

// Writes one kana: every stroke against its own template stroke (a learner retries a rejected
// one), and before it the same stroke backwards and the next stroke in its place.
void Write(const Kana& k, const std::vector<std::optional<Line>>& strokes, const std::string& who,
           Tally& tally) {
    const auto& ts = k.t->strokes;
    bool complete = true;
    bool fitted = true;
    for (std::size_t i = 0; i < ts.size(); ++i) {
        if (i >= strokes.size() || !strokes[i]) {
            ++tally.unfitted;
            fitted = false;
            continue;
        }
        ++tally.strokes;
        const Line& stroke = *strokes[i];
        const std::string where = k.file + " " + std::to_string(i + 1);
        const judge::Verdict verdict = judge::Judge(ts[i], stroke);
        switch (verdict) {
            case judge::Verdict::kAccepted:
                ++tally.accepted;
                break;
            case judge::Verdict::kMissedStart:
                ++tally.missedStart;
                ++tally.rejected[where + " start" + Miss(ts[i], stroke, verdict)];
                break;
            case judge::Verdict::kLeftRegion:
                ++tally.leftRegion;
                ++tally.rejected[where + " region"];
                break;
            case judge::Verdict::kMissedEnd:
                ++tally.missedEnd;
                ++tally.rejected[where + " end" + Miss(ts[i], stroke, verdict)];
                break;
        }
        complete = complete && judge::TracerAccepts(ts[i], stroke);
        if (judge::Dist(stroke.front(), stroke.back()) > kEndsApart) {
            ++tally.reversedTried;
            Line backwards(stroke.rbegin(), stroke.rend());
            if (judge::TracerAccepts(ts[i], backwards))
                tally.wrongAccepts.push_back(who + " " + k.file + " stroke " +
                                             std::to_string(i + 1) + " backwards");
        }
        if (i + 1 < ts.size() && i + 1 < strokes.size() && strokes[i + 1]) {
            const Line& next = *strokes[i + 1];
            // Nor where the next stroke runs within a fingertip of the current stroke's guide:
            // it is then as good a tracing of the guide as a learner's own (the variation can
            // carry a second voicing tick onto our first).
            if (judge::Frechet(stroke, next) <= kAlike ||
                judge::Frechet(judge::Resample(ts[i].guide, 5), next) <= kTracing) {
                ++tally.nextAlike;
            } else {
                ++tally.nextTried;
                if (judge::TracerAccepts(ts[i], next))
                    tally.wrongAccepts.push_back(who + " " + k.file + " stroke " +
                                                 std::to_string(i + 2) + " for " +
                                                 std::to_string(i + 1));
            }
        }
    }
    if (!fitted) {
        ++tally.kanaUnfitted;
        return;
    }
    ++tally.written;
    tally.completed += complete;
    auto& cw = tally.perKana[k.file];
    cw.first += complete;
    ++cw.second;
}

std::string Row(const std::string& name, const Tally& t) {
    char line[160];
    std::snprintf(line, sizeof line, "%-24s kana %5.1f%% (%d/%d)  strokes %6.2f%% (%d/%d)  ",
                  name.c_str(), 100 * t.KanaShare(), t.completed, t.written, 100 * t.StrokeShare(),
                  t.accepted, t.strokes);
    std::string row = line;
    std::snprintf(line, sizeof line, "rejected: start %d, region %d, end %d  ", t.missedStart,
                  t.leftRegion, t.missedEnd);
    row += line;
    if (t.unfitted)
        row += "unfitted: " + std::to_string(t.unfitted) + " strokes, " +
               std::to_string(t.kanaUnfitted) + " kana  ";
    row += "worst:";
    for (const auto& [file, share] : t.Worst(10)) {
        std::snprintf(line, sizeof line, " %s %.0f%%", file.c_str(), 100 * share);
        row += line;
    }
    return row;
}

class OtherHands : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string previous = eng::Resources::Root();
        eng::Resources::SetRoot(KANA_ASSET_DIR);
        for (int set : {0, 1, 3, 4})
            for (const KanaEntry& e : KanaSetEntries(set))
                s_kana.push_back({e.fileName, KanaOfLabel(e.label, false),
                                  StrokeTemplate::Load("Kakujun/" + e.fileName)});
        eng::Resources::SetRoot(previous);
        // KANA_HAND_SEED picks another stream of variation, for trying the templates on more
        // writings than the suite's own.
        const char* stream = std::getenv("KANA_HAND_SEED");
        std::mt19937 rng(stream ? unsigned(std::strtoul(stream, nullptr, 10)) : 7u);
        for (const char* name : kHandNames) {
            Hand hand = hands::ReadHand(name);
            s_hands.push_back(hand);
            Tally& plain = s_plain[name];
            Tally& varied = s_varied[name];
            for (const Kana& k : s_kana) {
                if (!k.t) continue;
                auto found = hand.kana.find(k.file);
                HandKana none;
                none.strokes.assign(k.t->strokes.size(), std::nullopt);
                auto strokes =
                    hands::OntoTemplate(found != hand.kana.end() ? found->second : none, *k.t);
                Write(k, strokes, name, plain);
                for (int seed = 0; seed < kVariationSeeds; ++seed) {
                    auto varying = hands::Vary(strokes, rng);
                    Write(k, varying, std::string(name) + " varied", varied);
                    Write(k, varying, std::string(name) + " varied", s_allVaried);
                }
            }
        }
        std::printf(
            "Other hands (each kana written once), then with natural variation "
            "(%d writings of each kana per hand):\n",
            kVariationSeeds);
        for (const char* name : kHandNames) std::printf("%s\n", Row(name, s_plain[name]).c_str());
        for (const char* name : kHandNames) {
            std::printf("%s, rejected strokes:", name);
            for (const auto& [where, count] : s_plain[name].rejected)
                std::printf(" [%s]", where.c_str());
            std::printf("\n");
        }
        for (const char* name : kHandNames)
            std::printf("%s\n", Row(std::string(name) + " varied", s_varied[name]).c_str());
        std::printf("%s\n", Row("all varied", s_allVaried).c_str());
    }
    static void TearDownTestSuite() {
        s_kana.clear();
        s_hands.clear();
    }
    static std::vector<Kana> s_kana;
    static std::vector<Hand> s_hands;
    static std::map<std::string, Tally> s_plain, s_varied;
    static Tally s_allVaried;
};
std::vector<Kana> OtherHands::s_kana;
std::vector<Hand> OtherHands::s_hands;
std::map<std::string, Tally> OtherHands::s_plain, OtherHands::s_varied;
Tally OtherHands::s_allVaried;

TEST_F(OtherHands, EveryHandIsFittedAndItsFailedFitsAreNamed) {
    ASSERT_EQ(s_kana.size(), 142u);
    for (const Hand& hand : s_hands) {
        SCOPED_TRACE(hand.name);
        ASSERT_TRUE(hand.error.empty()) << hand.error;
        EXPECT_EQ(hand.kana.size(), s_kana.size());
        for (const Kana& k : s_kana) {
            auto found = hand.kana.find(k.file);
            ASSERT_NE(found, hand.kana.end()) << k.file << " missing";
            ASSERT_TRUE(k.t) << k.file;
            EXPECT_EQ(found->second.strokes.size(), k.t->strokes.size()) << k.file;
            if (!found->second.failures.empty())
                std::printf("%s %s unfitted:%s\n", hand.name.c_str(), k.file.c_str(),
                            found->second.failures.front().c_str());
        }
        // Most of every hand is fitted, so that what is judged is most of the kana (the brush,
        // whose strokes break up and widen most, the least of them).
        EXPECT_GE(s_plain[hand.name].FittedShare(), 0.85) << Row(hand.name, s_plain[hand.name]);
    }
}

// What the templates aim for: every font hand has 99% of its strokes accepted and 97% of its
// kana completed, and hands with natural variation complete 97% of their writings and every kana
// at least 90% of the time. Not all of it is reached: the voicing ticks lie a tick's width
// apart while hands place them farther than that from ours, and the first tick's marks stop
// short of the second so that the second never counts in its place; the hands' first ticks that
// lie towards the second are lost with it. What is reached is held by the floors below
// (measured, a little under), so that a change that loses ground fails; the goals are printed
// beside them.
constexpr double kStrokeGoal = 0.99, kKanaGoal = 0.97, kVariedGoal = 0.97, kEachKanaGoal = 0.90;
struct Floor {
    const char* hand;
    double strokes, kana;
};
const Floor kFloors[] = {{"longhand", 0.95, 0.875},
                         {"handwriting", 0.91, 0.79},
                         {"brush", 0.88, 0.80},
                         {"mincho", 0.985, 0.97}};
constexpr double kVariedFloor = 0.835;
// Kana that varied hands complete less than kEachKanaGoal of the time, at most.
constexpr int kBelowEachKanaGoalAtMost = 60;

TEST_F(OtherHands, EachFontHandHasItsStrokesAcceptedAndItsKanaCompleted) {
    for (const Floor& f : kFloors) {
        const Tally& t = s_plain[f.hand];
        std::printf("%s: strokes %.1f%% (goal %.0f%%), kana %.1f%% (goal %.0f%%)\n", f.hand,
                    100 * t.StrokeShare(), 100 * kStrokeGoal, 100 * t.KanaShare(), 100 * kKanaGoal);
        EXPECT_GE(t.StrokeShare(), std::min(f.strokes, kStrokeGoal)) << Row(f.hand, t);
        EXPECT_GE(t.KanaShare(), std::min(f.kana, kKanaGoal)) << Row(f.hand, t);
    }
}

TEST_F(OtherHands, HandsWithNaturalVariationCompleteTheirKana) {
    const Tally& t = s_allVaried;
    EXPECT_GE(t.written, 100 * kVariationSeeds * int(std::size(kHandNames)));
    int below = 0;
    for (const auto& [file, share] : t.Worst(142)) below += share < kEachKanaGoal;
    std::printf("varied: kana %.1f%% (goal %.0f%%), kana below %.0f%%: %d (goal none)\n",
                100 * t.KanaShare(), 100 * kVariedGoal, 100 * kEachKanaGoal, below);
    EXPECT_GE(t.KanaShare(), std::min(kVariedFloor, kVariedGoal)) << Row("all varied", t);
    EXPECT_LE(below, kBelowEachKanaGoalAtMost);
}

// A wrong stroke accepted teaches the wrong stroke: none, for any hand, plain or varied.
TEST_F(OtherHands, NoHandHasAStrokeBackwardsOrTheNextStrokeInItsPlaceAccepted) {
    std::vector<const Tally*> all{&s_allVaried};
    for (const char* name : kHandNames) all.push_back(&s_plain[name]);
    int tried = 0;
    for (const Tally* t : all) {
        tried += t->reversedTried + t->nextTried;
        for (const std::string& w : t->wrongAccepts) ADD_FAILURE() << "accepted: " << w;
    }
    EXPECT_GT(tried, 0);
    std::printf(
        "backwards and next-stroke writings tried: %d (next strokes alike as paths, not judged: "
        "%d)\n",
        tried, s_allVaried.nextAlike);
}

}  // namespace
