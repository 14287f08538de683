#include "handwriting/CWritePracticeSceneMovieDialogBox.h"

#include "handwriting/CWritePracticeSceneEventManeger.h"
#include "handwriting/WritePracticeScene.h"
#include "platform/widgets/Widgets.h"
#include "ui/BackKey.h"
#include "ui/CDialogAlphaAnimation.h"
#include "ui/DialogAnimations.h"

using namespace WritePracticeScene;

void CWritePracticeSceneMovieDialogBox::StartOpenDialogAnimation(const std::string& strNaiyou,
                                                                 bool bSingle) {
    if (auto* em = EventManager()) {
        em->m_bDialogOpen = true;
        em->m_nScreenType = CWritePracticeSceneEventManeger::kVideoDialog;
    }
    if (auto* dim = DimLayer()) dim->StartOpenAnimation();
    if (auto* text = ComponentOn<eng::Text>("DialogBox_Text_Message")) text->SetText(strNaiyou);
    ScaleObject("DialogOneButton", bSingle ? eng::Vec3{1, 1, 1} : eng::Vec3{0, 0, 0});
    ScaleObject("DialogTwoButton", bSingle ? eng::Vec3{0, 0, 0} : eng::Vec3{1, 1, 1});
    DialogAnimations::Open(gameObject(), [this] { OpenDialogAnimationComplete(); });
}

void CWritePracticeSceneMovieDialogBox::OpenDialogAnimationComplete() {
    BackKey::ClearAnimationFlag();
    if (auto* em = EventManager()) em->m_bButtonLock = false;
}

void CWritePracticeSceneMovieDialogBox::StartCloseDialogAnimation() {
    if (auto* dim = DimLayer()) dim->StartCloseAnimation();
    DialogAnimations::Close(gameObject(), [this] { CloseDialogAnimationComplete(); });
}

void CWritePracticeSceneMovieDialogBox::CloseDialogAnimationComplete() {
    BackKey::ClearAnimationFlag();
    if (auto* em = EventManager()) {
        em->m_bButtonLock = false;
        em->m_bDialogOpen = false;
        em->m_nScreenType = CWritePracticeSceneEventManeger::kTracing;
    }
}
