#pragma once
// One run of the review test: the kana it asks, its number among its set's reviews, and each
// kana's right rate before the run, so that the result page can show which kana improved.
#include <string>
#include <vector>

#include "content/ReviewSchedule.h"

class ReviewRun {
  public:
    // A kana's right answers in percent before and after the run; -1 for never asked.
    struct Change {
        int before = -1;
        int after = -1;
        bool Improved() const { return after > before; }
        bool Worse() const { return after < before; }
    };

    // Chooses the kana of the next review of SETNUMBER (weakest first) and, when there are any,
    // counts the review as started.
    std::vector<int> Start(int setNumber);
    bool Active() const { return m_nReview > 0; }
    int Number() const { return m_nReview; }

    // Stores the spacing of kana KANAINDEX after an answer of this run.
    void RecordAnswer(int kanaIndex, bool right) const;
    // KANAINDEX's right rate before the run and as the store holds it now.
    Change ChangeOf(int kanaIndex) const;

    // "40→60%", "–→100%" for a kana asked for the first time.
    static std::string ChangeText(const Change& change);

  private:
    int m_nSet = -1;
    int m_nReview = 0;
    std::vector<ReviewKana> m_Before;
};
