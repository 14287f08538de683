// How the writing box takes a finger and an early lift, written through the real box: a press
// just off the start mark counts for a fingertip's contact and not for a mouse; a stroke lifted
// just short of its end mark, having covered most of its guide, counts; one lifted far from it not.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>

#include "../support/BuiltAppTest.h"
#include "StrokeJudge.h"
#include "TracerDriver.h"
#include "content/KanaSets.h"
#include "platform/automation/PointerDevice.h"
#include "platform/engine/Resources.h"

namespace {

using judge::Line;

// The stroke along the guide, its press moved OUTSIDE units past the start mark's rim, away from
// the way the stroke sets off.
Line PressedOffTheStart(const TemplateStroke& s, float outside) {
    const eng::Vec2 centre = s.start.Centre(),
                    ahead = s.guide[std::min<std::size_t>(4, s.guide.size() - 1)];
    eng::Vec2 back = centre - ahead;
    const float n = std::hypot(back.x, back.y);
    back = back * ((s.start.radius + outside) / n);
    Line out{centre + back};
    out.insert(out.end(), s.guide.begin(), s.guide.end());
    return out;
}

// The guide up to the first point within GAP units of the end mark's rim.
Line LiftedShort(const TemplateStroke& s, float gap) {
    Line out;
    for (eng::Vec2 p : s.guide) {
        if (judge::Dist(p, s.end.Centre()) <= s.end.radius + gap) break;
        out.push_back(p);
    }
    return out;
}

struct Case {
    const char* name;
    eng::PointerKind pointer;
    Line (*write)(const TemplateStroke&);
    bool accepted;
};
const Case kCases[] = {
    {"FingerPressedJustOffTheStartMark", eng::PointerKind::Touch,
     [](const TemplateStroke& s) { return PressedOffTheStart(s, 2); }, true},
    {"MousePressedJustOffTheStartMark", eng::PointerKind::Mouse,
     [](const TemplateStroke& s) { return PressedOffTheStart(s, 2); }, false},
    {"FingerPressedFarOffTheStartMark", eng::PointerKind::Touch,
     [](const TemplateStroke& s) { return PressedOffTheStart(s, 8); }, false},
    {"LiftedJustShortOfTheEndMark", eng::PointerKind::Mouse,
     [](const TemplateStroke& s) { return LiftedShort(s, 10); }, true},
    {"LiftedFarShortOfTheEndMark", eng::PointerKind::Mouse,
     [](const TemplateStroke& s) { return LiftedShort(s, 50); }, false},
};

// Named in the test list by its name.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class TracerContact : public content_test::BuiltAppTest,
                      public ::testing::WithParamInterface<Case> {
  protected:
    void TearDown() override {
        eng::UsePointer(eng::PointerKind::Mouse);
        BuiltAppTest::TearDown();
    }
};

TEST_P(TracerContact, TheFirstStrokeOfEveryBasicKana) {
    const Case& c = GetParam();
    eng::UsePointer(c.pointer);
    tracer_test::TracerDriver box(tracer_test::kHandwritingSets[0]);
    ASSERT_TRUE(box.Ready());
    const auto& entries = KanaSetEntries(0);
    int tried = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::optional<StrokeTemplate> t =
            StrokeTemplate::Load("Kakujun/" + entries[i].fileName);
        ASSERT_TRUE(t) << entries[i].fileName;
        const TemplateStroke& first = t->strokes.front();
        // Lifting early is for strokes long enough to lift before their end.
        if (judge::Length(first.guide) < 100) continue;
        // ...and, where it must count, written over most of the guide (an end mark set far back
        // from the guide's end is reached by what covers most of it).
        const Line written = c.write(first);
        if (c.accepted && judge::Length(written) < 0.7f * judge::Length(first.guide)) continue;
        ++tried;
        box.Show(int(i));
        EXPECT_EQ(box.WriteAccepted(written), c.accepted) << entries[i].fileName;
    }
    EXPECT_GT(tried, 10);
}

INSTANTIATE_TEST_SUITE_P(Attempts, TracerContact, ::testing::ValuesIn(kCases),
                         [](const auto& choice) { return std::string(choice.param.name); });

}  // namespace
