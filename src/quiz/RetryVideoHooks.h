#pragma once
// What the test screen's retry video (TestRetryVideo) needs of the screen's components, found
// by their object names.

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
