/*
 * Carries a title button from touch to action. Start turns the object name into a number,
 * OnPointerDown checks and takes the title's shared lock as the press animation starts, and
 * OnPressed runs the action for that number. OnPressed does not release the lock: for the dialogs
 * their completion methods do so, and OpenHouseAd does so itself when the panel cannot be made.
 */
#include "title/CLoginMenuButtonScript.h"

#include <string>

#include "platform/engine/World.h"
#include "title/CLoginSceneDialogBox.h"
#include "title/CLoginSceneEventManeger.h"
#include "title/CLoginSceneInAppAds.h"
#include "title/CTsunaguObject.h"
#include "title/LoginScene.h"
#include "ui/CDialogAlphaAnimation.h"
#include "ui/CLoading.h"

using namespace LoginScene;

int CLoginMenuButtonScript::ButtonNumberOf(const std::string& objectName) {
    if (objectName == "LoginButton") return kLogin;
    if (objectName == "LoginShinaiButton") return kLoginShinai;
    if (objectName == "HelpButton") return kHelp;
    if (objectName == "InAppAdsButton") return kInAppAds;
    return 0;
}

void CLoginMenuButtonScript::Start() {
    m_nButtonNumber = ButtonNumberOf(gameObject()->name);
    m_bClickAnimation = false;
}

void CLoginMenuButtonScript::Publish(eng::FieldWriter& out) const {
    CPressButton::Publish(out);
    out.Field("m_nButtonNumber", m_nButtonNumber);
}

// The lock is taken only after StartPressAnimation has accepted the press, so a refused press
// leaves the title unlocked. Only the two sign-in buttons play a sound here.
void CLoginMenuButtonScript::OnPointerDown() {
    auto* em = EventManager();
    if (!em || m_bClickAnimation || em->m_nButtonLock) return;
    if (!StartPressAnimation()) return;
    if (m_nButtonNumber == kLoginShinai) em->PlayClickSound();
    if (m_nButtonNumber == kLogin) em->PlayClick1Sound();
    em->m_nButtonLock = true;
}

void CLoginMenuButtonScript::OnPressed() {
    switch (m_nButtonNumber) {
        case kLogin:
            StartSignIn();
            break;
        case kLoginShinai:
            HideLanguageList(false);
            if (auto* dialog = Dialog("DialogBox_NoSiginIn")) dialog->StartOpenDialogAnimation();
            break;
        case kHelp:
            if (auto* dialog = Dialog("DialogBox_Help")) dialog->StartOpenDialogAnimation();
            break;
        case kInAppAds:
            OpenHouseAd();
            break;
        default:
            break;
    }
}

// The dim layer and the loading indicator started here are the ones that CheckNextScene closes and
// stops before it loads the main menu.
void CLoginMenuButtonScript::StartSignIn() {
    HideLanguageList();
    if (auto* client = CTsunaguObject::Find()) client->Login();
    if (auto* dim = DimLayer()) dim->StartOpenAnimation();
    if (auto* loading = LoadingIndicator()) loading->LoadingAnimationStart();
}

void CLoginMenuButtonScript::OpenHouseAd() {
    eng::GameObject* panel = eng::World::Get().Instantiate(kHouseAdPrefab);
    // A prefab that fails to load and a panel without the component both give null here, so one
    // branch handles both.
    auto* ads = panel ? panel->GetComponent<CLoginSceneInAppAds>() : nullptr;
    if (!ads) {
        // Without its panel the button must not leave the title locked.
        if (panel) panel->Destroy();
        if (auto* em = EventManager()) em->m_nButtonLock = false;
        return;
    }
    // Name and sorting order are set before OpenInAppAds, so the panel already has them when it
    // begins to open.
    panel->name = kHouseAdName;
    // Above the title's own objects, like the dialogs' sorting layer.
    panel->sortOrder = 1;
    ads->OpenInAppAds();
}
