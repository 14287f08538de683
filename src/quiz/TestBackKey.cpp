/*
 * Decides what a back press does from the controller's current screen type. A press takes the
 * button lock first, then runs one branch, and some branches change the screen type so that the
 * next press takes another path. ReleaseInputLock gives the lock back through the same controller.
 */
#include "quiz/TestBackKey.h"

#include "platform/engine/World.h"
#include "platform/widgets/Tweens.h"
#include "quiz/CTestSceneEventManeger.h"
#include "title/BackKeyActions.h"
#include "ui/CDialogAlphaAnimation.h"

namespace {
constexpr const char* kController = "TestSceneEventManeger";
}  // namespace

void TestBackKey::OnBackKey(IBackKeyStep& key) {
    using namespace BackKeyActions;
    using Test = CTestSceneEventManeger;
    auto* em = kObjects.ComponentOn<IKeyManegerScreen>(kController);
    // Without the controller, during a running key step or while buttons are locked, the press is
    // dropped before it changes anything.
    if (!em || key.Busy() || em->GetButtonLock()) return;
    key.MarkBusy();
    em->SetButtonLock(true);
    switch (em->GetScreenType()) {
        case Test::kStartCountdown:
            eng::World::Get().LoadScene("MainMenuScene");
            key.ScheduleButtonUnLock();
            break;
        case Test::kQuestions:
            // An open retry offer takes the press: it closes, and the break leaves the switch, so
            // the timers and the exit dialog stay untouched.
            if (eng::GameObject* o = eng::Find("DialogBox_Movie"))
                if (auto* offer = o->GetComponent<IKeyManegerOverlayDialog>();
                    offer && offer->IsOpen()) {
                    offer->CloseByBackKey();
                    break;
                }
            // Holds the tweens on both timer objects while the exit dialog is up; a timer that is
            // not found is skipped.
            for (const char* timer : {"TimeProgress_Time", "Pronunciation_Count_Text"})
                if (eng::GameObject* o = eng::Find(timer)) eng::Tweens::Pause(*o);
            OpenDialog("DialogTestSceneExit");
            // The next press then lands in kExitDialog, which closes the dialog and returns to
            // kQuestions.
            em->SetScreenType(Test::kExitDialog);
            break;
        case Test::kResult:
            if (auto* dim = kObjects.ComponentOn<CDialogAlphaAnimation>("Dialog"))
                dim->SetValue(0.8f);
            if (auto* ads = kObjects.ComponentOn<IKeyManegerLeave>("AdsManager"))
                ads->InterstitialShow();
            break;
        case Test::kExitDialog:
            em->SetScreenType(Test::kQuestions);
            CloseDialog("DialogTestSceneExit");
            break;
        case Test::kPopup:
            CloseDialog("UnlockAnimation");
            break;
        default:
            break;
    }
}

void TestBackKey::ReleaseInputLock() {
    if (auto* em = BackKeyActions::kObjects.ComponentOn<IKeyManegerScreen>(kController))
        em->SetButtonLock(false);
}
