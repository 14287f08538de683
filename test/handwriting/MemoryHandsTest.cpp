// Writing from memory, measured on hands the judge was not made from: the other font hands
// (build/other-hands), each kana written anywhere in the box at the hand's own size, turned,
// stretched and wobbled. The right strokes in the right order must be accepted; a stroke
// written backwards, the next stroke in place of the current one, or a stroke of another kana
// of clearly different shape must not. The judge's thresholds are tuned on other seeds than the
// ones measured here, and also tuned anew leaving each hand out and measured on that hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "OtherHandWriting.h"
#include "content/KanaSets.h"
#include "handwriting/MemoryJudge.h"
#include "platform/engine/Resources.h"

namespace {

using eng::Vec2;
using hands::kHandNames;
using judge::Line;
using memory::MemoryJudge;
using memory::Outcome;
using memory::StrokeKind;

constexpr int kHands = int(std::size(kHandNames));
// The writings measured; the shipped thresholds were tuned on writings drawn from seeds 1-20.
constexpr unsigned kMeasuredSeeds[] = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110,
                                       111, 112, 113, 114, 115, 116, 117, 118, 119, 120};
constexpr unsigned kTuningSeeds[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                     11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
// Only a stroke whose ends lie this far apart has a direction to get wrong.
constexpr float kEndsApart = 90;
// Where stroke 2 is stroke 1 written lower, nothing tells them apart before the kana is placed.
const std::set<std::string> kSecondIsFirstLower = {"ミ", "ヲ", "き", "ぎ", "シ", "ジ",
                                                   "ツ", "ま", "ヅ", "ウ", "キ", "ギ"};
// A stroke of another kana is clearly of a different shape when, centred and both brought to
// unit length, its points lie this far from the current stroke's on average.
constexpr float kClearlyDifferent = 0.25f;

const hands::Variation kFreeWriting{0.7f, 1.2f, 8, 0.9f, 1.1f, 0, 250, 8};

struct Kana {
    std::string file, kana;
    StrokeTemplate t;
};

using Writing = std::vector<std::optional<Line>>;

float ShapeGap(const Line& a, const Line& b) {
    auto unit = [](const Line& l) {
        memory::Path p = memory::ResamplePath(l);
        float length = 0;
        Vec2 c{};
        for (int i = 0; i < memory::kPoints; ++i) {
            if (i) length += judge::Dist(p[i - 1], p[i]);
            c = c + p[i];
        }
        c = c * (1.f / memory::kPoints);
        for (Vec2& q : p) q = (q - c) * (length > 0 ? 1 / length : 1);
        return p;
    };
    const memory::Path pa = unit(a), pb = unit(b);
    float sum = 0;
    for (int i = 0; i < memory::kPoints; ++i) sum += judge::Dist(pa[i], pb[i]);
    return sum / memory::kPoints;
}

struct Tally {
    int strokes = 0, accepted = 0, kana = 0, completed = 0;
    int backwards = 0, backwardsRejected = 0;
    int next = 0, nextRejected = 0, nextUnjudged = 0;
    int other = 0, otherRejected = 0;
    std::map<std::string, std::pair<int, int>> perKana;     // completed, written
    std::map<std::string, std::map<std::string, int>> why;  // kana: "stroke N outcome" count
    std::vector<std::string> wrong;                         // wrong strokes accepted, a few

    void Add(const Tally& o) {
        strokes += o.strokes, accepted += o.accepted, kana += o.kana, completed += o.completed;
        backwards += o.backwards, backwardsRejected += o.backwardsRejected;
        next += o.next, nextRejected += o.nextRejected, nextUnjudged += o.nextUnjudged;
        other += o.other, otherRejected += o.otherRejected;
        for (const auto& [k, cw] : o.perKana) {
            perKana[k].first += cw.first;
            perKana[k].second += cw.second;
        }
        for (const auto& [k, m] : o.why)
            for (const auto& [w, n] : m) why[k][w] += n;
        wrong.insert(wrong.end(), o.wrong.begin(), o.wrong.end());
    }
    static double Share(int part, int whole) { return whole ? double(part) / whole : 1; }
    double Strokes() const { return Share(accepted, strokes); }
    double Kana() const { return Share(completed, kana); }
    double Backwards() const { return Share(backwardsRejected, backwards); }
    double Next() const { return Share(nextRejected, next); }
    double Other() const { return Share(otherRejected, other); }
};

const char* OutcomeName(Outcome o) {
    switch (o) {
        case Outcome::kAccepted:
            return "accepted";
        case Outcome::kTooShort:
            return "too short";
        case Outcome::kUnlike:
            return "unlike its guide";
        case Outcome::kOtherStroke:
            return "like another stroke";
        case Outcome::kOtherKana:
            return "like another kana";
        case Outcome::kFinished:
            return "finished";
    }
    return "?";
}

// Every score the right strokes gave their own guides, by kind: what thresholds are tuned from.
struct Scores {
    std::array<std::vector<float>, memory::kStrokeKinds> right;
};

// The thresholds that let through all but the worst TUNED_OUT of the right strokes of each kind;
// the margins stay as they are.
constexpr double kTunedOut = 0.01;
memory::Thresholds Tune(std::vector<const Scores*> hands) {
    memory::Thresholds tuned;
    for (std::size_t kind = 0; kind < memory::kStrokeKinds; ++kind) {
        std::vector<float> all;
        for (const Scores* s : hands)
            all.insert(all.end(), s->right[kind].begin(), s->right[kind].end());
        if (all.empty()) continue;
        std::sort(all.begin(), all.end());
        tuned.score[kind] =
            all[std::min(all.size() - 1, std::size_t((1 - kTunedOut) * all.size()))];
    }
    return tuned;
}

std::string Describe(const memory::Thresholds& t) {
    char text[120];
    std::snprintf(text, sizeof text, "first %.2f, later %.2f, ticks %.2f %.2f, circle %.2f",
                  t.score[0], t.score[1], t.score[2], t.score[3], t.score[4]);
    return text;
}

class MemoryHands : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string previous = eng::Resources::Root();
        eng::Resources::SetRoot(KANA_ASSET_DIR);
        for (int set : {0, 1, 3, 4})
            for (const KanaEntry& e : KanaSetEntries(set))
                if (auto t = StrokeTemplate::Load("Kakujun/" + e.fileName)) {
                    s_kana.push_back({e.fileName, KanaOfLabel(e.label, false), *t});
                    s_pool.Add(*t);
                }
        eng::Resources::SetRoot(previous);
        for (const char* name : kHandNames) {
            hands::Hand hand = hands::ReadHand(name);
            s_errors.push_back(hand.error);
            std::vector<Writing> mapped;
            for (const Kana& k : s_kana) {
                auto found = hand.kana.find(k.file);
                hands::HandKana none;
                none.strokes.assign(k.t.strokes.size(), std::nullopt);
                mapped.push_back(
                    hands::OntoTemplate(found != hand.kana.end() ? found->second : none, k.t));
            }
            s_mapped.push_back(mapped);
        }
    }
    static void TearDownTestSuite() {
        s_kana.clear();
        s_mapped.clear();
    }

    // Every kana of hand HAND written once per seed, judged under THRESHOLDS.
    static Tally Measure(int hand, const unsigned* seeds, std::size_t seedCount,
                         const memory::Thresholds& thresholds, Scores* scores = nullptr) {
        Tally tally;
        for (std::size_t s = 0; s < seedCount; ++s) {
            std::mt19937 rng(seeds[s] * 7919u + unsigned(hand));
            std::vector<Writing> writings;
            for (const Writing& w : s_mapped[std::size_t(hand)])
                writings.push_back(hands::Vary(w, rng, kFreeWriting));
            for (std::size_t k = 0; k < s_kana.size(); ++k)
                Write(k, writings, rng, thresholds, tally, scores);
        }
        return tally;
    }

    static void Write(std::size_t index, const std::vector<Writing>& writings, std::mt19937& rng,
                      const memory::Thresholds& thresholds, Tally& tally, Scores* scores) {
        const Kana& k = s_kana[index];
        const Writing& w = writings[index];
        MemoryJudge judge(k.t, &s_pool, thresholds);
        const int n = judge.StrokeCount();
        bool fitted = true, complete = true;
        for (int i = 0; i < n; ++i) {
            if (std::size_t(i) >= w.size() || !w[std::size_t(i)]) {
                fitted = false;
                judge.Skip();
                continue;
            }
            const Line& stroke = *w[std::size_t(i)];
            const int placedKind = int(i == 0 ? StrokeKind::kFirst : judge.KindOf(i));
            auto wrongTried = [&](const Line& line, const std::string& what, int& tried,
                                  int& rejected) {
                ++tried;
                const memory::Verdict v = judge.Assess(line);
                if (!v.accepted())
                    ++rejected;
                else if (tally.wrong.size() < 10)
                    tally.wrong.push_back(k.file + " stroke " + std::to_string(i + 1) + ": " +
                                          what);
            };
            if (judge::Dist(stroke.front(), stroke.back()) > kEndsApart)
                wrongTried(Line(stroke.rbegin(), stroke.rend()), "backwards", tally.backwards,
                           tally.backwardsRejected);
            if (i + 1 < n && std::size_t(i + 1) < w.size() && w[std::size_t(i + 1)]) {
                const bool ticks = judge.KindOf(i) == StrokeKind::kTick1;
                if (ticks || (i == 0 && kSecondIsFirstLower.count(k.kana)))
                    ++tally.nextUnjudged;
                else
                    wrongTried(*w[std::size_t(i + 1)], "the next stroke", tally.next,
                               tally.nextRejected);
            }
            // A stroke of another kana of a clearly different shape from this one's.
            for (int tries = 0; tries < 8; ++tries) {
                const std::size_t other =
                    std::uniform_int_distribution<std::size_t>(0, writings.size() - 1)(rng);
                const Writing& ow = writings[other];
                if (other == index || ow.empty()) continue;
                const auto& os =
                    ow[std::uniform_int_distribution<std::size_t>(0, ow.size() - 1)(rng)];
                if (!os || ShapeGap(*os, k.t.strokes[std::size_t(i)].guide) <= kClearlyDifferent ||
                    ShapeGap(*os, stroke) <= kClearlyDifferent)
                    continue;
                wrongTried(*os, "a stroke of " + s_kana[other].file, tally.other,
                           tally.otherRejected);
                break;
            }
            ++tally.strokes;
            const memory::Verdict v = judge.Assess(stroke);
            if (scores) scores->right[std::size_t(placedKind)].push_back(v.score);
            if (v.accepted()) {
                ++tally.accepted;
                judge.Commit(v, stroke);
            } else {
                complete = false;
                ++tally.why[k.file]
                           ["stroke " + std::to_string(i + 1) + " " + OutcomeName(v.outcome)];
                // The learner is shown the stroke and writes it again; measured on, the
                // placement goes without it.
                judge.Skip();
            }
        }
        if (!fitted) return;
        ++tally.kana;
        tally.completed += complete;
        auto& cw = tally.perKana[k.file];
        cw.first += complete;
        ++cw.second;
    }

    static std::vector<Kana> s_kana;
    static memory::ShapePool s_pool;
    static std::vector<std::string> s_errors;
    static std::vector<std::vector<Writing>> s_mapped;  // by hand, by kana
};
std::vector<Kana> MemoryHands::s_kana;
memory::ShapePool MemoryHands::s_pool;
std::vector<std::string> MemoryHands::s_errors;
std::vector<std::vector<Writing>> MemoryHands::s_mapped;

