/*
 * Shows the unlock pop-up over the result page. Opening marks the screen as kPopup and locks
 * input; its completion unlocks, starts the lights and the pulsing picture, and lets the result
 * page go on to its next state. Closing locks again, and its completion returns the screen to
 * kResult and stops the effects.
 */
#include "quiz/CTestSceneUnlockAnimation.h"

#include "quiz/CTestSceneEventManeger.h"
#include "quiz/ResultPage.h"
#include "quiz/TestScene.h"
#include "ui/BackKey.h"
#include "ui/CDialogAlphaAnimation.h"
#include "ui/CelebrationAnimations.h"
#include "ui/DialogAnimations.h"

using namespace TestScene;

namespace {
constexpr float kPopupDim = 0.95f;
constexpr float kPulsePause = 3.0f;

void UnlockInput() {
    BackKey::ClearAnimationFlag();
    if (CTestSceneEventManeger* state = EventManager()) state->m_bButtonLock = false;
}
}  // namespace

void CTestSceneUnlockAnimation::StartUnlockAnimation() {
    if (CTestSceneEventManeger* state = EventManager()) {
        state->m_nScreenType = CTestSceneEventManeger::kPopup;
        state->m_bButtonLock = true;
    }
    if (CDialogAlphaAnimation* dim = DimLayer()) dim->StartOpenAnimation(kPopupDim);
    // The lock set above lasts until this completion releases it.
    DialogAnimations::Open(gameObject(), {*this, [this] { OpenUnlockAnimationComplete(); }});
}

void CTestSceneUnlockAnimation::OpenUnlockAnimationComplete() {
    UnlockInput();
    CelebrationAnimations::TurnLights("UnlockAnimationLight_1", "UnlockAnimationLight_2");
    congratulationsAnimation();
    if (auto* result = ResultPage()) result->PlayNextState();
}

void CTestSceneUnlockAnimation::congratulationsAnimation() {
    CelebrationAnimations::Pulse("congratulations_Image",
                                 {*this, [this] { congratulationsAnimationEnd(); }});
}

void CTestSceneUnlockAnimation::congratulationsAnimationEnd() {
    // Pulse and pause call each other in turn, a pulse and then 3 s of rest, until the pop-up has
    // closed and cancels the waiting call by this name.
    Invoke("congratulationsAnimation", kPulsePause, [this] { congratulationsAnimation(); });
}

void CTestSceneUnlockAnimation::CloseUnlockAnimation() {
    if (CTestSceneEventManeger* state = EventManager()) state->m_bButtonLock = true;
    if (CDialogAlphaAnimation* dim = DimLayer()) dim->StartCloseAnimation();
    DialogAnimations::Close(gameObject(), {*this, [this] { CloseUnlockAnimationComplete(); }});
}

void CTestSceneUnlockAnimation::CloseUnlockAnimationComplete() {
    // Set before the input is unlocked, so the result page's return button works as soon as
    // presses are accepted again.
    if (CTestSceneEventManeger* state = EventManager())
        state->m_nScreenType = CTestSceneEventManeger::kResult;
    UnlockInput();
    CelebrationAnimations::Stop(
        {"UnlockAnimationLight_1", "UnlockAnimationLight_2", "congratulations_Image"});
    // Stopping the tweens does not remove a call still waiting out the 3 s pause, which would
    // start the pulse again on the closed pop-up. The name has to match the one given to Invoke.
    CancelInvoke("congratulationsAnimation");
}
