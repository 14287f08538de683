#pragma once
#include <string>

#include "ads/RewardVideoHooks.h"
#include "platform/engine/Object.h"

// The message dialog "DialogBox": the coins-for-a-video offer with two buttons, or a message
// with one (the video's outcome, reported by the advertising manager).
class CPicturePracticeSceneMovieDialog : public eng::Component, public IRewardVideoResultDialog {
  public:
    const char* ClassName() const override { return "CPicturePracticeSceneMovieDialog"; }
    void StartOpenDialogAnimation(const std::string& strNaiyou, bool bSingle);
    void OpenDialogAnimationComplete();
    void StartCloseDialogAnimation();
    void CloseDialogAnimationComplete();
    void ShowRewardVideoResult(const std::string& strNaiyou) override {
        StartOpenDialogAnimation(strNaiyou, true);
    }
};