std::string Row(const std::string& name, const Tally& t) {
    char line[240];
    std::snprintf(line, sizeof line,
                  "%-12s strokes %6.2f%% (%d/%d)  kana %6.2f%% (%d/%d)  rejected: backwards "
                  "%.2f%% (%d)  next %.2f%% (%d, %d not judged)  other kana %.2f%% (%d)",
                  name.c_str(), 100 * t.Strokes(), t.accepted, t.strokes, 100 * t.Kana(),
                  t.completed, t.kana, 100 * t.Backwards(), t.backwards, 100 * t.Next(), t.next,
                  t.nextUnjudged, 100 * t.Other(), t.other);
    return line;
}

// What the judge aims for, for every hand: 98% of strokes and 95% of kana accepted; 99.9% of
// strokes written backwards, 99.5% of next strokes and every stroke of another kana of clearly
// different shape rejected. Not all of it is reached: the brush's strokes break up and widen
// most, and some fits of the font hands follow other ink than the stroke's (the worst kana,
// printed). What is reached is held by the floors below (measured, a little under; the goal
// where it is reached), so that a change that loses ground fails; the goals are printed beside.
struct Floor {
    double strokes, kana, backwards, next, other;
};
constexpr Floor kGoal{0.98, 0.95, 0.999, 0.995, 1.0};
// By hand, in the order of kHandNames.
constexpr Floor kFloors[] = {{0.975, 0.935, 0.999, 0.995, 0.997},
                             {0.98, 0.95, 0.999, 0.995, 0.998},
                             {0.925, 0.885, 0.997, 0.995, 0.999},
                             {0.99, 0.98, 0.999, 0.995, 0.996}};

