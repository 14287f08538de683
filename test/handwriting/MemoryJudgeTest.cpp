#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/KanaSets.h"
#include "handwriting/MemoryJudge.h"
#include "platform/engine/Resources.h"

namespace {

using eng::Vec2;
using memory::Line;
using memory::MemoryJudge;
using memory::Outcome;
using memory::StrokeKind;

class MemoryJudgeTest : public ::testing::Test {
  protected:
    static std::optional<StrokeTemplate> Template(const std::string& file) {
        std::string previous = eng::Resources::Root();
        eng::Resources::SetRoot(KANA_ASSET_DIR);
        auto t = StrokeTemplate::Load("Kakujun/" + file);
        eng::Resources::SetRoot(previous);
        return t;
    }
};

// The guide moved, scaled about the box's centre and turned: a learner's own writing.
Line Placed(const std::vector<Vec2>& guide, float scale, float degrees, Vec2 shift) {
    const float turn = degrees * 3.14159265f / 180;
    Line out;
    for (Vec2 p : guide)
        out.push_back({scale * (std::cos(turn) * p.x - std::sin(turn) * p.y) + shift.x,
                       scale * (std::sin(turn) * p.x + std::cos(turn) * p.y) + shift.y});
    return out;
}

// The voicing marks are found from the strokes alone: two ticks at the end of every kana with
// them, a circle at the end of every kana with one, and nothing else anywhere.
TEST_F(MemoryJudgeTest, FindsTheVoicingMarksOfEveryKanaFromItsStrokes) {
    for (int set : {0, 1, 3, 4}) {
        for (const KanaEntry& e : KanaSetEntries(set)) {
            SCOPED_TRACE(e.fileName);
            auto t = Template(e.fileName);
            ASSERT_TRUE(t);
            MemoryJudge judge(*t);
            const int n = judge.StrokeCount();
            const bool voiced = set == 1 || set == 4;
            const bool circle = voiced && RomajiOfLabel(e.label)[0] == 'p';
            std::vector<StrokeKind> want(std::size_t(n), StrokeKind::kLater);
            want[0] = StrokeKind::kFirst;
            if (circle) {
                want[std::size_t(n - 1)] = StrokeKind::kCircle;
            } else if (voiced) {
                want[std::size_t(n - 2)] = StrokeKind::kTick1;
                want[std::size_t(n - 1)] = StrokeKind::kTick2;
            }
            for (int i = 0; i < n; ++i) EXPECT_EQ(judge.KindOf(i), want[std::size_t(i)]) << i;
        }
    }
}

}  // namespace

