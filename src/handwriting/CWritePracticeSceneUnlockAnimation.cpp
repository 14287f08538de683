/*
 * Announces a cleared row: the opening claims the screen state and dims the screen, its completion
 * starts the turning lights and a repeating pulse, and the closing undoes all of it. The state
 * stays kRowUnlock and the dialog flag stays set until the closing animation has ended, so the
 * screen behind does not count as free while the announcement is still visible.
 */
#include "handwriting/CWritePracticeSceneUnlockAnimation.h"

#include "content/CTextManeger.h"
#include "handwriting/CLineList.h"
#include "handwriting/CWritePracticeSceneEventManeger.h"
#include "handwriting/WritePracticeScene.h"
#include "platform/widgets/Tweens.h"
#include "platform/widgets/Widgets.h"
#include "ui/BackKey.h"
#include "ui/CDialogAlphaAnimation.h"
#include "ui/CelebrationAnimations.h"
#include "ui/DialogAnimations.h"

using namespace WritePracticeScene;

// The event manager is looked up once and kept; every use tests for null, so without it the
// animations still run.
void CWritePracticeSceneUnlockAnimation::Start() {
    m_WritePRacticeSceneEM = EventManager();
}

void CWritePracticeSceneUnlockAnimation::StartUnlockAnimation(const std::string& strMessage) {
    if (m_WritePRacticeSceneEM) {
        m_WritePRacticeSceneEM->m_nScreenType = CWritePracticeSceneEventManeger::kRowUnlock;
        m_WritePRacticeSceneEM->m_bDialogOpen = true;
    }
    if (auto* dim = DimLayer()) dim->StartOpenAnimation(0.95f);
    if (auto* tracer = Tracer()) tracer->PlayAudio_NextStateSound();
    DialogAnimations::Open(gameObject(), {*this, [this] { OpenUnlockAnimationComplete(); }});
    if (auto* text = ComponentOn<eng::Text>("UnlockAnimation_Level_Text"))
        text->SetText(CTextManeger::GetTextNaming("UnlockAnimation_Level_Gyou_Text", strMessage));
}

void CWritePracticeSceneUnlockAnimation::OpenUnlockAnimationComplete() {
    BackKey::ClearAnimationFlag();
    // The button lock is released only now, when the announcement is fully open.
    if (m_WritePRacticeSceneEM) m_WritePRacticeSceneEM->m_bButtonLock = false;
    CelebrationAnimations::TurnLights("UnlockAnimationLight_1", "UnlockAnimationLight_2");
    congratulationsAnimation();
}

void CWritePracticeSceneUnlockAnimation::congratulationsAnimation() {
    CelebrationAnimations::Pulse("congratulations_Image",
                                 {*this, [this] {
                                      // Each finished pulse schedules the next one 3 seconds
                                      // later, so the pulse repeats until
                                      // CloseUnlockAnimationComplete cancels it.
                                      Invoke("congratulationsAnimation", 3.0f,
                                             [this] { congratulationsAnimation(); });
                                  }});
}

void CWritePracticeSceneUnlockAnimation::CloseUnlockAnimation() {
    if (auto* dim = DimLayer()) dim->StartCloseAnimation();
    DialogAnimations::Close(gameObject(), {*this, [this] { CloseUnlockAnimationComplete(); }});
}

void CWritePracticeSceneUnlockAnimation::CloseUnlockAnimationComplete() {
    if (m_WritePRacticeSceneEM) {
        m_WritePRacticeSceneEM->m_nScreenType = CWritePracticeSceneEventManeger::kTracing;
        m_WritePRacticeSceneEM->m_bButtonLock = false;
        m_WritePRacticeSceneEM->m_bDialogOpen = false;
    }
    BackKey::ClearAnimationFlag();
    CelebrationAnimations::Stop(
        {"UnlockAnimationLight_1", "UnlockAnimationLight_2", "congratulations_Image"});
    // Between two pulses only this timer is pending, so stopping the animations is not enough:
    // left alone, it would start the pulse again on a closed announcement.
    CancelInvoke("congratulationsAnimation");
}
