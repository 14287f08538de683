/*
 * Counts down with a chain of label pulses and then opens the question for answering. The end of a
 * pulse either lowers the number and starts the next pulse or, after the one for 1, releases the
 * answer locks, starts the answer timer and plays the voice. m_nStartCount carries the state
 * between the callbacks.
 */
#include "quiz/CPronunciationCounter.h"

#include <string>

#include "platform/widgets/Tweens.h"
#include "quiz/AnswerTimer.h"
#include "quiz/CTestSceneEventManeger.h"
#include "quiz/QuizRun.h"
#include "quiz/TestScene.h"

using namespace TestScene;

namespace {
constexpr const char* kLabel = "Pronunciation_Count_Text";
constexpr float kPulseTime = 1.0f;
constexpr float kPulseDelay = 0.01f;
}  // namespace

void CPronunciationCounter::Start() {
    m_nStartCount = kStartCount;
    m_IsCount = false;
}

void CPronunciationCounter::Publish(eng::FieldWriter& out) const {
    out.Field("m_nStartCount", m_nStartCount);
    out.Field("m_IsCount", m_IsCount);
}

void CPronunciationCounter::StartCounterStart() {
    m_IsCount = true;
    CTestSceneEventManeger* state = EventManager();
    // On the result page no further pulse starts, which breaks the chain.
    if (state && state->m_nScreenType == CTestSceneEventManeger::kResult) return;
    Pulse(false);
}

void CPronunciationCounter::Pulse(bool bLast) {
    eng::GameObject* label = ObjectNamed(kLabel);
    if (!label) return;
    // Both tweens belong to the label, so the exit dialog freezes the count-down by pausing it.
    eng::TweenOptions shrink;
    shrink.delay = kPulseDelay;
    shrink.ease = eng::Ease::Linear;
    shrink.onComplete = {*this, [this, bLast] {
                             if (bLast)
                                 StartCounterAnimationEnd();
                             else
                                 CounterAnimationEndAndStart();
                         }};
    eng::Tweens::ScaleTo(label, {0, 0, 0}, kPulseTime, shrink);
    eng::TweenOptions fade;
    // The fade has no onComplete: the shrink alone moves the chain on, so the number drops once
    // per pulse.
    fade.delay = kPulseDelay;
    fade.ease = eng::Ease::Linear;
    eng::Tweens::ValueTo(*label, 1, 0, kPulseTime,
                         {*this, [this](float v) { StartCounterAnimationonupdate(v); }}, fade);
}

void CPronunciationCounter::StartCounterAnimationonupdate(float fValue) {
    if (eng::GameObject* label = eng::Find(kLabel)) eng::Tweens::SetAlpha(label, fValue);
}

void CPronunciationCounter::CounterAnimationEndAndStart() {
    --m_nStartCount;
    SetText(kLabel, std::to_string(m_nStartCount));
    // The pulse left the label at scale 0 and alpha 0; both go back to 1 so the new number can be
    // seen.
    ScaleObject(kLabel, 1);
    if (eng::GameObject* label = eng::Find(kLabel)) eng::Tweens::SetAlpha(label, 1);
    // From 3 the count goes to 2 and pulses as before, then to 1, whose pulse is flagged as the
    // last.
    if (m_nStartCount != 1)
        StartCounterStart();
    else
        Pulse(true);
}

void CPronunciationCounter::StartCounterAnimationEnd() {
    m_IsCount = false;
    if (CTestSceneEventManeger* state = EventManager()) state->SetAnswerLocks(false);
    ScaleObject(kLabel, 0);
    ScaleObject("SoundIcon", 1);
    AnswerTimer::Start({*this, [this](float v) { TimerProgressCounterAnimationonupdate(v); }},
                       {*this, [this] { TimerProgressCounterAnimationEnd(); }});
    // The count stands at 1 here. Left so, the next question would step to 0, miss the test
    // against 1 and count on below zero.
    m_nStartCount = kStartCount;
    if (IQuizRun* questions = Run()) questions->PlaySoundNihongo();
}

void CPronunciationCounter::TimerProgressCounterAnimationonupdate(float fValue) {
    AnswerTimer::ShowProgress(fValue);
}

void CPronunciationCounter::TimerProgressCounterAnimationEnd() {
    AnswerTimer::TimeUp();
}
