#pragma once
// What the advertising manager calls on its screen when a rewarded video opens, pays or is
// skipped. The screens' components implement these; the manager finds them by object name and
// skips (logged) what the active screen does not offer.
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

// ---- test screen ----

// The retry offer "DialogBox_Movie": its normal closing animation.
class IRewardVideoOfferDialog {
  public:
    virtual ~IRewardVideoOfferDialog() = default;
    virtual void StartCloseDialogAnimation() = 0;
};

// The test controller "TestSceneEventManeger".
class ITestRewardVideoState {
  public:
    virtual ~ITestRewardVideoState() = default;
    // `m_IsSChallenge`: the retry pass is running.
    virtual void SetSChallenge(bool bSChallenge) = 0;
    // Both answer locks (`m_bChangeButtonClickQuestionLock`, `m_bChangeTimeOverClickQuestionLock`).
    virtual void SetAnswerLocks(bool bLocked) = 0;
};

// The start count-down "StartCounter".
class IRetryStartCounter {
  public:
    virtual ~IRetryStartCounter() = default;
    virtual void SetCount(int nCount) = 0;  // `m_nCount`
    virtual void CounterStart() = 0;
};

// The quiz engine "QuestionList".
class IRetryQuestionList {
  public:
    virtual ~IRetryQuestionList() = default;
    virtual void SetSaiChallenge() = 0;
};

// The result page "Result".
class ITestResultPage {
  public:
    virtual ~ITestResultPage() = default;
    virtual void ResultAnimationStart() = 0;
};
