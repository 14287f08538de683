#pragma once
// The title screen's state: which dialog is open, the input lock, the first-sign-in restore
// that holds back the step to the main menu, and the screen's sounds.
#include <string>

#include "platform/engine/Object.h"
#include "platform/os/Audio.h"
#include "title/AchievementRestore.h"
#include "title/KeyManegerHooks.h"
#include "title/TsunaguHooks.h"

class CLoginSceneEventManeger : public eng::Component,
                                public ITsunaguLoginScene,
                                public IKeyManegerScreen {
  public:
    // Screen states: the open dialog, for the back key.
    static constexpr int kNoDialog = 0, kNoSignInDialog = 1, kExitDialog = 2, kHelpDialog = 3,
                         kLoginFailedDialog = 4, kEndOfServiceDialog = 5;
    static constexpr float kEndOfServiceCheckDelay = 0.3f;
    static constexpr float kNextSceneRecheck = 0.2f;
    static constexpr float kSoundVolume = 0.2f;

    const char* ClassName() const override { return "CLoginSceneEventManeger"; }
    void Start() override;
    void Publish(eng::FieldWriter& out) const override;

    // Enables or disables the touch shapes of the two sign-in buttons; the screen type becomes
    // 0 when enabling, else NDIALOGNUMBER.
    void MainButtonEnable(bool bEnable, int nDialogNumber);
    // After a sign-in: waits (re-checking every 0.2 s) while the restore runs, then leaves for
    // the main menu.
    void CheckNextScene() override;
    // The end-of-service notice, shown once and only before its date.
    void MatchEndofServiceDialogBox();
    void PlayClickSound();
    void PlayClick1Sound();
    void PlayKira2Sound();
    void FirstLoadAchievementLoad(const std::string& strID) override;
    void SetFirstLoad(bool bFirstLoad) override { m_bFirstLoad = bFirstLoad; }

    int GetScreenType() const override { return m_nScreenType; }
    void SetScreenType(int nScreenType) override { m_nScreenType = nScreenType; }
    bool GetButtonLock() const override { return m_nButtonLock; }
    void SetButtonLock(bool bLock) override { m_nButtonLock = bLock; }

    int m_nScreenType = kNoDialog;
    bool m_nButtonLock = false;
    bool m_bFirstLoad = false;
    eng::AudioClip m_Kira2Clip, m_ClickClip, m_Click1Clip;

  private:
    CAchievementRestore m_Restore;
    bool m_bLeaving = false;
};
