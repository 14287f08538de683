#include "handwriting/CWritePracticeSceneDialogBox.h"

#include "ads/CKoukokuManager.h"
#include "handwriting/CWritePracticeSceneEventManeger.h"
#include "handwriting/WritePracticeScene.h"
#include "ui/BackKey.h"
#include "ui/CDialogAlphaAnimation.h"
#include "ui/DialogAnimations.h"

using namespace WritePracticeScene;

void CWritePracticeSceneDialogBox::Start() {
    // The flag is static and outlives the screen, so one left set by an interrupted animation is
    // cleared here.
    m_bAnimation = false;
}

void CWritePracticeSceneDialogBox::Publish(eng::FieldWriter& out) const {
    out.Field("m_bAnimation", m_bAnimation);
}

void CWritePracticeSceneDialogBox::StartOpenDialogAnimation() {
    m_bAnimation = true;
    // From the start of the opening: a press on the screen under the growing dialog would act
    // behind it (change the kana, count a stroke).
    if (auto* em = EventManager()) em->m_bDialogOpen = true;
    if (auto* dim = DimLayer()) dim->StartOpenAnimation();
    DialogAnimations::Open(gameObject(), {*this, [this] { OpenDialogAnimationComplete(); }});
}

void CWritePracticeSceneDialogBox::OpenDialogAnimationComplete() {
    m_bAnimation = false;
    BackKey::ClearAnimationFlag();
    if (auto* em = EventManager()) em->m_bButtonLock = false;
}

void CWritePracticeSceneDialogBox::StartCloseDialogAnimation() {
    m_bAnimation = true;
    // A caller that wants to leave has to set kLeaving before this call, because the dim layer is
    // decided here.
    auto* em = EventManager();
    // Leaving for the menu keeps the screen dark through the advert.
    bool leaving = em && em->m_nScreenType == CWritePracticeSceneEventManeger::kLeaving;
    if (!leaving)
        if (auto* dim = DimLayer()) dim->StartCloseAnimation();
    DialogAnimations::Close(gameObject(), {*this, [this] { CloseDialogAnimationComplete(); }});
}

void CWritePracticeSceneDialogBox::CloseDialogAnimationComplete() {
    m_bAnimation = false;
    BackKey::ClearAnimationFlag();
    auto* em = EventManager();
    if (!em) return;
    em->m_bButtonLock = false;
    em->m_bDialogOpen = false;
    // The type is read again instead of being remembered, so a change made during the animation
    // counts.
    if (em->m_nScreenType == CWritePracticeSceneEventManeger::kLeaving)
        if (auto* ads = Ads()) ads->InterstitialShow();
}
