#pragma once
#include "ads/RewardVideoMessageDialog.h"

// The handwriting screen's reward-video dialog "DialogBox": the offer with two buttons, or a
// one-button message after a video.
class CWritePracticeSceneMovieDialogBox : public RewardVideoMessageDialog {
  public:
    const char* ClassName() const override { return "CWritePracticeSceneMovieDialogBox"; }

  protected:
    void OnOpening() override;
    void OnOpened() override;
    void OnClosed() override;
};
