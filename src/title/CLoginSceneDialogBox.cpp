/*
 * Opens and closes the title's dialogs and keeps the shared state on the event manager in step.
 * Starting either way sets the sign-in buttons and the screen type at once, then runs the dim and
 * the dialog's animation side by side. The input lock and the back key's animation flag are
 * released only in the completion callbacks.
 */
#include "title/CLoginSceneDialogBox.h"

#include <string>

#include "title/CLoginSceneEventManeger.h"
#include "title/LoginScene.h"
#include "ui/BackKey.h"
#include "ui/CDialogAlphaAnimation.h"
#include "ui/DialogAnimations.h"

using namespace LoginScene;

CLoginSceneDialogBox* LoginScene::Dialog(const std::string& name) {
    return ComponentOn<CLoginSceneDialogBox>(name);
}

void CLoginSceneDialogBox::Publish(eng::FieldWriter& out) const {
    out.Field("m_bOpen", m_bOpen);
}

int CLoginSceneDialogBox::DialogNumber() const {
    using EM = CLoginSceneEventManeger;
    const std::string& name = gameObject()->name;
    // "DialogLoginFailed" has no line of its own and reaches the last return, so a new dialog
    // needs a comparison here to get its own number.
    if (name == "DialogBox_NoSiginIn") return EM::kNoSignInDialog;
    if (name == "DialogApplicationExit") return EM::kExitDialog;
    if (name == "DialogBox_Help") return EM::kHelpDialog;
    if (name == "DialogBox_EndOfService") return EM::kEndOfServiceDialog;
    return EM::kLoginFailedDialog;
}

void CLoginSceneDialogBox::StartOpenDialogAnimation() {
    m_bOpen = true;
    if (auto* em = EventManager()) em->MainButtonEnable(false, DialogNumber());
    if (auto* dim = DimLayer()) dim->StartOpenAnimation();
    HideLanguageList();
    DialogAnimations::Open(gameObject(), {*this, [this] { OpenDialogAnimationComplete(); }});
}

void CLoginSceneDialogBox::OpenDialogAnimationComplete() {
    BackKey::ClearAnimationFlag();
    if (auto* em = EventManager()) em->m_nButtonLock = false;
}

void CLoginSceneDialogBox::StartCloseDialogAnimation() {
    m_bOpen = false;
    if (auto* em = EventManager()) em->MainButtonEnable(true, CLoginSceneEventManeger::kNoDialog);
    if (auto* dim = DimLayer()) dim->StartCloseAnimation();
    DialogAnimations::Close(gameObject(), {*this, [this] { CloseDialogAnimationComplete(); }});
}

void CLoginSceneDialogBox::CloseDialogAnimationComplete() {
    BackKey::ClearAnimationFlag();
    if (auto* em = EventManager()) em->m_nButtonLock = false;
    // Opening hides the list at its start, but closing brings it back only here, after the
    // dialog's animation has ended.
    ShowLanguageList();
}
