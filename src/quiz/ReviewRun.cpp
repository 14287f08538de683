/*
 * Compares a set's records before and after a review. Start keeps a copy of the records as they
 * were, RecordAnswer writes to the store during the run, and ChangeOf sets the copy against a
 * fresh load.
 */
#include "quiz/ReviewRun.h"

#include "content/ReviewRecords.h"

std::vector<int> ReviewRun::Start(int setNumber) {
    m_nSet = setNumber;
    m_Before = ReviewRecords::Load(setNumber);
    // Reads the count of started reviews before StartReview below adds this one.
    std::vector<int> chosen =
        ReviewSchedule::Choose(m_Before, ReviewRecords::ReviewsStarted(setNumber));
    // A set the tests never asked has nothing to review.
    if (!ReviewSchedule::Playable(m_Before)) chosen.clear();
    // With nothing to ask the number stays 0, so Active() is false and RecordAnswer stores
    // nothing.
    m_nReview = chosen.empty() ? 0 : ReviewRecords::StartReview(setNumber);
    return chosen;
}

void ReviewRun::RecordAnswer(int kanaIndex, bool right) const {
    if (Active()) ReviewRecords::RecordAnswer(m_nSet, kanaIndex, right, m_nReview);
}

ReviewRun::Change ReviewRun::ChangeOf(int kanaIndex) const {
    Change change;
    // An unknown index keeps both rates at -1, which ChangeText writes as "–→–%".
    if (kanaIndex < 0 || kanaIndex >= static_cast<int>(m_Before.size())) return change;
    const ReviewKana& before = m_Before[static_cast<std::size_t>(kanaIndex)];
    change.before = ReviewSchedule::RightPercent(before.asked, before.wrong);
    const std::vector<ReviewKana> now = ReviewRecords::Load(m_nSet);
    if (kanaIndex < static_cast<int>(now.size())) {
        const ReviewKana& after = now[static_cast<std::size_t>(kanaIndex)];
        change.after = ReviewSchedule::RightPercent(after.asked, after.wrong);
    }
    return change;
}

std::string ReviewRun::ChangeText(const Change& change) {
    auto percent = [](int p) { return p < 0 ? std::string("–") : std::to_string(p); };
    return percent(change.before) + "→" + percent(change.after) + "%";
}
