/*
 * Opens and closes the retry offer and, when it is declined, leads on to the result page. Input is
 * locked while either animation runs and released by its completion. m_bOpen changes at the start
 * of an animation, not at its end, so repeated requests to close or decline are dropped while the
 * first is still running.
 */
#include "quiz/CTestSceneMovieDialogBox.h"

#include "quiz/CTestSceneEventManeger.h"
#include "quiz/ResultPage.h"
#include "quiz/TestScene.h"
#include "ui/BackKey.h"
#include "ui/CDialogAlphaAnimation.h"
#include "ui/DialogAnimations.h"

using namespace TestScene;

namespace {
void SetInputLock(bool bLocked) {
    // Only unlocking clears the back key's animation flag; locking leaves it alone.
    if (!bLocked) BackKey::ClearAnimationFlag();
    if (CTestSceneEventManeger* state = EventManager()) state->m_bButtonLock = bLocked;
}
}  // namespace

void CTestSceneMovieDialogBox::Start() {
    m_bOpen = false;
}

void CTestSceneMovieDialogBox::Publish(eng::FieldWriter& out) const {
    out.Field("open", m_bOpen);
}

void CTestSceneMovieDialogBox::StartOpenDialogAnimation() {
    m_bOpen = true;
    SetInputLock(true);
    if (CDialogAlphaAnimation* dim = DimLayer()) dim->StartOpenAnimation();
    DialogAnimations::Open(gameObject(), {*this, [this] { OpenDialogAnimationComplete(); }});
}

void CTestSceneMovieDialogBox::OpenDialogAnimationComplete() {
    SetInputLock(false);
}

void CTestSceneMovieDialogBox::StartCloseDialogAnimation() {
    // The video's opening and its reward both close the offer; it closes once.
    if (!m_bOpen) return;
    // Cleared before the animation starts, so that a second call during it stops at the check
    // above.
    m_bOpen = false;
    SetInputLock(true);
    if (CDialogAlphaAnimation* dim = DimLayer()) dim->StartCloseAnimation();
    DialogAnimations::Close(gameObject(), {*this, [this] { CloseDialogAnimationComplete(); }});
}

void CTestSceneMovieDialogBox::CloseDialogAnimationComplete() {
    SetInputLock(false);
}

void CTestSceneMovieDialogBox::Decline() {
    // Once: the cancel button and the back key may both ask while the offer closes.
    if (!m_bOpen) return;
    StartCloseDialogAnimation();
    // The delay runs from the start of the closing, not from its completion.
    Invoke("StartResult", kResultDelay, [this] { StartResult(); });
}

void CTestSceneMovieDialogBox::StartResult() {
    // Answers are locked before the result page starts, so none can be given behind it.
    if (CTestSceneEventManeger* state = EventManager()) state->SetAnswerLocks(true);
    if (auto* result = ResultPage()) result->ResultAnimationStart();
}
