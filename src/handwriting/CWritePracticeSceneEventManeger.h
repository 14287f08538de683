#pragma once
#include <string>

#include "ads/RewardVideoHooks.h"
#include "content/CCoinAnimationReceiver.h"
#include "platform/engine/Object.h"
#include "title/KeyManegerHooks.h"

class CNihongoRecordData;

// The handwriting screen's state: which kana of which set is shown, which dialog is up, and
// what each completion earns (progress bar, coins, the kana's unlock, the row's clearing).
class CWritePracticeSceneEventManeger : public eng::Component,
                                        public CCoinAnimationReceiver,
                                        public IRewardVideoScreenState,
                                        public IKeyManegerScreen {
  public:
    const char* ClassName() const override { return "CWritePracticeSceneEventManeger"; }
    void Start() override;
    void Publish(eng::FieldWriter& out) const override;

    void CheckLockState(bool bSetPointTime);
    // Whether the kana shown has been traced often enough to be unlocked (m_bIsUnlock keeps
    // the last unlock the bar showed, not this kana's own state).
    bool ShownKanaUnlocked() const;
    // An unlocked kana's completion pays once every reward window; the countdown shows when.
    void PayTimedReward();
    void ResetLockState();
    void SetLockProgressBar(float fValue);
    void CheckAchievement();
    void StartUnlockAnimation(const std::string& strLineName, int nLineNumber);
    void SetCoin();
    void CheckGetPointTimer();
    void CoinInDecreaseAnimation(int nPoint) override;
    void CoinInDecreaseAnimationUpdate(double value);
    void SetMoviePlayButtonShow(bool bShow) override { m_IsMoviePlayButtonShow = bShow; }
    int GetScreenType() const override { return m_nScreenType; }
    void SetScreenType(int nScreenType) override { m_nScreenType = nScreenType; }
    bool GetButtonLock() const override { return m_bButtonLock; }
    void SetButtonLock(bool bLock) override { m_bButtonLock = bLock; }

    // Screen states.
    static constexpr int kTracing = 0, kReturnDialog = 1, kBook = 2, kLeaving = 3, kRowUnlock = 4,
                         kVideoDialog = 5, kVolumeDialog = 6;

    // A panel sets this together with m_bDialogOpen when it opens and puts both back, to kTracing
    // and false, once it has closed; change them as a pair.
    int m_nScreenType = 0;
    bool m_bButtonLock = false;
    bool m_bDialogOpen = false;
    int m_nNihongoNumber = 0;
    int m_nMaxNihongoNumber = 0;
    int m_nNihongoModeNumber = 0;
    std::string m_strNihongoHandWriteUnlockDefaultName = "NihongoHandWriteUnlock_";
    bool m_bIsUnlock = true;
    // While true, RewardVideoLoad returns at once. Clearing it does not restart the polling;
    // RewardVideoLoad has to be called again.
    bool m_IsMoviePlayButtonShow = false;

  private:
    CNihongoRecordData* Record() const;
    void AnimateBar(float from, float to);
};
