#pragma once
// What the advertising manager calls on its screen when a rewarded video opens, pays or is
// skipped. The screens' components implement these and each screen binds its own through
// eng::ScreenHooks (the message dialog is found by its name); what the active screen does not
// offer is skipped (logged).
#include <string>

// ---- main menu, handwriting and picture-card screens ----

// The screen's event controller ("MainMenuSceneEventManeger", "WritePracticeSceneEventManeger",
// "PicturePracticeSceneEventManeger"): its `m_IsMoviePlayButtonShow`.
class IRewardVideoScreenState {
  public:
    virtual ~IRewardVideoScreenState() = default;
    virtual void SetMoviePlayButtonShow(bool bShow) = 0;
};

// The screen's load controller ("CLoadManeger", "LoadManeger",
// "PicturePracticeSceneLoadManeger"): offers the coin-video button once a video may be shown.
class IRewardVideoOffer {
  public:
    virtual ~IRewardVideoOffer() = default;
    virtual void RewardVideoLoad() = 0;
};

// The screen's message dialog "DialogBox": opens with STRNAIYOU and a single button (on the main
// menu the common dialog as type 1).
class IRewardVideoResultDialog {
  public:
    virtual ~IRewardVideoResultDialog() = default;
    virtual void ShowRewardVideoResult(const std::string& strNaiyou) = 0;
};

// ---- retry screens ----

// A screen where a watched video buys a second pass instead of coins (the test screen), offered
// whenever a video is loaded. The screen provides it through eng::ScreenHooks; the manager
// tells it what became of the video.
class IRewardVideoRetry {
  public:
    virtual ~IRewardVideoRetry() = default;
    // The video covers the screen: the offer closes.
    virtual void RetryVideoOpening() = 0;
    // Watched to the end: the retry pass starts.
    virtual void RetryVideoWatched() = 0;
    // Skipped: on to the result.
    virtual void RetryVideoSkipped() = 0;
};
