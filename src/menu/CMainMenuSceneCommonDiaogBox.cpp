/*
 * Fills, opens and closes the main menu's one shared dialog. Opening records the dialog type,
 * which the dialog's buttons later read to decide what to do, and flags the dialog as open on the
 * event manager. The flag is cleared only when the closing animation completes, so the menu's
 * buttons stay blocked until then.
 */
#include "menu/CMainMenuSceneCommonDiaogBox.h"

#include "menu/CMainMenuSceneEventManeger.h"
#include "menu/MainMenuScene.h"
#include "ui/BackKey.h"
#include "ui/CDialogAlphaAnimation.h"
#include "ui/DialogAnimations.h"

using namespace MainMenuScene;
using EM = CMainMenuSceneEventManeger;

CMainMenuSceneCommonDiaogBox* MainMenuScene::CommonDialog() {
    return ComponentOn<CMainMenuSceneCommonDiaogBox>("DialogBox");
}

void MainMenuScene::OpenDialog(int nDialogType, const std::string& strMessage,
                               bool IsSingleButton) {
    if (auto* dialog = CommonDialog())
        dialog->StartOpenDialogAnimation(nDialogType, strMessage, IsSingleButton);
}

void CMainMenuSceneCommonDiaogBox::Start() {
    m_MainMEnuSceneEM = EventManager();
}

void CMainMenuSceneCommonDiaogBox::Publish(eng::FieldWriter& out) const {
    out.Field("m_nDialogType", m_nDialogType);
}

void CMainMenuSceneCommonDiaogBox::StartOpenDialogAnimation(int nDialogType,
                                                            const std::string& strMessage,
                                                            bool IsSingleButton) {
    // Looked up again in case the dialog is opened before Start has run or Start found no event
    // manager.
    if (!m_MainMEnuSceneEM) m_MainMEnuSceneEM = EventManager();
    m_nDialogType = nDialogType;
    if (m_MainMEnuSceneEM) {
        // Set before the animation begins, so menu buttons that check it refuse presses from the
        // first frame.
        m_MainMEnuSceneEM->m_bDialogOpen = true;
        m_MainMEnuSceneEM->m_nScreenType = EM::kCommonDialog;
    }
    if (auto* dim = DimLayer()) dim->StartOpenAnimation();
    SetText("DialogBox_Text_Message", strMessage);
    // Both button layouts stay in the scene; scale 0 hides the one not wanted.
    Scale("DialogOneButton", IsSingleButton ? 1.f : 0.f);
    Scale("DialogTwoButton", IsSingleButton ? 0.f : 1.f);
    // Defaults for the two-button layout, replaced below for some types: the review request, for
    // example, changes both texts, the sign-in request only the confirm one.
    const char* confirm = "Kakunin_Text";
    const char* cancel = "Tojiru_Text";
    if (nDialogType == kSignIn) confirm = "Login_Text";
    if (nDialogType == kReview) {
        confirm = "Review_Text";
        cancel = "Matakondo_Text";
    }
    if (nDialogType == kVideoOffer) confirm = "Miru_Button_Text";
    SetTextId("DialogOneButton_OK_Text", "Tojiru_Text");
    SetTextId("DialogBoxTwoBotton_OK_Button_Text", confirm);
    SetTextId("DialogBoxTwoBotton_Cancle_Button_Text", cancel);
    DialogAnimations::Open(gameObject(), {*this, [this] { OpenDialogAnimationComplete(); }});
}

// Releases the back key and the button lock once the dialog is fully open.
void CMainMenuSceneCommonDiaogBox::OpenDialogAnimationComplete() {
    BackKey::ClearAnimationFlag();
    if (m_MainMEnuSceneEM) m_MainMEnuSceneEM->m_bButtonLock = false;
}

void CMainMenuSceneCommonDiaogBox::StartCloseDialogAnimation() {
    if (auto* dim = DimLayer()) dim->StartCloseAnimation();
    DialogAnimations::Close(gameObject(), {*this, [this] { CloseDialogAnimationComplete(); }});
}

void CMainMenuSceneCommonDiaogBox::StartCloseWithoutDimming() {
    DialogAnimations::Close(gameObject(), {*this, [this] { CloseDialogAnimationComplete(); }});
}

void CMainMenuSceneCommonDiaogBox::CloseDialogAnimationComplete() {
    // Comes before the null check so that the back key is freed even without an event manager.
    BackKey::ClearAnimationFlag();
    if (!m_MainMEnuSceneEM) return;
    m_MainMEnuSceneEM->m_bButtonLock = false;
    m_MainMEnuSceneEM->m_bDialogOpen = false;
    m_MainMEnuSceneEM->m_bTabAnimation = false;
    m_MainMEnuSceneEM->m_nScreenType = IsShown("SubMenu") ? EM::kSubMenu : EM::kPracticeTab;
}

// Reuses the same dialog: the type changes from the offer to the result, so its buttons answer
// differently from then on.
void CMainMenuSceneCommonDiaogBox::ShowRewardVideoResult(const std::string& strNaiyou) {
    StartOpenDialogAnimation(kVideoResult, strNaiyou, true);
}
