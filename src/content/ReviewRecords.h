#pragma once
// The review test's records of one kana set in the progress store: each kana's test counters
// and spacing keys, and the set's count of reviews started.
#include <vector>

#include "content/ReviewSchedule.h"

namespace ReviewRecords {

// The records of every kana of SETNUMBER in kana-index order (empty for an unknown set).
std::vector<ReviewKana> Load(int setNumber);
// Whether the tests have asked any kana of SETNUMBER yet.
bool Playable(int setNumber);
// Reviews of SETNUMBER started so far.
int ReviewsStarted(int setNumber);
// Counts one more review of SETNUMBER as started and returns its number (from 1).
int StartReview(int setNumber);
// Stores the spacing of kana KANAINDEX of SETNUMBER after an answer in review REVIEW.
void RecordAnswer(int setNumber, int kanaIndex, bool right, int review);

}  // namespace ReviewRecords
