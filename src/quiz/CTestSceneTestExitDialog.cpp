/*
 * Runs the exit dialog's opening and closing under the shared input lock. The screen state decides
 * how a close ends: with kExitDialog the test is being left and an interstitial follows, with
 * another state the test goes on. The code that confirms the exit must therefore set kExitDialog
 * before it closes the dialog.
 */
#include "quiz/CTestSceneTestExitDialog.h"

#include "ads/CKoukokuManager.h"
#include "platform/widgets/Tweens.h"
#include "quiz/CTestSceneEventManeger.h"
#include "quiz/TestScene.h"
#include "ui/BackKey.h"
#include "ui/CDialogAlphaAnimation.h"
#include "ui/DialogAnimations.h"

using namespace TestScene;

namespace {
constexpr float kQuestionsDim = 0.95f;

// Clears the back key's animation flag along with the button lock, so both forms of input come
// back together.
void UnlockInput() {
    BackKey::ClearAnimationFlag();
    if (CTestSceneEventManeger* state = EventManager()) state->m_bButtonLock = false;
}
}  // namespace

void CTestSceneTestExitDialog::StartOpenDialogAnimation() {
    CTestSceneEventManeger* state = EventManager();
    if (state) state->m_bButtonLock = true;
    if (CDialogAlphaAnimation* dim = DimLayer()) {
        // Over running questions the dim layer goes to 0.95; elsewhere it uses its own default.
        if (state && state->m_nScreenType == CTestSceneEventManeger::kQuestions)
            dim->StartOpenAnimation(kQuestionsDim);
        else
            dim->StartOpenAnimation();
    }
    DialogAnimations::Open(gameObject(), {*this, [this] { OpenDialogAnimationComplete(); }});
}

void CTestSceneTestExitDialog::OpenDialogAnimationComplete() {
    UnlockInput();
}

void CTestSceneTestExitDialog::StartCloseDialogAnimation() {
    CTestSceneEventManeger* state = EventManager();
    if (state) state->m_bButtonLock = true;
    const bool leaving = state && state->m_nScreenType == CTestSceneEventManeger::kExitDialog;
    if (!leaving)
        if (CDialogAlphaAnimation* dim = DimLayer()) dim->StartCloseAnimation();
    DialogAnimations::Close(gameObject(), {*this, [this] { CloseDialogAnimationComplete(); }});
}

void CTestSceneTestExitDialog::CloseDialogAnimationComplete() {
    CTestSceneEventManeger* state = EventManager();
    if (state && state->m_nScreenType == CTestSceneEventManeger::kExitDialog) {
        // The dim layer stays: the screen goes dark into the advert and the menu.
        if (CKoukokuManager* ads = Ads()) ads->InterstitialShow();
        // Returning here skips the resume and the unlock below, so the timers are not restarted
        // and input stays locked while the screen is left.
        return;
    }
    // Both timers are tried, and one whose object is not found is skipped.
    for (const char* timer : {"TimeProgress_Time", "Pronunciation_Count_Text"})
        if (eng::GameObject* o = eng::Find(timer)) eng::Tweens::Resume(*o);
    UnlockInput();
}
