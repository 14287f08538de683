#pragma once
#include "platform/engine/DateTime.h"
#include "platform/engine/Object.h"
#include "platform/os/Audio.h"

class CTestSceneEventManeger;

// The result page "ResultWorldRecord" of a time challenge: time taken, 5 s per mistake, the
// total and the best; a total below the best is a new record, posted, paid and stored
// when the run ends, and announced when the page has finished animating.
class CResultWorldRecordManeger : public eng::Component {
  public:
    static constexpr double kPenaltySecondsPerMistake = 5;

    const char* ClassName() const override { return "CResultWorldRecordManeger"; }
    void Start() override;
    void Publish(eng::FieldWriter& out) const override;

    void ResultAnimationStart();
    void TestPageOutAnimationEnd();
    void Result_top_Title_TextUpdate(float fValue);
    void ResultWorldRecordTopTitleAnimationEnd();
    void ResultWroldRecord_TimeAnimationEnd();
    void ResultWroldRecord_MachigaiTimeAnimationEnd();
    void ResultAnimationEnd();
    void StartKirokuKoushinAnimation();
    void PostingLeaderBoard();
    void PlayLevelSound();

    // The whole milliseconds of T, as the leaderboard and the stored best count them.
    static long long WholeMilliseconds(eng::TimeSpan t);
    // Whether the run beat the best (an equal time does not).
    bool IsNewRecord() const;

    eng::AudioClip m_AudioLevelUp;
    int m_nPoint = 0;
    CTestSceneEventManeger* m_TestSceneEM = nullptr;
    eng::TimeSpan m_TotalTime;

  private:
    // Stores the run's total as the test's best time.
    void StoreNewBest();

    bool m_bStarted = false;
    bool m_bPosted = false;
};
