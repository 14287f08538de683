/*
 * Turns the outcome of a retry video into calls on the test screen's components, found by object
 * name through small interfaces. Watched leads to a second pass that starts with a count-down;
 * skipped locks the answers and leads to the result page after a delay. Each lookup stands alone,
 * so one missing object does not stop the other steps.
 */
#include "quiz/TestRetryVideo.h"

#include "platform/engine/World.h"
#include "quiz/RetryVideoHooks.h"
#include "quiz/TestScene.h"

namespace {
constexpr const char* kMovieDialog = "DialogBox_Movie";
constexpr const char* kQuestionPage = "Test";
constexpr const char* kRetryTitle = "SaiChallenge_Title_Text";
constexpr const char* kStartCounter = "StartCounter";
constexpr const char* kQuestionList = "QuestionList";
constexpr const char* kController = "TestSceneEventManeger";
constexpr const char* kResultPage = "Result";

using TestScene::kObjects;
}  // namespace

void TestRetryVideo::RetryVideoOpening() {
    if (auto* offer = kObjects.ComponentOn<IRewardVideoOfferDialog>(kMovieDialog))
        offer->StartCloseDialogAnimation();
}

void TestRetryVideo::RetryVideoWatched() {
    RetryVideoOpening();
    kObjects.ScaleNow(kQuestionPage, {0, 0, 0});
    kObjects.ScaleNow(kRetryTitle, {1, 1, 1});
    kObjects.ScaleNow(kStartCounter, {1, 1, 1});
    if (auto* counter = kObjects.ComponentOn<IRetryStartCounter>(kStartCounter)) {
        // The count goes in before the start, so the count-down runs from 5 and not from what the
        // first pass left.
        counter->SetCount(kRetryCountdownFrom);
        counter->CounterStart();
    }
    if (auto* quiz = kObjects.ComponentOn<IRetryQuestionList>(kQuestionList))
        quiz->SetSaiChallenge();
    if (auto* test = kObjects.ComponentOn<ITestRewardVideoState>(kController))
        test->SetSChallenge(true);
}

void TestRetryVideo::RetryVideoSkipped() {
    if (auto* test = kObjects.ComponentOn<ITestRewardVideoState>(kController))
        test->SetAnswerLocks(true);
    // The delay belongs to the result page: it goes with the screen.
    eng::GameObject* page = kObjects.ObjectNamed(kResultPage);
    // The page owns the timer, so without it there is nothing to attach the delay to.
    if (!page) return;
    eng::World::Get().Timers().Invoke(*page, "DelayResultStart", kResultStartDelay, [] {
        // Looked up again when the 0.5 s are over, so no pointer has to stay valid during the
        // wait.
        if (auto* result = kObjects.ComponentOn<ITestResultPage>(kResultPage))
            result->ResultAnimationStart();
    });
}
