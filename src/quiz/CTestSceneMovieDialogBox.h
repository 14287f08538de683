#pragma once
#include "ads/RewardVideoHooks.h"
#include "platform/engine/Object.h"

// The retry offer "DialogBox_Movie": after two or more mistakes, a rewarded video buys one
// more try at the wrong answers.
class CTestSceneMovieDialogBox : public eng::Component, public IRewardVideoOfferDialog {
  public:
    const char* ClassName() const override { return "CTestSceneMovieDialogBox"; }
    void Start() override;
    void Publish(eng::FieldWriter& out) const override;

    void StartOpenDialogAnimation();
    void StartCloseDialogAnimation() override;
    void OpenDialogAnimationComplete();
    void CloseDialogAnimationComplete();

    bool IsOpen() const { return m_bOpen; }

  private:
    bool m_bOpen = false;
};