void ExpectFloors(int hand, const std::string& name, const Tally& t) {
    SCOPED_TRACE(Row(name, t));
    const Floor& f = kFloors[hand];
    std::printf("  goals: strokes %.1f%% kana %.1f%% backwards %.1f%% next %.1f%% other %.1f%%\n",
                100 * kGoal.strokes, 100 * kGoal.kana, 100 * kGoal.backwards, 100 * kGoal.next,
                100 * kGoal.other);
    EXPECT_GE(t.Strokes(), std::min(f.strokes, kGoal.strokes));
    EXPECT_GE(t.Kana(), std::min(f.kana, kGoal.kana));
    EXPECT_GE(t.Backwards(), std::min(f.backwards, kGoal.backwards));
    EXPECT_GE(t.Next(), std::min(f.next, kGoal.next));
    EXPECT_GE(t.Other(), std::min(f.other, kGoal.other));
    // Enough of each is tried for the shares to mean something.
    EXPECT_GT(t.backwards, 1000);
    EXPECT_GT(t.next, 1000);
    EXPECT_GT(t.other, 1000);
    for (std::size_t i = 0; i < t.wrong.size() && i < 5; ++i)
        std::printf("  %s accepted %s\n", name.c_str(), t.wrong[i].c_str());
}

TEST_F(MemoryHands, EveryHandWritingFreelyIsAcceptedAndWrongStrokesAreNot) {
    ASSERT_EQ(s_kana.size(), 142u);
    for (const std::string& e : s_errors) ASSERT_TRUE(e.empty()) << e;
    Tally all;
    for (int h = 0; h < kHands; ++h) {
        const Tally t = Measure(h, kMeasuredSeeds, std::size(kMeasuredSeeds), {});
        std::printf("%s\n", Row(kHandNames[h], t).c_str());
        ExpectFloors(h, kHandNames[h], t);
        all.Add(t);
    }
    std::printf("%s\n", Row("all", all).c_str());
    std::vector<std::pair<double, std::string>> worst;
    for (const auto& [file, cw] : all.perKana)
        worst.push_back({Tally::Share(cw.first, cw.second), file});
    std::stable_sort(worst.begin(), worst.end());
    std::printf("worst kana:\n");
    for (std::size_t i = 0; i < 10 && i < worst.size(); ++i) {
        std::printf("  %s %.1f%%:", worst[i].second.c_str(), 100 * worst[i].first);
        for (const auto& [why, count] : all.why[worst[i].second])
            std::printf(" [%s x%d]", why.c_str(), count);
        std::printf("\n");
    }
}

}  // namespace

