#pragma once
#include "ads/RewardVideoMessageDialog.h"

// The picture-card screen's message dialog "DialogBox": while it is up, the screen is in its
// message-dialog state and its card buttons are dead.
class CPicturePracticeSceneMovieDialog : public RewardVideoMessageDialog {
  public:
    const char* ClassName() const override { return "CPicturePracticeSceneMovieDialog"; }

  protected:
    void OnOpening() override;
    void OnOpened() override;
    void OnClosed() override;
};
