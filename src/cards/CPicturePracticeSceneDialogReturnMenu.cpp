/*
 * Animates the return dialog and keeps the event manager's flags in step with it. Both animations
 * end in a completion callback that clears the back key's animation flag and releases the button
 * lock. Closing also puts the screen back to the cards.
 */
#include "cards/CPicturePracticeSceneDialogReturnMenu.h"

#include "ads/CKoukokuManager.h"
#include "cards/CPicturePracticeSceneEventManeger.h"
#include "cards/PicturePracticeScene.h"
#include "ui/BackKey.h"
#include "ui/CDialogAlphaAnimation.h"
#include "ui/DialogAnimations.h"

using namespace PicturePracticeScene;

void CPicturePracticeSceneDialogReturnMenu::Publish(eng::FieldWriter& out) const {
    out.Field("m_bEnd", m_bEnd);
}

void CPicturePracticeSceneDialogReturnMenu::StartOpenDialogAnimation() {
    if (auto* dim = DimLayer()) dim->StartOpenAnimation();
    DialogAnimations::Open(gameObject(), {*this, [this] { OpenDialogAnimationComplete(); }});
}

void CPicturePracticeSceneDialogReturnMenu::OpenDialogAnimationComplete() {
    BackKey::ClearAnimationFlag();
    if (auto* em = EventManager()) {
        em->m_bButtonLock = false;
        em->m_bDialogOpen = true;
    }
}

void CPicturePracticeSceneDialogReturnMenu::StartCloseDialogAnimation(bool IsEnd) {
    if (!IsEnd)
        if (auto* dim = DimLayer()) dim->StartCloseAnimation();
    // Kept in a member because the completion callback runs later and takes no argument.
    m_bEnd = IsEnd;
    DialogAnimations::Close(gameObject(), {*this, [this] { CloseDialogAnimationComplete(); }});
}

void CPicturePracticeSceneDialogReturnMenu::CloseDialogAnimationComplete() {
    BackKey::ClearAnimationFlag();
    if (auto* em = EventManager()) {
        em->m_bButtonLock = false;
        em->m_bDialogOpen = false;
        em->m_nScreenType = CPicturePracticeSceneEventManeger::kCards;
    }
    // Comes after the flags are reset, so the screen is already back in its cards state when the
    // interstitial is asked for.
    if (m_bEnd)
        if (auto* ads = Ads()) ads->InterstitialShow();
}
