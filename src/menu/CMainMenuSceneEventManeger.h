#pragma once
#include <string>

#include "ads/RewardVideoHooks.h"
#include "content/CCoinAnimationReceiver.h"
#include "menu/MainMenuKeyHooks.h"
#include "platform/engine/Object.h"
#include "platform/os/Audio.h"
#include "title/TsunaguHooks.h"

// The main menu's state: its mode, the submenu's choices, the interaction locks and the test
// records of the chosen set; and the screen's shared operations: the start-time evaluation of
// the test records, the row list, the level page's defaults, the coin counter, the sounds and the
// re-reporting of achievements after a sign-in.
class CMainMenuSceneEventManeger : public eng::Component,
                                   public CCoinAnimationReceiver,
                                   public IRewardVideoScreenState,
                                   public ITsunaguMainMenu,
                                   public IKeyManegerMainMenu {
  public:
    // What the screen shows (m_nScreenType); the back key acts on these numbers.
    static constexpr int kLoading = 1, kPracticeTab = 2, kTestTab = 3, kTimeChallengePage = 4,
                         kMatchTab = 5, kSubMenu = 6, kExitDialog = 10, kCelebration = 11,
                         kCommonDialog = 12;
    // The main modes (m_nMainMenuSelectOptionNumber).
    static constexpr int kModePractice = 1, kModeTest = 2, kModeTimeChallenge = 3, kModeMatch = 4;

    const char* ClassName() const override { return "CMainMenuSceneEventManeger"; }
    // The sound clips, as the layout assigns them: clickClip, kirakiraClip, levelupClip,
    // nextStageClip.
    void Configure(const eng::XmlNode& node) override;
    void Start() override;
    void Publish(eng::FieldWriter& out) const override;

    void TestValueLoad();
    bool CheckTestClearState(int nHiragana, int nCategory, int nTestOption, int nLevel) const;
    void SubMenuPageAnimationEnd();

    void setWritePracticeContentPanelData();
    void CreateHiraganaKatakanaContentPanelData();
    void CreateDakuonbContentPanelData();

    void SetWordLevel1();
    void SetHatuonLevel1();
    // The level page's texts for LEVEL with its best record.
    void SetLevelTexts(int nLevel, int nBestRecord);
    void SetStarAlpha(float fValue);

    void CoinInDecreaseAnimation(int nPoint) override;
    void CoinInDecreaseAnimationUpdate(double fValue);

    void PlayAudio_ClickSound();
    void PlayAudio_KirakiraSound();
    void PlayAudio_LevelupSound();
    void PlayAudio_NextStageSound();

    void SetAchievement() override;
    void TsunaguShowUIIconAnimationStart(bool bShow) override;
    void StarsShowAnimation();
    void SetMoviePlayButtonShow(bool bShow) override { m_IsMoviePlayButtonShow = bShow; }

    int GetScreenType() const override { return m_nScreenType; }
    void SetScreenType(int nScreenType) override { m_nScreenType = nScreenType; }
    bool GetButtonLock() const override { return m_bButtonLock; }
    void SetButtonLock(bool bLock) override { m_bButtonLock = bLock; }
    int GetSubMenuPageNumber() const override { return m_nSubMenuPageNumber; }
    int GetMainMenuSelectOptionNumber() const override { return m_nMainMenuSelectOptionNumber; }
    bool IsLoading() const override { return m_bLoading; }

    // Whether the chosen script is hiragana and its set number for the chosen category.
    int SelectedSetNumber() const;

    int m_nScreenType = kLoading;
    int m_nMainMenuSelectOptionNumber = kModePractice;
    bool m_bButtonLock = false;
    bool m_bLoading = true;
    bool m_bDialogOpen = false;
    int m_nSubMenuPageNumber = 1;
    bool m_bSubMenuIsAnimation = false;
    bool m_bSubMenuPage1_IsHiragana = true;
    int m_nSubMenuPage2_CategoryNumber = 1;
    int m_nSubMenuPage3_OptionNumber = 0;
    bool m_bTestPLevel2IsUnlock = false;
    bool m_bTestPLevel3IsUnlock = false;
    bool m_bTestPLevelAllUnlock = false;
    bool m_bTestWLevel2IsUnlock = false;
    bool m_bTestWLevelAllUnlock = false;
    int m_nTestPLevel1BestRecord = 0, m_nTestPLevel2BestRecord = 0, m_nTestPLevel3BestRecord = 0;
    int m_nTestWLevel1BestRecord = 0, m_nTestWLevel2BestRecord = 0;
    int m_nSelectedLevelNumber = 1;
    std::string m_strUnlockKeyName;
    bool m_bWorldRecordChallengOpen = false;
    bool m_bWorldRecordChallengOpenReady = false;
    bool m_IsMoviePlayButtonShow = false;
    eng::AudioClip m_AudioSource;  // the click
    eng::AudioClip m_AudioClip_Kirakira_Sound, m_AudioClip_Levelup_Sound,
        m_AudioClip_NextStage_Sound;
    float m_fVolume = 0.5f;
    bool m_bTabAnimation = false;

  private:
    void Play(const eng::AudioClip& clip) const;
    // Makes the row panel P of the list under "Content" at Y for ROW, filled from the labels of
    // the catalogue's kana indices CELLS (-1 for an empty cell).
    void CreatePanel(int p, float y, int row, int labelIndex, const int (&cells)[5]);

    std::string m_clickClip = "raw/click", m_kirakiraClip, m_levelupClip, m_nextStageClip;
    eng::Lifetime m_coinCounter;  // owns the counter, so a new change replaces the running one
};
