/*
 * Closes a normal test run: works out points and coins, stores them, and plays the result page.
 * ResultAnimationStart does all the reckoning and storing up front. The page itself then unfolds
 * through callbacks, each step starting the next: question page out, header, pop-ins, and last the
 * buttons with the unlock pop-up if one is due. RecordRunResults leaves m_bUnlockPopup behind for
 * that last step.
 */
#include "quiz/CResultManeger.h"

#include <algorithm>
#include <string>

#include "content/CCoinManeger.h"
#include "content/CTextManeger.h"
#include "content/MuteIndicator.h"
#include "content/Prices.h"
#include "content/StoreKeys.h"
#include "platform/engine/Log.h"
#include "platform/store/ProgressStore.h"
#include "platform/widgets/Widgets.h"
#include "quiz/CTestSceneEventManeger.h"
#include "quiz/CTestSceneUnlockAnimation.h"
#include "quiz/QuizRun.h"
#include "quiz/ResultPageAnimations.h"
#include "quiz/ReviewResult.h"
#include "quiz/TestScene.h"
#include "title/CTsunaguConstants.h"
#include "title/CTsunaguObject.h"

using namespace TestScene;

namespace {
// Tested for equality with the run's points, so only a total of exactly 100 counts as perfect.
constexpr int kPerfect = 100;
// The stored review count stops here: perfect runs take it from 0 to 1 to 2, and later ones leave
// it alone.
constexpr int kReviewRequestCap = 2;
}  // namespace

// Clearing m_bStarted is what lets the page run again on a new visit.
void CResultManeger::Start() {
    m_nPoint = 0;
    m_bStarted = false;
    m_bUnlockPopup = false;
    m_AudioNextStage = eng::AudioClip::Load("raw/next_stage");
}

void CResultManeger::Publish(eng::FieldWriter& out) const {
    out.Field("m_nPoint", m_nPoint);
    out.Field("coinReward", m_nCoinReward);
}

// The highest bound is tested first, so 90 gets the top picture and 89 the next one. There is no
// lower grade than the last: 69 and 0 share it.
const char* CResultManeger::GradePicture(int nPoint) {
    if (nPoint >= 90) return "Object/yokudekimashita_90";
    if (nPoint >= 80) return "Object/yokudekimashita_80";
    if (nPoint >= 70) return "Object/yokudekimashita_70";
    return "Object/yokudekimashita_60";
}

// With a base of 10 and 2 coins lost per mistake, 3 mistakes leave 4 coins and 6 would give -2,
// which becomes 0.
int CResultManeger::CoinReward(int nLevel, int nMistakes) {
    const int base = Prices::ForLevel(Prices::kTestRunBase, nLevel);
    // A run of a level without a base must not take coins away.
    return std::max(0, base - Prices::kCoinsLostPerMistake * nMistakes);
}

int CResultManeger::ClearBonus(int nLevel) {
    return Prices::ForLevel(Prices::kLevelClearBonus, nLevel);
}

// Points and coin reward must both be set before RecordRunResults, which reads them from the
// members and takes no arguments.
void CResultManeger::ResultAnimationStart() {
    // Started once per visit: a second start would pay the run's coins twice.
    if (m_bStarted) {
        eng::Log::Warn("test screen: the result page has already started");
        return;
    }
    m_bStarted = true;
    IQuizRun* questions = Run();
    if (questions) questions->PlaySoundQuizStartEnd(false);
    ResultPageAnimations::LeaveQuestionPage(*this, {*this, [this] { TestPageOutAnimationEnd(); }});
    m_nPoint = questions ? questions->getPoint() : 0;
    if (auto* grade = ComponentOn<eng::Image>("Yokudekimashita_Image"))
        grade->SetSprite(GradePicture(m_nPoint));
    SetText("Result_Point_Text",
            std::to_string(m_nPoint) + CTextManeger::GetTextObject("Result_Point_Text"));
    CTestSceneEventManeger* state = EventManager();
    m_nCoinReward =
        CoinReward(state ? state->m_nLevel : 0, questions ? questions->getMachigaiCount() : 0);
    SetText("Result_CoinIconObject_Text", std::to_string(m_nCoinReward));
    if (state && state->m_bReview && questions) ReviewResult::Show(*questions);
    // From here on the answer buttons ignore a press still in its animation, since OnPressed
    // checks for this screen type.
    if (state) state->m_nScreenType = CTestSceneEventManeger::kResult;
    // Written now, not when the page has finished animating: the back key may leave the page
    // at any moment from here on.
    RecordRunResults();
}

// The page becomes visible only now, once the questions have left; the end of the header animation
// brings the points, coins and grade.
void CResultManeger::TestPageOutAnimationEnd() {
    ScaleObject("Result", 1);
    ResultPageAnimations::ShowHeader(*this, "Result_Ribon", "TopStars",
                                     {*this, [this](float v) { Result_top_Title_TextUpdate(v); }},
                                     {*this, [this] { ResultStartAnimationEnd(); }});
}

