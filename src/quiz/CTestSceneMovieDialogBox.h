#pragma once
#include "platform/engine/Object.h"
#include "quiz/RetryVideoHooks.h"
#include "title/KeyManegerHooks.h"

// The retry offer "DialogBox_Movie": after two or more mistakes, a rewarded video buys one
// more try at the wrong answers. Refused (its cancel button or the back key), it closes and the
// result page follows.
class CTestSceneMovieDialogBox : public eng::Component,
                                 public IRewardVideoOfferDialog,
                                 public IKeyManegerOverlayDialog {
  public:
    static constexpr float kResultDelay = 0.3f;

    const char* ClassName() const override { return "CTestSceneMovieDialogBox"; }
    void Start() override;
    void Publish(eng::FieldWriter& out) const override;

    void StartOpenDialogAnimation();
    void StartCloseDialogAnimation() override;
    void OpenDialogAnimationComplete();
    void CloseDialogAnimationComplete();

    // Closes the offer and starts the result page kResultDelay later.
    void Decline();
    void StartResult();

    bool IsOpen() const override { return m_bOpen; }
    void CloseByBackKey() override { Decline(); }

  private:
    bool m_bOpen = false;
};
