/*
 * Checks the static random generator: integer ranges that exclude their upper bound, empty ranges,
 * seeded sequences, rough uniformity, shuffling and floats below one. The generator's state is
 * shared by the whole process, so the tests whose outcome depends on the draws call Random::Seed
 * first and draw afterwards, which makes every run repeat the same numbers. The empty-range test
 * needs no seed because its result is fixed by the arguments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <random>
#include <vector>

#include "platform/engine/Random.h"

namespace eng {
namespace {

TEST(RandomTest, RangeStaysWithinItsBounds) {
    struct Bounds {
        int lo, hi;
    };
    Random::Seed(7);
    for (const Bounds b :
         {Bounds{0, 1}, Bounds{0, 2}, Bounds{-5, 5}, Bounds{10, 13}, Bounds{INT_MIN, INT_MAX},
          Bounds{INT_MIN, INT_MIN + 2}, Bounds{INT_MAX - 2, INT_MAX}}) {
        SCOPED_TRACE(std::to_string(b.lo) + ".." + std::to_string(b.hi));
        // Starting from the opposite extremes lets the first draw replace both values.
        int seenLo = INT_MAX, seenHi = INT_MIN;
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(b.lo, b.hi);
            ASSERT_GE(v, b.lo);
            ASSERT_LT(v, b.hi);
            seenLo = std::min(seenLo, v);
            seenHi = std::max(seenHi, v);
        }
        // Only spans of up to 10 values are sure enough to show both ends in 2000 draws. The
        // subtraction is done in long long because INT_MAX - INT_MIN overflows an int.
        if (static_cast<long long>(b.hi) - b.lo <= 10) {
            EXPECT_EQ(seenLo, b.lo);
            EXPECT_EQ(seenHi, b.hi - 1);
        }
    }
}

TEST(RandomTest, EmptyRangeGivesItsMinimum) {
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(5, -2), 5);
    EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(RandomTest, SameSeedGivesTheSameSequenceOnEveryPlatform) {
    const auto draw = [](std::uint32_t seed) {
        Random::Seed(seed);
        std::vector<int> values;
        for (int i = 0; i < 100; ++i) values.push_back(Random::Range(0, 1000));
        return values;
    };
    EXPECT_EQ(draw(12345), draw(12345));
    EXPECT_NE(draw(12345), draw(12346));

    // The mapping does not depend on the standard library's distributions: over the widest
    // range a draw is the engine's output shifted down by 2^31.
    Random::Seed(5489);
    std::mt19937 reference(5489);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(static_cast<long long>(Random::Range(INT_MIN, INT_MAX)),
                  static_cast<long long>(reference()) + INT_MIN);
    }
}

TEST(RandomTest, RangeIsRoughlyUniform) {
    constexpr int kBuckets = 12;
    constexpr int kDraws = 120000;
    Random::Seed(2026);
    std::vector<int> counts(kBuckets, 0);
    for (int i = 0; i < kDraws; ++i) ++counts[static_cast<std::size_t>(Random::Range(0, kBuckets))];
    // 120000 draws over 12 buckets give 10000 expected in each.
    const double expected = static_cast<double>(kDraws) / kBuckets;
    double chiSquare = 0;
    for (const int c : counts) chiSquare += (c - expected) * (c - expected) / expected;
    // 11 degrees of freedom: 31.3 is the 0.1% tail; a loose bound against gross bias.
    EXPECT_LT(chiSquare, 40.0);
}

TEST(RandomTest, ShuffleKeepsEveryItemAndValueStaysBelowOne) {
    Random::Seed(1);
    std::vector<int> items(50);
    std::iota(items.begin(), items.end(), 0);
    std::vector<int> shuffled = items;
    Random::Shuffle(shuffled);
    // A shuffle may legally return the input order; the fixed seed keeps this check from failing
    // at random.
    EXPECT_NE(shuffled, items);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, items);
    for (int i = 0; i < 10000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
    }
}

}  // namespace
}  // namespace eng
