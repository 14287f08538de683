/*
 * Checks the easing curves by sampling them, by known values and by their names. Each curve goes
 * through the common rules: exact end points, clamped input, no jumps and a name that reads back.
 * Narrower groups then add what holds for some curves only, such as never falling, or passing
 * beyond the range from 0 to 1. The parameter lists decide which curve meets which rule, so a new
 * curve is tested only once it is added to them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/engine/Ease.h"

namespace eng {
namespace {

// Feeds the tests that hold for every curve; a curve missing here skips them without any failure.
const std::vector<Ease> kAllEases = {
    Ease::Linear,   Ease::InQuad,     Ease::OutQuad,   Ease::InOutQuad,  Ease::InQuart,
    Ease::OutQuart, Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,
    Ease::InExpo,   Ease::OutExpo,    Ease::InOutExpo, Ease::OutElastic, Ease::Spring,
    Ease::InBack,   Ease::OutBack,
};

// Samples the curve at N + 1 evenly spaced points of [0, 1].
std::vector<float> Sample(Ease ease, int n = 1000) {
    std::vector<float> values;
    // Dividing by n makes the first and last samples fall exactly on 0 and 1, which adding up a
    // step would not ensure.
    for (int i = 0; i <= n; ++i) values.push_back(Evaluate(ease, static_cast<float>(i) / n));
    return values;
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique
// within a suite, so EaseName must keep to that.
std::string NameOfEase(const ::testing::TestParamInfo<Ease>& param) {
    return std::string(EaseName(param.param));
}

class EveryEase : public ::testing::TestWithParam<Ease> {};

TEST_P(EveryEase, EndPointsAreExactAndInputIsClamped) {
    const Ease ease = GetParam();
    EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
    EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
    // NaN compares false with everything and would slip through a clamp made of plain comparisons;
    // it has to give 0.
    EXPECT_EQ(Evaluate(ease, std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

// A curve that misses its end points and is patched there shows a jump next to them.
TEST_P(EveryEase, HasNoJumps) {
    const std::vector<float> values = Sample(GetParam());
    for (std::size_t i = 1; i < values.size(); ++i) {
        // Samples lie 0.001 apart, so the limit of 0.05 allows a slope of up to 50.
        EXPECT_LT(std::abs(values[i] - values[i - 1]), 0.05f)
            << "between samples " << i - 1 << " and " << i;
    }
}

TEST_P(EveryEase, NameRoundTrips) {
    const Ease ease = GetParam();
    // EaseFromName gives an optional, and an empty one never equals a curve, so an unknown name
    // fails here too.
    EXPECT_EQ(EaseFromName(EaseName(ease)), ease);
}

INSTANTIATE_TEST_SUITE_P(Eases, EveryEase, ::testing::ValuesIn(kAllEases), NameOfEase);

// Leaves out OutElastic, Spring, InBack and OutBack, which go beyond the unit range on purpose, as
// the overshoot tests below require.
class MonotonicEase : public ::testing::TestWithParam<Ease> {};

TEST_P(MonotonicEase, NeverFallsNorLeavesTheUnitRange) {
    const std::vector<float> values = Sample(GetParam());
    for (std::size_t i = 1; i < values.size(); ++i) {
        EXPECT_GE(values[i], values[i - 1]) << "at sample " << i;
        EXPECT_GE(values[i], 0.0f);
        EXPECT_LE(values[i], 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Eases, MonotonicEase,
                         ::testing::Values(Ease::Linear, Ease::InQuad, Ease::OutQuad,
                                           Ease::InOutQuad, Ease::InQuart, Ease::OutQuart,
                                           Ease::InOutQuart, Ease::InQuint, Ease::OutQuint,
                                           Ease::InOutQuint, Ease::InExpo, Ease::OutExpo,
                                           Ease::InOutExpo),
                         NameOfEase);

// Known values of the standard curves; a curve wired to the wrong formula fails here.
struct KnownValue {
    Ease ease;
    float t;
    float expected;
};

class EaseKnownValue : public ::testing::TestWithParam<KnownValue> {};

TEST_P(EaseKnownValue, MatchesTheCurve) {
    const KnownValue& c = GetParam();
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4f) << EaseName(c.ease) << " at " << c.t;
}

// The value that 2^(10(t - 1)) still has at t = 0. The expected exponential values subtract it and
// rescale by 1 - 2^-10, so that the curve runs from exactly 0 to exactly 1.
const float kExpoFloor = std::pow(2.0f, -10.0f);

// InExpo at 0.5 is expected at 31/1023, about 0.0303, where the plain power gives 0.03125; the
// tolerance of 1e-4 tells them apart. These cases keep their default numbered names, since
// InOutQuad occurs twice.
INSTANTIATE_TEST_SUITE_P(
    Eases, EaseKnownValue,
    ::testing::Values(
        KnownValue{Ease::Linear, 0.3f, 0.3f}, KnownValue{Ease::InQuad, 0.5f, 0.25f},
        KnownValue{Ease::OutQuad, 0.5f, 0.75f}, KnownValue{Ease::InOutQuad, 0.25f, 0.125f},
        KnownValue{Ease::InOutQuad, 0.5f, 0.5f}, KnownValue{Ease::InQuart, 0.5f, 0.0625f},
        KnownValue{Ease::OutQuart, 0.5f, 0.9375f}, KnownValue{Ease::InOutQuart, 0.25f, 0.03125f},
        KnownValue{Ease::InQuint, 0.5f, 0.03125f}, KnownValue{Ease::OutQuint, 0.5f, 0.96875f},
        KnownValue{Ease::InOutQuint, 0.75f, 0.984375f},
        KnownValue{Ease::InExpo, 0.5f, (std::pow(2.0f, -5.0f) - kExpoFloor) / (1 - kExpoFloor)},
        KnownValue{Ease::OutExpo, 0.5f, (1 - std::pow(2.0f, -5.0f)) / (1 - kExpoFloor)},
        KnownValue{Ease::InOutExpo, 0.5f, 0.5f}));

// Takes the highest of 1001 samples, so the result can lie slightly below the true peak.
float MaxOver(Ease ease) {
    const std::vector<float> values = Sample(ease);
    return *std::max_element(values.begin(), values.end());
}

TEST(EaseOvershoot, SpringPeaksShortlyAboveOneAndSettles) {
    const float peak = MaxOver(Ease::Spring);
    EXPECT_GT(peak, 1.05f);
    EXPECT_LT(peak, 1.15f);
    // From t = 0.6 on the spring must stay within 0.01 of its goal, so a later swing would fail
    // even if the peak were right.
    for (float t = 0.6f; t <= 1.0f; t += 0.01f)
        EXPECT_NEAR(Evaluate(Ease::Spring, t), 1.0f, 0.01f) << t;
}

// The house-ad panel's parts pop in past full size and shrink away after a small wind-up.
TEST(EaseOvershoot, BackCurvesOvershootAtTheirFarEnd) {
    EXPECT_GT(MaxOver(Ease::OutBack), 1.05f);
    const std::vector<float> in = Sample(Ease::InBack);
    // InBack goes past its range downwards, below 0, so the minimum is what counts here.
    EXPECT_LT(*std::min_element(in.begin(), in.end()), -0.05f);
}

TEST(EaseOvershoot, ElasticOutOvershootsOne) {
    EXPECT_GT(MaxOver(Ease::OutElastic), 1.05f);
}

// An unknown name, a wrong first letter or an empty text gives no curve at all, not a default one.
TEST(EaseNames, LayoutNamesAreCaseSensitive) {
    EXPECT_EQ(EaseFromName("easeOutExpo"), Ease::OutExpo);
    EXPECT_EQ(EaseFromName("easeOutElastic"), Ease::OutElastic);
    EXPECT_EQ(EaseFromName("spring"), Ease::Spring);
    EXPECT_EQ(EaseFromName("linear"), Ease::Linear);
    EXPECT_EQ(EaseFromName("EaseOutExpo"), std::nullopt);
    EXPECT_EQ(EaseFromName("easeOutBounce"), std::nullopt);
    EXPECT_EQ(EaseFromName(""), std::nullopt);
}

}  // namespace
}  // namespace eng
