#pragma once
// The message dialog "DialogBox" of the handwriting and picture-card screens: the coins-for-a-
// video offer with two buttons, or a message with one (the video's outcome, which the
// advertising manager reports). It pops up over the dim layer "Dialog" and shrinks away; each
// screen keeps its own state at the steps below.
#include <string>

#include "ads/RewardVideoHooks.h"
#include "platform/engine/Object.h"
#include "title/KeyManegerHooks.h"

class RewardVideoMessageDialog : public eng::Component,
                                 public IRewardVideoResultDialog,
                                 public IKeyManegerDialog {
  public:
    void StartOpenDialogAnimation(const std::string& strNaiyou, bool bSingle);
    void OpenDialogAnimationComplete();
    void StartCloseDialogAnimation();
    void CloseDialogAnimationComplete();
    void ShowRewardVideoResult(const std::string& strNaiyou) override {
        StartOpenDialogAnimation(strNaiyou, true);
    }
    void CloseByBackKey() override { StartCloseDialogAnimation(); }

  protected:
    // The screen's state when the dialog starts opening, has opened, and has closed.
    virtual void OnOpening() = 0;
    virtual void OnOpened() = 0;
    virtual void OnClosed() = 0;
};
