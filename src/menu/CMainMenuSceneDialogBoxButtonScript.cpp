/*
 * Runs the action for whichever button carries this script, comparing the object's name at each
 * press instead of storing a number. An unknown name does nothing.
 */
#include "menu/CMainMenuSceneDialogBoxButtonScript.h"

#include "ads/CKoukokuManager.h"
#include "menu/CMainMenuSceneDialogBox.h"
#include "menu/CMainMenuSceneEventManeger.h"
#include "menu/CMainMenuUnlockAnimation.h"
#include "menu/MainMenuScene.h"
#include "platform/os/Device.h"
#include "ui/CLoading.h"

using namespace MainMenuScene;

void CMainMenuSceneDialogBoxButtonScript::OnPointerDown() {
    StartPressAnimation(false);
}

void CMainMenuSceneDialogBoxButtonScript::OnPressed() {
    const std::string& name = gameObject()->name;
    if (name == "DialogBox_ApplicationExit_Button") {
        // The ads are torn down before the quit request, while the app is still running.
        if (auto* ads = Ads()) ads->DestoryADS();
        eng::Device::Quit();
    } else if (name == "DialogApplicationExit_Close") {
        if (auto* dialog = ComponentOn<CMainMenuSceneDialogBox>("DialogApplicationExit"))
            dialog->StartCloseDialogAnimation();
        auto* em = EventManager();
        // The exit dialog can be opened during loading. Closing it then starts the indicator again
        // over the dim layer, which the dialog leaves in place.
        if (em && em->m_bLoading)
            if (auto* loading = LoadingIndicator()) loading->StartLoadingAnimation();
    } else if (name == "UnLockAnimation_Button") {
        if (auto* celebration = Celebration()) celebration->CloseUnlockAnimation();
    }
}
