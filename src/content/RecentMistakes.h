#pragma once
// The kana the learner got wrong in the latest test run, each once, in the order they came: what
// the tip card and the mini-lesson after a test dwell on. Kept for the app's run only.
#include <string>
#include <vector>

class RecentMistakes {
  public:
    static void StartRun();  // a new test run forgets the last one's
    static void Add(const std::string& kana);
    static const std::vector<std::string>& Kana();
};
