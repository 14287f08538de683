#pragma once
#include <string>

#include "platform/engine/DateTime.h"
#include "platform/engine/Object.h"
#include "quiz/RetryVideoHooks.h"
#include "title/KeyManegerHooks.h"

// The test screen's state: the chosen test, its best record, the screen state, the input lock
// and the two answer locks that every other component of the screen reads and writes.
class CTestSceneEventManeger : public eng::Component,
                               public ITestRewardVideoState,
                               public IKeyManegerScreen {
  public:
    // Screen states; the back key relies on these numbers.
    static constexpr int kStartCountdown = 0, kQuestions = 1, kResult = 2, kExitDialog = 3,
                         kPopup = 5;

    const char* ClassName() const override { return "CTestSceneEventManeger"; }
    void Start() override;
    void Publish(eng::FieldWriter& out) const override;

    // Loads the set of m_bHiragana and m_nCategoryNumber into "NihongoList" and titles the
    // result page; any other category loads nothing.
    void setNihongoList();
    void setOptionValue(bool isHiragana, int CategoryNumber, int TestOption, int nLevel);

    void SetSChallenge(bool bSChallenge) override { m_IsSChallenge = bSChallenge; }
    void SetAnswerLocks(bool bLocked) override;
    int GetScreenType() const override { return m_nScreenType; }
    void SetScreenType(int nScreenType) override { m_nScreenType = nScreenType; }
    bool GetButtonLock() const override { return m_bButtonLock; }
    void SetButtonLock(bool bLock) override { m_bButtonLock = bLock; }

    // The catalogue text id that names kana set 0-5 ("" for other numbers).
    static const char* SetTitleId(int setNumber);
    // The kana set number of the chosen script and category, or -1 for none.
    int KanaSetNumber() const;
    bool IsYouon() const { return m_nCategoryNumber == 3; }
    // 'P' or 'W' for the test options 1 and 2, 0 otherwise.
    char TestLetter() const;

    // Starts and reads the time challenge's clock. It runs on the frame time, not the wall
    // clock, so setting the device clock during a run changes nothing.
    void StartTimeChallengeClock();
    eng::TimeSpan TimeChallengeElapsed() const;
    // Less than any time challenge of the test option can take; a best below it was not run.
    static eng::TimeSpan ShortestTimeChallenge(int testOption);

    bool m_bButtonLock = false;
    bool m_bHiragana = true;
    int m_nCategoryNumber = 0;
    bool m_bIsWordRecord = false;
    // The review of the kana the learner gets wrong most: a level-1 listening test of them.
    bool m_bReview = false;
    int m_nBestRecord = 0;
    std::string m_strBestRecordName;
    eng::DateTime m_DTTestStartTime;
    eng::TimeSpan m_TestStartFrameTime;
    eng::TimeSpan m_DTTestBestRecordTime;
    bool m_bWorldRecordTimeStart = false;
    bool m_IsSChallenge = false;
    int m_nScreenType = kStartCountdown;
    int m_nTestOption = 0;
    int m_nLevel = 0;
    bool m_bChangeButtonClickQuestionLock = true;
    bool m_bChangeTimeOverClickQuestionLock = true;
};