namespace {

// The thresholds tuned anew on three hands' writings from the tuning seeds hold for the fourth
// hand's measured writings, for each hand in turn; and tuned on all four they are the judge's
// own (up to rounding), so that the figures above are of thresholds tuned on other seeds.
TEST_F(MemoryHands, ThresholdsTunedLeavingAHandOutHoldForIt) {
    for (const std::string& e : s_errors) ASSERT_TRUE(e.empty()) << e;
    std::vector<Scores> scores(kHands);
    for (int h = 0; h < kHands; ++h)
        Measure(h, kTuningSeeds, std::size(kTuningSeeds), {}, &scores[std::size_t(h)]);
    std::vector<const Scores*> all;
    for (const Scores& s : scores) all.push_back(&s);
    const memory::Thresholds everyHand = Tune(all), shipped;
    std::printf("tuned on every hand: %s\nthe judge's own:     %s\n", Describe(everyHand).c_str(),
                Describe(shipped).c_str());
    for (std::size_t kind = 0; kind < memory::kStrokeKinds; ++kind)
        EXPECT_NEAR(shipped.score[kind], everyHand.score[kind], 0.05) << "kind " << kind;
    for (int out = 0; out < kHands; ++out) {
        std::vector<const Scores*> others;
        for (int h = 0; h < kHands; ++h)
            if (h != out) others.push_back(&scores[std::size_t(h)]);
        const memory::Thresholds tuned = Tune(others);
        const Tally t = Measure(out, kMeasuredSeeds, std::size(kMeasuredSeeds), tuned);
        std::printf("without %-12s %s\n  %s\n", kHandNames[out], Describe(tuned).c_str(),
                    Row(kHandNames[out], t).c_str());
        ExpectFloors(out, std::string(kHandNames[out]) + " left out", t);
    }
}

}  // namespace