void CResultManeger::Result_top_Title_TextUpdate(float fValue) {
    ResultPageAnimations::SetTitleAlpha("Result_top_Title_Text", fValue);
}

// Only the grade picture carries a callback, so the buttons wait for it and not for the points or
// the coins.
void CResultManeger::ResultStartAnimationEnd() {
    ResultPageAnimations::PopIn("Result_Point_Text", 0.8f, 0, eng::Ease::Spring);
    ResultPageAnimations::PopIn("Result_CoinIconObject", 1.0f, 0, eng::Ease::Spring);
    ResultPageAnimations::PopIn("Yokudekimashita_Image", 0.8f, 0.3f, eng::Ease::Spring,
                                {*this, [this] { ResultAnimationEnd(); }});
}

void CResultManeger::ResultAnimationEnd() {
    ScaleObject("Kekkahukushu", 1);
    ScaleObject("ResultModoruButton", 1);
    if (m_bUnlockPopup)
        if (auto* unlock = ComponentOn<CTestSceneUnlockAnimation>("UnlockAnimation"))
            unlock->StartUnlockAnimation();
}

// Works from m_nPoint, m_nCoinReward and the best record held by the scene state. That best is not
// changed here, so the perfect-score test and the new-best test below both compare with the same
// earlier value.
void CResultManeger::RecordRunResults() {
    CTestSceneEventManeger* state = EventManager();
    if (!state) return;
    auto& store = eng::ProgressStore::Instance();
    // A perfect review opens no level and clears no test: it asked only the kana it chose.
    if (m_nPoint == kPerfect && state->m_nBestRecord != kPerfect && !state->m_bReview) {
        const bool pronunciation = state->m_nTestOption == 1;
        // The pop-up's texts are set here while it is hidden; it opens with the page's end.
        if (state->m_nLevel == 1) {
            // Level 1 announces level 2 in every test option, while levels 2 and 3 raise the
            // pop-up only for option 1.
            SetText("UnlockAnimation_Level_Text", "2");
            m_bUnlockPopup = true;
            if (store.GetInt(StoreKeys::kWorldRecordChallengOpenReady, 0) == 0)
                store.SetInt(StoreKeys::kWorldRecordChallengOpenReady, 1);
        } else if (state->m_nLevel == 2 && pronunciation) {
            SetText("UnlockAnimation_Level_Text", "3");
            m_bUnlockPopup = true;
        } else if (state->m_nLevel == 3 && pronunciation) {
            // After level 3 there is nothing further to open, so the number stays 3, the bottom
            // text changes to the clear text and the unlock part is scaled away.
            SetText("UnlockAnimation_Level_Text", "3");
            SetText("UnLockAnimation_Bottom_Text", CTextManeger::GetTextObject("Clear_Text"));
            ScaleObject("UnLockAnimation_UnLock", 0);
            m_bUnlockPopup = true;
        }
        CTsunaguObject* services = CTsunaguObject::Find();
        if (services && services->m_bLogin) SetClearedPrefAndAchievement();
        const int review = store.GetInt(StoreKeys::kReviewOnegai, 0);
        if (review < kReviewRequestCap) store.SetInt(StoreKeys::kReviewOnegai, review + 1);
    }
    // Strictly greater, so an equal or lower score leaves the stored best as it is. An empty
    // record name means there is no key to write to.
    if (m_nPoint > state->m_nBestRecord && !state->m_strBestRecordName.empty())
        store.SetInt(state->m_strBestRecordName, m_nPoint);
    if (m_nCoinReward > 0) CCoinManeger::CoinWoKakutoku(m_nCoinReward);
}

// Does nothing without a valid set number and test letter, as both go into the achievement and the
// clear flag. The bonus and the flag do not depend on the services object; only the achievement
// does.
void CResultManeger::SetClearedPrefAndAchievement() {
    CTestSceneEventManeger* state = EventManager();
    if (!state) return;
    const int set = state->KanaSetNumber();
    const char letter = state->TestLetter();
    if (set < 0 || !letter) return;
    if (CTsunaguObject* services = CTsunaguObject::Find())
        services->IncremnetAchievement(
            CTsunaguConstants::TestLevelAchievement(set, letter, state->m_nLevel));
    CCoinManeger::CoinWoKakutoku(ClearBonus(state->m_nLevel));
    const std::string flag = StoreKeys::TestClear(set, letter, state->m_nLevel);
    if (!flag.empty()) eng::ProgressStore::Instance().SetInt(flag, 1);
}

void CResultManeger::PlayNextState() {
    // A fanfare, not a voice: silent while the effect sounds are off.
    eng::Audio::PlayOneShot(m_AudioNextStage, EffectSoundsMuted() ? 0.f : 1.0f);
}

// Plays at full volume without asking EffectSoundsMuted, unlike the fanfare: a voice is still
// heard when effect sounds are off.
void CResultManeger::PlayHatuon(const eng::AudioClip& clip) {
    eng::Audio::PlayOneShot(clip, 1.0f);
}
