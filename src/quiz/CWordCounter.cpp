/*
 * Starts the answer timer for a word question: it releases both answer locks, swaps the count text
 * for the sound icon and passes the timer's progress and end on to AnswerTimer.
 */
#include "quiz/CWordCounter.h"

#include "quiz/AnswerTimer.h"
#include "quiz/CTestSceneEventManeger.h"
#include "quiz/TestScene.h"

using namespace TestScene;

void CWordCounter::StartCounterAnimation() {
    CTestSceneEventManeger* state = EventManager();
    // A call that arrives on the result page must not unlock the answers again.
    if (!state || state->m_nScreenType == CTestSceneEventManeger::kResult) return;
    state->SetAnswerLocks(false);
    ScaleObject("Pronunciation_Count_Text", 0);
    ScaleObject("SoundIcon", 1);
    AnswerTimer::Start({*this, [this](float v) { TimerProgressCounterAnimationonupdate(v); }},
                       {*this, [this] { TimerProgressCounterAnimationEnd(); }});
}

void CWordCounter::TimerProgressCounterAnimationonupdate(float fValue) {
    AnswerTimer::ShowProgress(fValue);
}

void CWordCounter::TimerProgressCounterAnimationEnd() {
    AnswerTimer::TimeUp();
}
