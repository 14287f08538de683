#pragma once
#include <string>

#include "ads/RewardVideoHooks.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Object.h"

class CTsunaguObject;

// Runs once each time the main menu starts: labels the screen, shows the balance and the tab
// locks, fills the Test tab's records (and, for the time challenge, the player's boards), ends
// the loading state, then evaluates the handwriting progress and its one-time rewards, offers
// the coin video and, when due, asks for a review.
class CMainMenuSceneLoadManeger : public eng::Component, public IRewardVideoOffer {
  public:
    static constexpr float kLoadingCheckInterval = 0.2f;
    static constexpr float kUnlockStateDelay = 0.5f;
    static constexpr float kRewardVideoRetry = 3.0f;

    const char* ClassName() const override { return "CMainMenuSceneLoadManeger"; }
    void Start() override;

    void CheckTestAndMatchUnlock();
    void SetTestPanel();
    void SetTestPanelFlower(int nPLevel1, int nPLevel2, int nPLevel3, int nWLevel1, int nWLevel2);
    void LoadingCheck();
    // Loads the boards of the set chosen last and fills the time-challenge page once both have
    // answered, without the loading state: a challenge bought during the visit shows its
    // records at once. Nothing happens while signed out.
    void RefreshTimeChallengeRecords();
    static std::string ChangeTimeSpanData(eng::TimeSpan ts);
    void LoadingEnd();
    void RewardVideoLoad() override;
    void SetPracticeUnlockState();
    void SetPracticeUnlockProgressBar(float fValue);
    void CheckReviewOnegai();

    CTsunaguObject* m_TsunaguObject = nullptr;

  private:
    void FillMatchStatistics();
    void BoardRecordsCheck();
    void ShowBoardRecords();
};
