#pragma once
#include <string>

#include "ads/RewardVideoHooks.h"
#include "platform/engine/Object.h"

// The reward-video dialog "DialogBox": the offer with two buttons, or a one-button message
// after a video.
class CWritePracticeSceneMovieDialogBox : public eng::Component, public IRewardVideoResultDialog {
  public:
    const char* ClassName() const override { return "CWritePracticeSceneMovieDialogBox"; }
    void StartOpenDialogAnimation(const std::string& strNaiyou, bool bSingle);
    void OpenDialogAnimationComplete();
    void StartCloseDialogAnimation();
    void CloseDialogAnimationComplete();
    void ShowRewardVideoResult(const std::string& strNaiyou) override {
        StartOpenDialogAnimation(strNaiyou, true);
    }
};
