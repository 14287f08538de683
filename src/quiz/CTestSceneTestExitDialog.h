#pragma once
#include "platform/engine/Object.h"

// The exit dialog "DialogTestSceneExit": asks before a running test is abandoned. While it is
// open the answer timer and the pronunciation count-down stand still.
class CTestSceneTestExitDialog : public eng::Component {
  public:
    const char* ClassName() const override { return "CTestSceneTestExitDialog"; }

    void StartOpenDialogAnimation();
    void StartCloseDialogAnimation();
    void OpenDialogAnimationComplete();
    void CloseDialogAnimationComplete();
};
