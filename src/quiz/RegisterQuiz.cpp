/*
 * Registers the quiz components by class name and hands over the test scene's back-key and
 * retry-video handlers. The number after a class name is its place in the start order, lowest
 * first: -50 for the controller, then -40, then -30 for the two count-downs. Classes without a
 * number take the registry's default. The components later find one another by object name at run
 * time, so this is the one place where their classes are listed together.
 */
#include "quiz/RegisterQuiz.h"

#include "platform/engine/ScreenHooks.h"
#include "platform/engine/World.h"
#include "quiz/CAnswerMarks.h"
#include "quiz/CPronunciationCounter.h"
#include "quiz/CQuestionList.h"
#include "quiz/CQuestionWordListButtonScript.h"
#include "quiz/CResultManeger.h"
#include "quiz/CResultSoundButtonScript.h"
#include "quiz/CResultWorldRecordManeger.h"
#include "quiz/CStartCounterScript.h"
#include "quiz/CTestSceneButtonScript.h"
#include "quiz/CTestSceneEventManeger.h"
#include "quiz/CTestSceneLoadManeger.h"
#include "quiz/CTestSceneMovieDialogBox.h"
#include "quiz/CTestSceneMovieDialogBoxButton.h"
#include "quiz/CTestSceneTestExitDialog.h"
#include "quiz/CTestSceneUnlockAnimation.h"
#include "quiz/CWordCounter.h"
#include "quiz/TestBackKey.h"
#include "quiz/TestRetryVideo.h"
#include "quiz/TestScene.h"

void RegisterQuizComponents() {
    using eng::ComponentRegistry;
    // The start-up fills the test state, the question list and the count-downs, so they start
    // first; otherwise their start values would overwrite what the start-up read.
    ComponentRegistry::Register<CTestSceneEventManeger>("CTestSceneEventManeger", -50);
    // Starts after the controller at -50, which fills it, and before the count-downs at -30.
    ComponentRegistry::Register<CQuestionList>("CQuestionList", -40);
    // Both count-downs share -30, so nothing here orders one before the other; neither may rely on
    // the other having started.
    ComponentRegistry::Register<CStartCounterScript>("CStartCounterScript", -30);
    ComponentRegistry::Register<CPronunciationCounter>("CPronunciationCounter", -30);
    // A positive number puts this start behind the four negative ones above.
    ComponentRegistry::Register<CTestSceneLoadManeger>("CTestSceneLoadManeger", 20);
    ComponentRegistry::Register<CWordCounter>("CWordCounter");
    ComponentRegistry::Register<CResultManeger>("CResultManeger");
    ComponentRegistry::Register<CResultSoundButtonScript>("CResultSoundButtonScript");
    ComponentRegistry::Register<CResultWorldRecordManeger>("CResultWorldRecordManeger");
    ComponentRegistry::Register<CQuestionWordListButtonScript>("CQuestionWordListButtonScript");
    ComponentRegistry::Register<CAnswerMarks>("CAnswerMarks");
    ComponentRegistry::Register<CTestSceneButtonScript>("CTestSceneButtonScript");
    ComponentRegistry::Register<CTestSceneTestExitDialog>("CTestSceneTestExitDialog");
    ComponentRegistry::Register<CTestSceneMovieDialogBox>("CTestSceneMovieDialogBox");
    ComponentRegistry::Register<CTestSceneMovieDialogBoxButton>("CTestSceneMovieDialogBoxButton");
    ComponentRegistry::Register<CTestSceneUnlockAnimation>("CTestSceneUnlockAnimation");

    // A function-local static is built on the first call and lives until the program ends, so the
    // handler outlives this function.
    static TestBackKey backKey;
    eng::ScreenHooks::Provide<IBackKeyScreen>(TestScene::kSceneName, backKey);
    static TestRetryVideo retryVideo;
    eng::ScreenHooks::Provide<IRewardVideoRetry>(TestScene::kSceneName, retryVideo);
}
