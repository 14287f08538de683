/*
 * Checks how a review picks its kana and how each answer moves a kana's next turn. Choose ranks
 * the kana by their asked and wrong counts and by the review they are due at, and returns indices
 * into the list it was given. AfterAnswer returns an entry with a new interval and due number,
 * which the caller stores back so that the next Choose sees it. Time is counted in finished
 * reviews, not in days.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "content/ReviewSchedule.h"

namespace {

// {asked, wrong, interval, due}
using K = ReviewKana;

// The expected order has four groups: weak kana (wrong at least once) that are due, weak ones
// still waiting, kana asked but never wrong, and kana never asked. Each group has its own
// tie-breaks, ending in the catalogue order, so equal input gives the same review again.
TEST(ReviewSchedule, ChoosesTheKanaGotWrongMostAndSpacesThem) {
    struct Case {
        const char* what;
        std::vector<ReviewKana> kana;
        int reviewsDone;
        int count;
        // Indices into kana, in the order they are asked. The list is shorter than count when
        // there are fewer kana.
        std::vector<int> chosen;
    };
    // Due weak kana compare by wrong rate first: 2 of 2 beats 2 of 4, which beats 5 of 20 despite
    // its more mistakes. At equal rates the larger number of mistakes wins, so 4 of 8 precedes 2
    // of 4. With 3 reviews done, a due number of 4 still waits; with 4 done it is due again.
    const Case cases[] = {
        {"never asked kana come only after every asked one",
         {{0, 0, 0, 0}, {4, 1, 0, 0}, {0, 0, 0, 0}, {3, 0, 0, 0}},
         0,
         3,
         {1, 3, 0}},
        {"a set the tests never asked: the catalogue order",
         {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
         0,
         10,
         {0, 1, 2}},
        {"all right: the soonest due, then the least asked",
         {{5, 0, 1, 3}, {5, 0, 0, 0}, {2, 0, 0, 0}, {9, 0, 2, 1}},
         0,
         10,
         {2, 1, 3, 0}},
        {"all wrong: every one equally weak, more mistakes first, then the catalogue order",
         {{2, 2, 0, 0}, {6, 6, 0, 0}, {1, 1, 0, 0}, {6, 6, 0, 0}},
         0,
         10,
         {1, 3, 0, 2}},
        {"the highest wrong rate first, not the most mistakes",
         {{20, 5, 0, 0}, {2, 2, 0, 0}, {4, 2, 0, 0}},
         0,
         10,
         {1, 2, 0}},
        {"ties in rate: more mistakes (more evidence) first",
         {{2, 1, 0, 0}, {8, 4, 0, 0}, {4, 2, 0, 0}},
         0,
         10,
         {1, 2, 0}},
        {"full ties keep the catalogue order",
         {{3, 1, 0, 0}, {3, 1, 0, 0}, {3, 1, 0, 0}},
         0,
         2,
         {0, 1}},
        {"a weak kana answered right waits behind due weak ones, the soonest back first",
         {{4, 3, 2, 5}, {4, 1, 0, 0}, {4, 3, 1, 4}, {4, 0, 0, 0}},
         3,
         10,
         {1, 2, 0, 3}},
        {"a weak kana whose wait is over is due again",
         {{4, 1, 0, 0}, {4, 3, 1, 4}},
         4,
         10,
         {1, 0}},
        {"fewer than ten weak kana: the rest of the asked ones fill the review",
         {{3, 0, 0, 0},
          {3, 2, 0, 0},
          {3, 0, 0, 0},
          {3, 0, 0, 0},
          {3, 1, 0, 0},
          {3, 0, 0, 0},
          {3, 0, 0, 0},
          {3, 0, 0, 0},
          {3, 0, 0, 0},
          {3, 0, 0, 0},
          {3, 0, 0, 0},
          {0, 0, 0, 0}},
         0,
         ReviewSchedule::kQuestions,
         {1, 4, 0, 2, 3, 5, 6, 7, 8, 9}},
        {"more than ten weak kana: the ten weakest",
         {{10, 1, 0, 0},
          {10, 2, 0, 0},
          {10, 3, 0, 0},
          {10, 4, 0, 0},
          {10, 5, 0, 0},
          {10, 6, 0, 0},
          {10, 7, 0, 0},
          {10, 8, 0, 0},
          {10, 9, 0, 0},
          {10, 10, 0, 0},
          {10, 1, 0, 0},
          {10, 2, 0, 0}},
         0,
         ReviewSchedule::kQuestions,
         {9, 8, 7, 6, 5, 4, 3, 2, 1, 11}},
        {"damaged counts (negative, more wrong than asked) sort without harm",
         {{-3, 1, 0, 0}, {2, 5, 0, 0}, {2, -1, 0, 0}, {INT_MAX, INT_MAX, INT_MAX, INT_MIN}},
         0,
         10,
         {1, 3, 2, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReviewSchedule::Choose(c.kana, c.reviewsDone, c.count), c.chosen) << c.what;
}

// A right answer doubles the interval, starting at 1 and stopping at 8, and sets due to the review
// number plus the new interval. A wrong answer resets the interval to 0 and leaves due at the
// review just finished, so the kana is ready for the next one.
TEST(ReviewSchedule, ARightAnswerDoublesTheWaitAndAWrongOneBringsTheKanaBackNext) {
    struct Case {
        const char* what;
        int interval;
        bool right;
        int review;
        int interval_after, due_after;
    };
    // Interval 2 answered right at review 4 becomes 4, due at 4 + 4 = 8. A stored -7 is treated
    // like a fresh 0 and gives 1. At INT_MAX the sum stays at INT_MAX, since a wrapped negative
    // number would make the kana due at once.
    const Case cases[] = {
        {"first right answer: skips one review", 0, true, 1, 1, 2},
        {"right again: skips two", 1, true, 2, 2, 4},
        {"and four", 2, true, 4, 4, 8},
        {"the wait stops growing at eight reviews", 8, true, 9, 8, 17},
        {"wrong: due at the very next review", 4, false, 5, 0, 5},
        {"a damaged interval is taken within range", -7, true, 3, 1, 4},
        {"a huge interval does not overflow", INT_MAX, true, INT_MAX, 8, INT_MAX},
    };
    for (const Case& c : cases) {
        // The old due number is 0 in each case, so the expected values show that the new one is
        // counted from the review number.
        const ReviewKana after =
            ReviewSchedule::AfterAnswer({4, 1, c.interval, 0}, c.right, c.review);
        EXPECT_EQ(after.interval, c.interval_after) << c.what;
        EXPECT_EQ(after.due, c.due_after) << c.what;
        // Answering in a review leaves the asked count as it was.
        EXPECT_EQ(after.asked, 4) << c.what;
    }
}

// The schedule over several reviews: a kana answered right leaves the review for a while, one
// answered wrong is asked in the next one.
TEST(ReviewSchedule, AKanaAnsweredRightComesBackLaterThanOneAnsweredWrong) {
    // The first two are equally weak (2 wrong of 4) and the third was never wrong, so a review of
    // two takes the first pair in catalogue order.
    std::vector<ReviewKana> kana = {{4, 2, 0, 0}, {4, 2, 0, 0}, {4, 0, 0, 0}};
    ASSERT_EQ(ReviewSchedule::Choose(kana, 0, 2), (std::vector<int>{0, 1}));
    kana[0] = ReviewSchedule::AfterAnswer(kana[0], true, 1);
    kana[1] = ReviewSchedule::AfterAnswer(kana[1], false, 1);
    // One review is done. Kana 1 is due at 1 and leads, while kana 0 waits until 2. Kana 0 still
    // gets the second place, because a waiting weak kana ranks above one never answered wrong.
    EXPECT_EQ(ReviewSchedule::Choose(kana, 1, 2), (std::vector<int>{1, 0}));
    EXPECT_FALSE(ReviewSchedule::IsDue(kana[0], 1));
    EXPECT_TRUE(ReviewSchedule::IsDue(kana[0], 2));
    EXPECT_TRUE(ReviewSchedule::IsDue(kana[1], 1));
}

// Only the asked count makes a review playable: an entry with an interval and a due number but
// asked 0 does not.
TEST(ReviewSchedule, PlayableOnceATestHasAskedAKanaAndRatesRoundDown) {
    EXPECT_FALSE(ReviewSchedule::Playable({}));
    EXPECT_FALSE(ReviewSchedule::Playable({{0, 0, 3, 1}, {0, 0, 0, 0}}));
    EXPECT_TRUE(ReviewSchedule::Playable({{0, 0, 0, 0}, {1, 1, 0, 0}}));
    struct Case {
        int asked, wrong, percent;
    };
    // -1 means there is no rate yet, which keeps it apart from a real 0. 2 right of 3 is 66.6 and
    // gives 66; more wrong than asked gives 0, not a negative rate. The INT_MAX case needs
    // arithmetic wider than int, as 100 times the right answers would overflow.
    for (const Case& c : {Case{0, 0, -1}, Case{3, 1, 66}, Case{3, 3, 0}, Case{3, 0, 100},
                          Case{2, 5, 0}, Case{INT_MAX, 1, 99}})
        EXPECT_EQ(ReviewSchedule::RightPercent(c.asked, c.wrong), c.percent)
            << c.asked << " asked, " << c.wrong << " wrong";
}

}  // namespace
