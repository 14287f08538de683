/*
 * Ranks kana for a review and works out when each comes back, keeping no state of its own. Choose
 * sorts indices by group, then by that group's own rule, and cuts the list to length. AfterAnswer
 * sets the due count that Group tests through IsDue at a later choice.
 */
#include "content/ReviewSchedule.h"

#include <algorithm>
#include <numeric>
#include <tuple>

#include "platform/engine/Math.h"

namespace {
// Wrong answers per question, compared without division: A is weaker than B when
// a.wrong / a.asked > b.wrong / b.asked.
bool WeakerRate(const ReviewKana& a, const ReviewKana& b) {
    // The products are 64-bit because two ints multiplied can overflow an int. With 3 wrong of 4
    // against 5 of 10, 30 > 20 makes the first weaker.
    return static_cast<long long>(a.wrong) * b.asked > static_cast<long long>(b.wrong) * a.asked;
}

int Group(const ReviewKana& kana, int reviewsDone) {
    // Tested first, so that WeakerRate, which is used for groups 0 and 1 only, always gets
    // positive asked counts.
    if (kana.asked <= 0) return 3;
    if (kana.wrong <= 0) return 2;
    return ReviewSchedule::IsDue(kana, reviewsDone) ? 0 : 1;
}
}  // namespace

bool ReviewSchedule::Playable(const std::vector<ReviewKana>& kana) {
    return std::any_of(kana.begin(), kana.end(), [](const ReviewKana& k) { return k.asked > 0; });
}

std::vector<int> ReviewSchedule::Choose(const std::vector<ReviewKana>& kana, int reviewsDone,
                                        int count) {
    std::vector<int> order(kana.size());
    std::iota(order.begin(), order.end(), 0);
    auto before = [&](int ia, int ib) {
        const ReviewKana& a = kana[static_cast<std::size_t>(ia)];
        const ReviewKana& b = kana[static_cast<std::size_t>(ib)];
        const int group = Group(a, reviewsDone);
        if (group != Group(b, reviewsDone)) return group < Group(b, reviewsDone);
        switch (group) {
            case 0:
                // Neither being weaker means equal rates: 1 of 2 and 2 of 4 tie here, and the
                // second goes first for its 2 mistakes.
                if (WeakerRate(a, b) || WeakerRate(b, a)) return WeakerRate(a, b);
                return a.wrong > b.wrong;
            case 1:
                if (a.due != b.due) return a.due < b.due;
                if (WeakerRate(a, b) || WeakerRate(b, a)) return WeakerRate(a, b);
                return a.wrong > b.wrong;
            case 2:
                return std::tie(a.due, a.asked) < std::tie(b.due, b.asked);
            default:
                return false;
        }
    };
    std::stable_sort(order.begin(), order.end(), before);
    // Cast to size_t, a negative count would become huge and cut nothing.
    if (count < 0) count = 0;
    if (order.size() > static_cast<std::size_t>(count))
        order.resize(static_cast<std::size_t>(count));
    return order;
}

// Right answers take the interval from 0 to 1, from 4 to 8, and hold it at 8. Right in review 5
// with a new interval of 1 gives due 6, so review 6 passes it over with 5 finished; wrong gives
// due 5, so review 6 may ask it.
ReviewKana ReviewSchedule::AfterAnswer(ReviewKana kana, bool right, int review) {
    if (right) {
        // A stored interval out of range (a damaged store) is taken as the nearest valid one.
        kana.interval =
            std::clamp(std::clamp(kana.interval, 0, kLongestInterval) * 2, 1, kLongestInterval);
        kana.due = eng::SaturatingAdd(review, kana.interval);
    } else {
        kana.interval = 0;
        kana.due = review;
    }
    return kana;
}

int ReviewSchedule::RightPercent(int asked, int wrong) {
    if (asked <= 0) return -1;
    // The clamp keeps the result within 0-100 even if wrong exceeds asked. 7 asked and 2 wrong
    // give 500 / 7 = 71.
    const long long right = std::clamp<long long>(static_cast<long long>(asked) - wrong, 0, asked);
    return static_cast<int>(right * 100 / asked);
}
