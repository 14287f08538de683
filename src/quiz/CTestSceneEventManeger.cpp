/*
 * Keeps the state that the test screen's components share, and derives from it what they need: the
 * kana set number, the test letter, the title id and the time-challenge clock. Script and category
 * together give the set number, which picks both the result title and the kana list to load. Other
 * components reach the state through EventManager(), which looks it up by object name and may find
 * nothing, so they check the pointer first.
 */
#include "quiz/CTestSceneEventManeger.h"

#include <iterator>

#include "content/CNihongoList.h"
#include "content/CTextManeger.h"
#include "content/StoreKeys.h"
#include "platform/engine/World.h"
#include "quiz/QuizRun.h"
#include "quiz/TestScene.h"

namespace {
// The result page's title of each kana set 0-5.
constexpr const char* kSetTitleIds[] = {"Hiragana_Text",        "Hiragana_Dakuon_Text",
                                        "Hiragana_Youonn_Text", "Katakana_Text",
                                        "Katakana_Dakuon_Text", "Katakana_Youonn_Text"};
// Less than one question can take: the listening test's 3-2-1 count-down, and in the word test
// most of the answer's press animation. Twenty of them lie below the fastest runs (69.3 s and
// 8.0 s with every answer tapped the moment it opens), so no real run falls under them.
constexpr double kShortestListeningQuestion = 3.0;
constexpr double kShortestWordQuestion = 0.3;
}  // namespace

CTestSceneEventManeger* TestScene::EventManager() {
    return ComponentOn<CTestSceneEventManeger>("TestSceneEventManeger");
}

void CTestSceneEventManeger::StartTimeChallengeClock() {
    m_bWorldRecordTimeStart = true;
    // The wall-clock start is only recorded and published; TimeChallengeElapsed uses the frame
    // time stored below.
    m_DTTestStartTime = eng::DateTime::Now();
    m_TestStartFrameTime = eng::World::Get().FrameTime();
}

eng::TimeSpan CTestSceneEventManeger::TimeChallengeElapsed() const {
    // Gives a run's time only after StartTimeChallengeClock has set the start mark.
    return eng::World::Get().FrameTime() - m_TestStartFrameTime;
}

eng::TimeSpan CTestSceneEventManeger::ShortestTimeChallenge(int testOption) {
    // With twenty questions, option 1 gives 20 x 3.0 = 60 s, and any other option 20 x 0.3 = 6 s.
    const double perQuestion = testOption == 1 ? kShortestListeningQuestion : kShortestWordQuestion;
    return eng::TimeSpan::FromSeconds(IQuizRun::kTimeChallengeQuestionCount * perQuestion);
}

// Resets the progress of a run but leaves the chosen test as it is. It has to run before
// CTestSceneLoadManeger reads the best record, because it puts m_nBestRecord back to 0. Both
// answer locks start closed, as no question is open during the count-down.
void CTestSceneEventManeger::Start() {
    m_IsSChallenge = false;
    m_bButtonLock = false;
    m_nScreenType = kStartCountdown;
    m_bChangeButtonClickQuestionLock = true;
    m_bChangeTimeOverClickQuestionLock = true;
    m_nBestRecord = 0;
    m_bWorldRecordTimeStart = false;
}

void CTestSceneEventManeger::Publish(eng::FieldWriter& out) const {
    out.Field("m_bButtonLock", m_bButtonLock);
    out.Field("m_bHiragana", m_bHiragana);
    out.Field("m_nCategoryNumber", m_nCategoryNumber);
    out.Field("m_bIsWordRecord", m_bIsWordRecord);
    out.Field("m_bReview", m_bReview);
    out.Field("m_nBestRecord", m_nBestRecord);
    out.Field("m_strBestRecordName", m_strBestRecordName);
    out.Field("m_DTTestStartTime", m_DTTestStartTime.ToIso());
    out.Field("m_DTTestBestRecordTime",
              static_cast<float>(m_DTTestBestRecordTime.TotalMilliseconds()));
    out.Field("m_bWorldRecordTimeStart", m_bWorldRecordTimeStart);
    out.Field("m_IsSChallenge", m_IsSChallenge);
    out.Field("m_nScreenType", m_nScreenType);
    out.Field("m_nTestOption", m_nTestOption);
    out.Field("m_nLevel", m_nLevel);
    out.Field("m_bChangeButtonClickQuestionLock", m_bChangeButtonClickQuestionLock);
    out.Field("m_bChangeTimeOverClickQuestionLock", m_bChangeTimeOverClickQuestionLock);
}

const char* CTestSceneEventManeger::SetTitleId(int setNumber) {
    // Also catches the -1 that KanaSetNumber returns when there is no set.
    if (setNumber < 0 || setNumber >= static_cast<int>(std::size(kSetTitleIds))) return "";
    return kSetTitleIds[setNumber];
}

int CTestSceneEventManeger::KanaSetNumber() const {
    if (m_nCategoryNumber < 1 || m_nCategoryNumber > 3) return -1;
    // Hiragana takes sets 0-2 and katakana 3-5: katakana with category 2 gives 3 + 2 - 1 = 4,
    // which is "Katakana_Dakuon_Text" in kSetTitleIds.
    return (m_bHiragana ? 0 : 3) + m_nCategoryNumber - 1;
}

char CTestSceneEventManeger::TestLetter() const {
    if (m_nTestOption == 1) return StoreKeys::kPronunciationTest;
    if (m_nTestOption == 2) return StoreKeys::kWordTest;
    // Callers test this 0 as false, so no record name is built for an unknown test option.
    return 0;
}

void CTestSceneEventManeger::SetAnswerLocks(bool bLocked) {
    // The two locks are separate members; setting them together keeps one from staying open when
    // the other closes.
    m_bChangeButtonClickQuestionLock = bLocked;
    m_bChangeTimeOverClickQuestionLock = bLocked;
}

void CTestSceneEventManeger::setNihongoList() {
    const int set = KanaSetNumber();
    // Without a valid set, the title and the list keep what they had.
    if (set < 0) return;
    CTextManeger::SetTextObject("Result_top_Title_Text", SetTitleId(set));
    if (auto* list = TestScene::ComponentOn<CNihongoList>("NihongoList"))
        list->InitializeNihongo(set);
}

void CTestSceneEventManeger::setOptionValue(bool isHiragana, int CategoryNumber, int TestOption,
                                            int nLevel) {
    m_bHiragana = isHiragana;
    m_nCategoryNumber = CategoryNumber;
    m_nTestOption = TestOption;
    m_nLevel = nLevel;
    // Comes after the assignments because it reads the script and category from the members, not
    // from the parameters.
    setNihongoList();
}
