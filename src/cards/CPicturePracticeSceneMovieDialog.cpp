#include "cards/CPicturePracticeSceneMovieDialog.h"

#include "cards/CPicturePracticeSceneEventManeger.h"
#include "cards/PicturePracticeScene.h"
#include "ui/BackKey.h"
#include "ui/CDialogAlphaAnimation.h"
#include "ui/DialogAnimations.h"

using namespace PicturePracticeScene;

void CPicturePracticeSceneMovieDialog::StartOpenDialogAnimation(const std::string& strNaiyou,
                                                                bool bSingle) {
    if (auto* em = EventManager()) {
        em->m_bDialogOpen = true;
        em->m_nScreenType = CPicturePracticeSceneEventManeger::kMessageDialog;
    }
    if (auto* dim = DimLayer()) dim->StartOpenAnimation();
    SetText("DialogBox_Text_Message", strNaiyou);
    ScaleNow("DialogOneButton", bSingle ? 1.f : 0.f);
    ScaleNow("DialogTwoButton", bSingle ? 0.f : 1.f);
    DialogAnimations::Open(gameObject(), [this] { OpenDialogAnimationComplete(); });
}

void CPicturePracticeSceneMovieDialog::OpenDialogAnimationComplete() {
    BackKey::ClearAnimationFlag();
    if (auto* em = EventManager()) em->m_bButtonLock = false;
}

void CPicturePracticeSceneMovieDialog::StartCloseDialogAnimation() {
    if (auto* dim = DimLayer()) dim->StartCloseAnimation();
    DialogAnimations::Close(gameObject(), [this] { CloseDialogAnimationComplete(); });
}

void CPicturePracticeSceneMovieDialog::CloseDialogAnimationComplete() {
    BackKey::ClearAnimationFlag();
    if (auto* em = EventManager()) {
        em->m_bButtonLock = false;
        em->m_bDialogOpen = false;
        em->m_nScreenType = CPicturePracticeSceneEventManeger::kCards;
    }
}
