#pragma once
#include "platform/engine/Object.h"
#include "title/KeyManegerHooks.h"

// The exit dialog "DialogTestSceneExit": asks before a running test is abandoned. While it is
// open the answer timer and the pronunciation count-down stand still.
class CTestSceneTestExitDialog : public eng::Component, public IKeyManegerDialog {
  public:
    const char* ClassName() const override { return "CTestSceneTestExitDialog"; }

    void StartOpenDialogAnimation();
    void StartCloseDialogAnimation();
    void OpenDialogAnimationComplete();
    void CloseDialogAnimationComplete();
    void OpenByBackKey() override { StartOpenDialogAnimation(); }
    void CloseByBackKey() override { StartCloseDialogAnimation(); }
};
