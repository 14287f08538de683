/*
 * Opens and closes the exit dialog, whether asked by a named message, the back key or a button.
 * The event manager's dialog flag is raised before the opening animation and cleared only after
 * the closing one, so menu buttons that check it ignore touches in between.
 */
#include "menu/CMainMenuSceneDialogBox.h"

#include "menu/CMainMenuSceneEventManeger.h"
#include "menu/MainMenuScene.h"
#include "ui/BackKey.h"
#include "ui/CDialogAlphaAnimation.h"
#include "ui/DialogAnimations.h"

using namespace MainMenuScene;
using EM = CMainMenuSceneEventManeger;

// Names must match exactly. The result tells the sender whether the message was handled; an
// unknown one changes nothing.
bool CMainMenuSceneDialogBox::Receive(const std::string& message) {
    if (message == "StartOpenDialogAnimation") {
        StartOpenDialogAnimation();
        return true;
    }
    if (message == "StartCloseDialogAnimation") {
        StartCloseDialogAnimation();
        return true;
    }
    return false;
}

void CMainMenuSceneDialogBox::StartOpenDialogAnimation() {
    if (auto* em = EventManager()) {
        em->m_bDialogOpen = true;
        em->m_nScreenType = EM::kLoading;
    }
    if (auto* dim = DimLayer()) dim->StartOpenAnimation();
    DialogAnimations::Open(gameObject(), {*this, [this] { OpenDialogAnimationComplete(); }});
}

// The button lock is released only now, so anything that honours it waits until the dialog has
// fully opened.
void CMainMenuSceneDialogBox::OpenDialogAnimationComplete() {
    BackKey::ClearAnimationFlag();
    if (auto* em = EventManager()) em->m_bButtonLock = false;
}

void CMainMenuSceneDialogBox::StartCloseDialogAnimation() {
    auto* em = EventManager();
    if (em) em->m_nScreenType = EM::kLoading;
    // While the menu still loads, the dimming stays for the loading indicator.
    if (!em || !em->m_bLoading)
        if (auto* dim = DimLayer()) dim->StartCloseAnimation();
    DialogAnimations::Close(gameObject(), {*this, [this] { CloseDialogAnimationComplete(); }});
}

void CMainMenuSceneDialogBox::CloseDialogAnimationComplete() {
    BackKey::ClearAnimationFlag();
    if (auto* em = EventManager()) {
        em->m_bButtonLock = false;
        em->m_bDialogOpen = false;
        em->m_bTabAnimation = false;
    }
}
