#pragma once
// The review test's part of the result page: each row's right rate before and after the run,
// and a line naming the kana that improved.
class IQuizRun;

namespace ReviewResult {
// Makes room for the rate column in the listening review list, fills it and the line above the
// list from QUESTIONS' review run.
void Show(const IQuizRun& questions);
}  // namespace ReviewResult
