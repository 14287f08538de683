#pragma once
// The normal test's result page "Result" as the pieces it opens see it (the unlock pop-up, the
// retry offer, the review list's sound buttons), so that none of them and the page include
// each other.
#include "platform/os/Audio.h"
#include "quiz/RetryVideoHooks.h"
#include "quiz/TestScene.h"

class IResultPage : public ITestResultPage {
  public:
    // The next level's fanfare, once the unlock pop-up is open.
    virtual void PlayNextState() = 0;
    // A kana's voice from the review list.
    virtual void PlayHatuon(const eng::AudioClip& clip) = 0;
};

namespace TestScene {
// The result page, or nullptr (logged) without it.
inline IResultPage* ResultPage() {
    return ComponentOn<IResultPage>("Result");
}
}  // namespace TestScene
