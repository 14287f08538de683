/*
 * Closes a time challenge: adds the penalty for mistakes to the time taken, compares the total
 * with the best, and posts, pays and stores a new record at once. The page then shows the time,
 * the penalty and the total one after another through chained callbacks. Two things outlast the
 * start and steer the end of that chain: m_TotalTime, from which the record is judged again, and
 * m_bPosted, which decides who brings the way back.
 */
#include "quiz/CResultWorldRecordManeger.h"

#include <string>

#include "content/CCoinManeger.h"
#include "content/CTextManeger.h"
#include "content/MuteIndicator.h"
#include "content/Prices.h"
#include "platform/engine/Log.h"
#include "platform/store/ProgressStore.h"
#include "quiz/CTestSceneEventManeger.h"
#include "quiz/CTestSceneUnlockAnimation.h"
#include "quiz/QuizRun.h"
#include "quiz/ResultPageAnimations.h"
#include "quiz/TestScene.h"
#include "quiz/TimeTexts.h"
#include "title/CTsunaguConstants.h"
#include "title/CTsunaguObject.h"

using namespace TestScene;

namespace {
constexpr int kPopupTimeFontSize = 38;
}  // namespace

// The scene state is looked up once here and kept; if it is null, ResultAnimationStart returns
// without doing anything.
void CResultWorldRecordManeger::Start() {
    m_AudioLevelUp = eng::AudioClip::Load("raw/level_up");
    m_TestSceneEM = EventManager();
    m_bStarted = false;
    m_bPosted = false;
}

void CResultWorldRecordManeger::Publish(eng::FieldWriter& out) const {
    out.Field("m_TotalTime", static_cast<float>(m_TotalTime.TotalMilliseconds()));
}

// Integer division drops the part below a millisecond: 12.9 ms becomes 12.
long long CResultWorldRecordManeger::WholeMilliseconds(eng::TimeSpan t) {
    return t.ticks / eng::kTicksPerMillisecond;
}

// Asked at the start and again at the end of the page. Both calls agree because StoreNewBest
// writes only to the store and leaves m_DTTestBestRecordTime alone; updating that field in between
// would suppress the record pop-up.
bool CResultWorldRecordManeger::IsNewRecord() const {
    // In the leaderboard's unit: the stored best holds whole milliseconds, so the same time run
    // again compares equal instead of differing by a rounding.
    return m_TestSceneEM && WholeMilliseconds(m_TestSceneEM->m_DTTestBestRecordTime) >
                                WholeMilliseconds(m_TotalTime);
}

void CResultWorldRecordManeger::ResultAnimationStart() {
    if (m_bStarted || !m_TestSceneEM) return;
    m_bStarted = true;
    IQuizRun* questions = Run();
    if (questions) questions->PlaySoundQuizStartEnd(false);
    ResultPageAnimations::LeaveQuestionPage(*this, {*this, [this] { TestPageOutAnimationEnd(); }});
    m_TestSceneEM->m_bWorldRecordTimeStart = false;
    m_TestSceneEM->m_nScreenType = CTestSceneEventManeger::kResult;

    const eng::TimeSpan taken = m_TestSceneEM->TimeChallengeElapsed();
    SetText("ResultWroldRecord_Time_Text", TimeTexts::PageForm(taken));
    const int mistakes = questions ? questions->getMachigaiCount() : 0;
    // At 5 seconds per mistake, for example, 3 mistakes would add 15 seconds to the time taken.
    const eng::TimeSpan penalty = eng::TimeSpan::FromSeconds(kPenaltySecondsPerMistake * mistakes);
    SetText("ResultWroldRecord_MachigaiTime_Text", TimeTexts::PenaltyForm(penalty));
    // Named first: a literal put before a temporary string trips GCC 12's overlap check.
    const std::string mistakesLabel = CTextManeger::GetTextObject("TestScene_misu_Text");
    SetText("ResultWroldRecord_MachigaiTime_SubTitle_Text",
            "(" + mistakesLabel + std::to_string(mistakes) +
                CTextManeger::GetTextObject("TestScene_KaiGobyo_Text") + ")");
    // Has to be set before the record check, the posting and the storing below, which all read
    // this member.
    m_TotalTime = taken + penalty;
    SetText("ResultWroldRecord_TotalTime_Text", TimeTexts::PageForm(m_TotalTime));

    // A best whose minutes and seconds both read 59 stands for no record yet, whatever its
    // milliseconds, and a text is shown instead of the time.
    const eng::TimeSpan best = m_TestSceneEM->m_DTTestBestRecordTime;
    if (best.Minutes() == 59 && best.Seconds() == 59)
        SetText("ResultWroldRecord_BestTime_Text",
                CTextManeger::GetTextObject("TestScene_Kirokunashi_Text"));
    else
        SetText("ResultWroldRecord_BestTime_Text", TimeTexts::PageForm(best));
    if (IsNewRecord()) {
        PostingLeaderBoard();
        CCoinManeger::CoinWoKakutoku(Prices::kWorldRecord);
        // Stored with the payment, not when the page has finished animating: the back key may
        // leave the page at any moment from here on.
        StoreNewBest();
    }
}

