#pragma once
#include "ui/CPressButton.h"

// The common dialog's buttons: single (1), cancel (2), confirm (3) and close (4). After the press
// animation each acts by the open dialog's type; the close button always closes.
class CMainMenuSceneCommonDiaogBoxButtonScript
    : public CPressButton<CMainMenuSceneCommonDiaogBoxButtonScript> {
  public:
    static constexpr float kTimeChallengeRewardDelay = 0.5f;

    const char* ClassName() const override { return "CMainMenuSceneCommonDiaogBoxButtonScript"; }
    void Start() override;
    void OnPointerDown() override;
    void Publish(eng::FieldWriter& out) const override;

    void WatchAndGetCoinDialgoButton();
    void CheckAndUnlock();
    void WorldRecordOpenUnlockAnimation();

    int m_nButtonNumber = 0;

  protected:
    void OnPressed() override;
};
