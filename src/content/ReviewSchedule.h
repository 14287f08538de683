#pragma once
// The review test's choice and spacing, on plain numbers: which kana of a set a review asks, and
// when a reviewed kana comes back. A kana answered right in a review waits a number of reviews
// that doubles with every right answer (1, 2, 4, 8); one answered wrong is due at the next review.
#include <vector>

struct ReviewKana {
    int asked = 0;     // test questions whose answer was the kana
    int wrong = 0;     // those answered wrongly or not at all
    int interval = 0;  // reviews the kana skips after its last right answer in a review
    int due = 0;       // the number of finished reviews from which it is asked again
};

class ReviewSchedule {
  public:
    static constexpr int kQuestions = 10;
    static constexpr int kLongestInterval = 8;

    // A review needs at least one kana the tests have asked.
    static bool Playable(const std::vector<ReviewKana>& kana);
    static bool IsDue(const ReviewKana& kana, int reviewsDone) { return kana.due <= reviewsDone; }

    // The indices of up to COUNT kana for the review that follows REVIEWSDONE finished ones, in
    // this order: due kana with mistakes (highest wrong rate first, then more mistakes), kana with
    // mistakes that are still waiting (the soonest due first), kana never answered wrongly (the
    // soonest due, then the least asked), and last kana never asked. Remaining ties keep the
    // catalogue order.
    static std::vector<int> Choose(const std::vector<ReviewKana>& kana, int reviewsDone,
                                   int count = kQuestions);

    // KANA after an answer in review number REVIEW (counted from 1).
    static ReviewKana AfterAnswer(ReviewKana kana, bool right, int review);

    // Right answers in percent of ASKED, rounded down; -1 for a kana never asked.
    static int RightPercent(int asked, int wrong);
};
