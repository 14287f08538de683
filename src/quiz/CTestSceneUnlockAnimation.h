#pragma once
#include "platform/engine/Object.h"
#include "title/KeyManegerHooks.h"

// The pop-up "UnlockAnimation": announces an opened level, a cleared level 3 or a new time
// record, with turning lights and a pulsing badge while it is open.
class CTestSceneUnlockAnimation : public eng::Component, public IKeyManegerDialog {
  public:
    const char* ClassName() const override { return "CTestSceneUnlockAnimation"; }

    void StartUnlockAnimation();
    void OpenUnlockAnimationComplete();
    void congratulationsAnimation();
    void congratulationsAnimationEnd();
    void CloseUnlockAnimation();
    void CloseUnlockAnimationComplete();
    void CloseByBackKey() override { CloseUnlockAnimation(); }
};