namespace {

struct WritingCase {
    const char* what;
    const char* file;
    float scale, degrees;
    Vec2 shift;
};

// A kana written whole at the learner's own size, place and slant is accepted stroke by
// stroke, and each stroke's guide carried through the placement lands on the learner's stroke.
TEST_F(MemoryJudgeTest, AcceptsAKanaWrittenAtItsOwnSizeAndPlace) {
    const WritingCase cases[] = {
        {"as the template", "ka", 1, 0, {0, 0}},
        {"small, in a corner", "ka", 0.6f, 0, {-90, 90}},
        {"large and turned", "nu", 1.15f, 7, {10, -5}},
        {"small and turned back", "ga", 0.75f, -6, {50, -50}},
        {"with a circle", "pa", 0.8f, 3, {-40, 30}},
    };
    for (const WritingCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = Template(c.file);
        ASSERT_TRUE(t);
        MemoryJudge judge(*t);
        for (int i = 0; i < judge.StrokeCount(); ++i) {
            const Line stroke =
                Placed(t->strokes[std::size_t(i)].guide, c.scale, c.degrees, c.shift);
            const memory::Verdict v = judge.Judge(stroke);
            ASSERT_EQ(v.outcome, Outcome::kAccepted) << "stroke " << i + 1 << " score " << v.score;
            EXPECT_EQ(v.stroke, i);
            if (i + 1 < judge.StrokeCount()) {
                // Where the next stroke is expected: on the learner's next stroke.
                const Line next =
                    Placed(t->strokes[std::size_t(i + 1)].guide, c.scale, c.degrees, c.shift);
                const Line expected = judge.Expected(i + 1);
                ASSERT_FALSE(expected.empty());
                const Vec2 a = expected.front() - next.front(), b = expected.back() - next.back();
                EXPECT_LT(std::hypot(a.x, a.y) + std::hypot(b.x, b.y), 0.25f * 500 * c.scale)
                    << "stroke " << i + 2;
            }
        }
        EXPECT_TRUE(judge.Finished());
        EXPECT_EQ(judge.Assess(Placed(t->strokes[0].guide, c.scale, c.degrees, c.shift)).outcome,
                  Outcome::kFinished);
    }
}

// Wrong strokes are answered and leave the writing as it was: a stroke backwards, the next
// stroke first, a tap; the right stroke still counts after them.
TEST_F(MemoryJudgeTest, RejectsWrongStrokesAndKeepsItsPlace) {
    auto t = Template("ka");
    ASSERT_TRUE(t);
    MemoryJudge judge(*t);
    const Line first = Placed(t->strokes[0].guide, 0.8f, 0, {20, -10});
    const Line second = Placed(t->strokes[1].guide, 0.8f, 0, {20, -10});
    const Line third = Placed(t->strokes[2].guide, 0.8f, 0, {20, -10});
    struct Wrong {
        const char* what;
        Line stroke;
    };
    const Wrong before[] = {
        {"the first stroke backwards", Line(first.rbegin(), first.rend())},
        {"the second stroke first", second},
        {"a tap", {first[0], first[0] + Vec2{3, 2}}},
        {"a single point", {first[0]}},
    };
    for (const Wrong& w : before) {
        SCOPED_TRACE(w.what);
        const memory::Verdict v = judge.Judge(w.stroke);
        EXPECT_FALSE(v.accepted());
        EXPECT_EQ(v.stroke, 0);
        EXPECT_EQ(judge.Current(), 0);
    }
    ASSERT_TRUE(judge.Judge(first).accepted());
    const Wrong after[] = {
        {"the second stroke backwards", Line(second.rbegin(), second.rend())},
        {"the third stroke second", third},
        {"the first stroke again", first},
    };
    for (const Wrong& w : after) {
        SCOPED_TRACE(w.what);
        EXPECT_FALSE(judge.Judge(w.stroke).accepted());
        EXPECT_EQ(judge.Current(), 1);
    }
    EXPECT_TRUE(judge.Judge(second).accepted());
    EXPECT_TRUE(judge.Judge(third).accepted());
}

// The two voicing ticks count in either order: the one written is the one done.
TEST_F(MemoryJudgeTest, TakesTheVoicingTicksInEitherOrder) {
    auto t = Template("ga");
    ASSERT_TRUE(t);
    MemoryJudge judge(*t);
    const int n = judge.StrokeCount();
    for (int i = 0; i + 2 < n; ++i)
        ASSERT_TRUE(judge.Judge(Placed(t->strokes[std::size_t(i)].guide, 1, 0, {})).accepted());
    const memory::Verdict second =
        judge.Judge(Placed(t->strokes[std::size_t(n - 1)].guide, 1, 0, {}));
    ASSERT_TRUE(second.accepted());
    EXPECT_EQ(second.stroke, n - 1);
    EXPECT_EQ(judge.Current(), n - 2);
    const memory::Verdict first =
        judge.Judge(Placed(t->strokes[std::size_t(n - 2)].guide, 1, 0, {}));
    EXPECT_TRUE(first.accepted());
    EXPECT_TRUE(judge.Finished());
}

}  // namespace

namespace {

// Before anything places the kana, stroke 2 of these is stroke 1 written lower and stands in
// for it; where stroke 2 is the same shape but plainly longer (ニ テ モ) its size tells it apart.
TEST_F(MemoryJudgeTest, TellsWhichFirstStrokesOnlyTheirPlaceSetsApart) {
    struct Case {
        const char* file;
        bool alike;
    };
    const Case cases[] = {{"ki", true},       {"ma", true},       {"gi", true},
                          {"ki_kana", true},  {"si_kana", true},  {"tu_kana", true},
                          {"mi_kana", true},  {"wo_kana", true},  {"zi_kana", true},
                          {"ni_kana", false}, {"te_kana", false}, {"mo_kana", false},
                          {"ka", false},      {"ke", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto t = Template(c.file);
        ASSERT_TRUE(t);
        EXPECT_EQ(MemoryJudge(*t).Alike(0, 1), c.alike);
    }
}

}  // namespace
