/*
 * Runs the count-down before the questions as a chain of tweens. A pulse shrinks and fades the
 * label together, and the end of the shrink either starts the next pulse or finishes the
 * count-down. Finishing swaps the count-down panel for the test panel and moves the shared test
 * state to the questions screen, and only then is a question set.
 */
#include "quiz/CStartCounterScript.h"

#include <string>

#include "content/CTextManeger.h"
#include "platform/widgets/Tweens.h"
#include "quiz/CTestSceneEventManeger.h"
#include "quiz/QuizRun.h"
#include "quiz/TestScene.h"

using namespace TestScene;

namespace {
constexpr const char* kLabel = "StartCounterText";
constexpr int kNumberFontSize = 150;
constexpr int kStartFontSize = 80;
constexpr float kPulseTime = 1.0f;
constexpr float kLastPulseTime = 0.5f;
}  // namespace

void CStartCounterScript::Start() {
    m_nCount = kStartCount;
}

void CStartCounterScript::Publish(eng::FieldWriter& out) const {
    out.Field("m_nCount", m_nCount);
}

void CStartCounterScript::SetCount(int nCount) {
    m_nCount = nCount;
    SetTextAndSize(kLabel, std::to_string(nCount), kNumberFontSize);
    ScaleObject(kLabel, 1);
}

void CStartCounterScript::CounterStart() {
    // Writes no text, unlike SetCount: the first pulse shows whatever the label already holds.
    Pulse(kPulseTime, false);
}

void CStartCounterScript::Pulse(float fTime, bool bLast) {
    eng::GameObject* label = ObjectNamed(kLabel);
    if (!label) return;
    eng::TweenOptions shrink;
    shrink.ease = eng::Ease::Linear;
    // Only the shrink carries a completion; the fade runs for the same time, and a second
    // completion would count down twice per pulse.
    shrink.onComplete = {*this, [this, bLast] {
                             if (bLast)
                                 CounterAnimationEnd();
                             else
                                 CounterAnimationEndAndStart();
                         }};
    eng::Tweens::ScaleTo(label, {0, 0, 0}, fTime, shrink);
    eng::TweenOptions fade;
    fade.ease = eng::Ease::Linear;
    eng::Tweens::ValueTo(*label, 1, 0, fTime,
                         {*this, [this](float v) { CounterAnimationonupdate(v); }}, fade);
}

void CStartCounterScript::CounterAnimationonupdate(float fValue) {
    if (eng::GameObject* label = eng::Find(kLabel)) eng::Tweens::SetAlpha(label, fValue);
}

void CStartCounterScript::CounterAnimationEndAndStart() {
    --m_nCount;
    // The finished shrink left the label at scale 0, so without this the next text would stay
    // invisible.
    ScaleObject(kLabel, 1);
    // A count of 2 has become 1 here and pulses for another second; a count of 1 has become 0, and
    // the start text gets the last, half-second pulse.
    if (m_nCount > 0) {
        SetTextAndSize(kLabel, std::to_string(m_nCount), kNumberFontSize);
        Pulse(kPulseTime, false);
    } else {
        SetTextAndSize(kLabel, CTextManeger::GetTextObject("Start_Text"), kStartFontSize);
        Pulse(kLastPulseTime, true);
    }
}

void CStartCounterScript::CounterAnimationEnd() {
    ScaleObject("StartCounter", 0);
    ScaleObject("Test", 1);
    IQuizRun* questions = Run();
    if (questions) questions->PlaySoundQuizStartEnd(true);
    CTestSceneEventManeger* state = EventManager();
    if (state) state->m_nScreenType = CTestSceneEventManeger::kQuestions;
    if (questions) questions->setQuestion();
    // The clock starts only now, so the count-down is not part of the run's time.
    if (state && state->m_bIsWordRecord) state->StartTimeChallengeClock();
}