void CResultWorldRecordManeger::TestPageOutAnimationEnd() {
    for (const char* name :
         {"ResultWorldRecord", "ResultWorldRecord_Kekkahukushu", "ResultWroldRecord_BestTime"})
        ScaleObject(name, 1);
    ResultPageAnimations::ShowHeader(*this, "ResultWorldRecord_Ribon", "ResultWorldRecord_TopStars",
                                     {*this, [this](float v) { Result_top_Title_TextUpdate(v); }},
                                     {*this, [this] { ResultWorldRecordTopTitleAnimationEnd(); }});
}

void CResultWorldRecordManeger::Result_top_Title_TextUpdate(float fValue) {
    ResultPageAnimations::SetTitleAlpha("ResultWorldRecord_top_Title_Text", fValue);
}

// Each of the three times pops in from the callback of the one before, so the total appears last.
void CResultWorldRecordManeger::ResultWorldRecordTopTitleAnimationEnd() {
    ResultPageAnimations::PopIn("ResultWroldRecord_Time", 0.5f, 0, eng::Ease::Spring,
                                {*this, [this] { ResultWroldRecord_TimeAnimationEnd(); }});
}

void CResultWorldRecordManeger::ResultWroldRecord_TimeAnimationEnd() {
    ResultPageAnimations::PopIn("ResultWroldRecord_MachigaiTime", 0.5f, 0, eng::Ease::Spring,
                                {*this, [this] { ResultWroldRecord_MachigaiTimeAnimationEnd(); }});
}

void CResultWorldRecordManeger::ResultWroldRecord_MachigaiTimeAnimationEnd() {
    ResultPageAnimations::PopIn("ResultWroldRecord_TotalTime", 1.0f, 0, eng::Ease::OutElastic,
                                {*this, [this] { ResultAnimationEnd(); }});
}

// A posted score leaves the way back to the answer of the services client; showing the button here
// as well would offer it before that answer.
void CResultWorldRecordManeger::ResultAnimationEnd() {
    if (IsNewRecord()) StartKirokuKoushinAnimation();
    // Nothing was posted, so no answer will bring the buttons: the way back shows now.
    if (!m_bPosted) ScaleObject("ResultWorldRecord_ModoruButton", 1);
}

// Reuses the unlock pop-up of the normal result page: the level number's text object now holds the
// time, in its own font size, and the two parts about unlocking are scaled away.
void CResultWorldRecordManeger::StartKirokuKoushinAnimation() {
    SetText("UnlockAnimation_Center_TopText",
            CTextManeger::GetTextObject("TestScene_Kirokukoushin_Text"));
    SetTextAndSize("UnlockAnimation_Level_Text", TimeTexts::PopupForm(m_TotalTime),
                   kPopupTimeFontSize);
    ScaleObject("UnLockAnimation_Bottom_Text", 0);
    ScaleObject("UnLockAnimation_UnLock", 0);
    if (auto* popup = ComponentOn<CTestSceneUnlockAnimation>("UnlockAnimation"))
        popup->StartUnlockAnimation();
    // Until this moment the page shows the old best, so the player sees what was beaten.
    SetText("ResultWroldRecord_BestTime_Text", TimeTexts::PageForm(m_TotalTime));
}

// A float holds whole numbers exactly up to 16,777,216, which in milliseconds is over four and a
// half hours, so a total below that is stored without rounding.
void CResultWorldRecordManeger::StoreNewBest() {
    if (m_TestSceneEM && !m_TestSceneEM->m_strBestRecordName.empty())
        eng::ProgressStore::Instance().SetFloat(m_TestSceneEM->m_strBestRecordName,
                                                static_cast<float>(WholeMilliseconds(m_TotalTime)));
}

void CResultWorldRecordManeger::PostingLeaderBoard() {
    if (!m_TestSceneEM) return;
    const int option = m_TestSceneEM->m_nTestOption;
    // Only options 1 and 2 have boards. The conditional yields a temporary string, and binding it
    // to a const reference keeps it alive to the end of the method.
    const std::string& board =
        option == 1 || option == 2
            ? CTsunaguConstants::LeaderboardOfSet(m_TestSceneEM->m_bHiragana,
                                                  m_TestSceneEM->m_nCategoryNumber, option == 1)
            : std::string();
    // Leaving here keeps m_bPosted false, so ResultAnimationEnd shows the way back itself.
    if (board.empty()) {
        eng::Log::Info("time challenge: no leaderboard for this test; nothing posted");
        return;
    }
    CTsunaguObject* services = CTsunaguObject::Find();
    if (!services) return;
    // The client answers even a refused posting, and its answer brings the page's buttons.
    services->PostingScore(board, m_TotalTime);
    m_bPosted = true;
}

// Muted by volume like the other fanfare: the clip is still started, at 0.
void CResultWorldRecordManeger::PlayLevelSound() {
    eng::Audio::PlayOneShot(m_AudioLevelUp, EffectSoundsMuted() ? 0.f : 1.0f);
}
