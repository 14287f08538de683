/*
 * Runs the answer time as a single tween on the bar object: its updates stretch the bar from empty
 * to full, and its end sets the time-over lock and moves the quiz on.
 */
#include "quiz/AnswerTimer.h"

#include "platform/widgets/Tweens.h"
#include "quiz/CTestSceneEventManeger.h"
#include "quiz/QuizRun.h"
#include "quiz/TestScene.h"

namespace AnswerTimer {
void Start(eng::Callback<void(float)> onUpdate, eng::Callback<void()> onEnd) {
    eng::GameObject* bar = TestScene::ObjectNamed("TimeProgress_Time");
    if (!bar) return;
    eng::TweenOptions options;
    options.delay = kStartDelay;
    options.ease = eng::Ease::Linear;
    options.onComplete = std::move(onEnd);
    eng::Tweens::ValueTo(*bar, 0, 1, kAnswerTime, std::move(onUpdate), options);
}

void ShowProgress(float fValue) {
    if (eng::GameObject* bar = eng::Find("TimeProgress_Time")) bar->localScale = {fValue, 1, 1};
}

void TimeUp() {
    CTestSceneEventManeger* state = TestScene::EventManager();
    // With this lock set, a pressed button is closing the question; going on here too would skip
    // one.
    if (!state || state->m_bChangeButtonClickQuestionLock) return;
    state->m_bChangeTimeOverClickQuestionLock = true;
    if (IQuizRun* questions = TestScene::Run()) questions->goNextQuestion();
}
}  // namespace AnswerTimer
