#pragma once
#include "platform/engine/Object.h"
#include "platform/os/Audio.h"
#include "quiz/ResultPage.h"

// The result page "Result" of a normal test: points, grade picture, coins and the review
// list; on the first perfect score the next level, the clear flag and bonus and the review
// request; the best points and the run's coins are stored as soon as the page starts.
class CResultManeger : public eng::Component, public IResultPage {
  public:
    const char* ClassName() const override { return "CResultManeger"; }
    void Start() override;
    void Publish(eng::FieldWriter& out) const override;

    // The grade picture for POINTS.
    static const char* GradePicture(int nPoint);
    // Coins a run earns at NLEVEL with NMISTAKES: the level's base less 2 per mistake, never
    // below 0.
    static int CoinReward(int nLevel, int nMistakes);
    // The clear bonus of NLEVEL.
    static int ClearBonus(int nLevel);

    void ResultAnimationStart() override;
    void TestPageOutAnimationEnd();
    void Result_top_Title_TextUpdate(float fValue);
    void ResultStartAnimationEnd();
    void ResultAnimationEnd();
    void SetClearedPrefAndAchievement();
    void PlayNextState() override;
    void PlayHatuon(const eng::AudioClip& clip) override;

    eng::AudioClip m_AudioNextStage;
    int m_nPoint = 0;

  private:
    // The best, the coins, the clear flag and bonus and the review count of the run.
    void RecordRunResults();

    bool m_bStarted = false;
    bool m_bUnlockPopup = false;  // the page's end opens the unlock pop-up
    int m_nCoinReward = 0;
};
