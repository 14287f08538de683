#pragma once
// A screen made the way the README tells, in a folder of its own, to show what a new screen
// touches: its components and back-key table (here), its layout (Scenes/SampleScene.xml), its
// texts (Text/english.xml) and its register function, which a row of the screen table would
// name. The back-key handler, the advertising manager and the store's write on leaving take it
// in without a change anywhere else.
#include <string>
#include <vector>

#include "ads/RewardVideoHooks.h"
#include "platform/engine/Object.h"
#include "title/KeyManegerHooks.h"

inline constexpr const char* kSampleScene = "SampleScene";

// The screen's state: playing, or its return dialog up; and the coin-video button's flag.
class SampleSceneController : public eng::Component,
                              public IKeyManegerScreen,
                              public IRewardVideoScreenState {
  public:
    static constexpr int kPlaying = 0, kReturnDialog = 1;

    const char* ClassName() const override { return "SampleSceneController"; }
    int GetScreenType() const override { return m_nScreenType; }
    void SetScreenType(int nScreenType) override { m_nScreenType = nScreenType; }
    bool GetButtonLock() const override { return m_bButtonLock; }
    void SetButtonLock(bool bLock) override { m_bButtonLock = bLock; }
    void SetMoviePlayButtonShow(bool bShow) override { m_IsMoviePlayButtonShow = bShow; }

    int m_nScreenType = kPlaying;
    bool m_bButtonLock = false;
    bool m_IsMoviePlayButtonShow = true;
};

// Offers the coin video again once one may be shown.
class SampleSceneOffer : public eng::Component, public IRewardVideoOffer {
  public:
    const char* ClassName() const override { return "SampleSceneOffer"; }
    void RewardVideoLoad() override { ++offers; }
    int offers = 0;
};

// The return dialog and the message dialog, reduced to what they were asked.
class SampleSceneDialog : public eng::Component,
                          public IKeyManegerDialog,
                          public IRewardVideoResultDialog {
  public:
    const char* ClassName() const override { return "SampleSceneDialog"; }
    void OpenByBackKey() override { asked.push_back("open"); }
    void CloseByBackKey() override { asked.push_back("close"); }
    void ShowRewardVideoResult(const std::string& strNaiyou) override {
        asked.push_back("show " + strNaiyou);
    }
    std::vector<std::string> asked;
};

// The back key: the return dialog over the screen, closed again from it.
class SampleSceneBackKey : public IBackKeyScreen {
  public:
    void OnBackKey(IBackKeyStep& key) override;
};

void RegisterSampleScreen();
