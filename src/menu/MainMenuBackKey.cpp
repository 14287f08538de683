/*
 * Chooses what the back key does from the controller's current screen type. The components are
 * reached by object name through small interfaces, so this code needs little of their classes
 * beyond the screen and mode constants. After an action it locks the menu's buttons and marks the
 * key busy, and either state makes OnBackKey ignore further presses; ReleaseInputLock lifts the
 * button lock.
 */
#include "menu/MainMenuBackKey.h"

#include "menu/CMainMenuSceneEventManeger.h"
#include "menu/MainMenuKeyHooks.h"
#include "platform/widgets/Widgets.h"
#include "title/BackKeyActions.h"
#include "title/TsunaguHooks.h"
#include "ui/CLoading.h"

namespace {
constexpr const char* kController = "MainMenuSceneEventManeger";
}  // namespace

void MainMenuBackKey::OnBackKey(IBackKeyStep& key) {
    using namespace BackKeyActions;
    using Menu = CMainMenuSceneEventManeger;
    auto* em = kObjects.ComponentOn<IKeyManegerMainMenu>(kController);
    if (!em || key.Busy() || em->GetButtonLock()) return;
    const int state = em->GetScreenType();
    switch (state) {
        case Menu::kLoading:
        case Menu::kPracticeTab:
        case Menu::kTestTab:
        case Menu::kTimeChallengePage:
        case Menu::kMatchTab:
            // A running loading animation is stopped before the exit dialog opens; the kExitDialog
            // case starts it again if loading is still going on.
            if (state == Menu::kLoading)
                if (auto* loading = kObjects.ComponentOn<CLoading>("Loading"))
                    loading->LoadingAnimationStop();
            OpenDialog("DialogApplicationExit");
            // This is what makes the next press close the dialog instead of opening it again.
            em->SetScreenType(Menu::kExitDialog);
            break;
        case Menu::kSubMenu:
            // Page 1 has no page before it, so the whole submenu is scaled away and the tabs
            // return; other pages slide back through the return button.
            if (em->GetSubMenuPageNumber() == 1) {
                SetScale("SubMenu", {0, 0, 0});
                SetScale("WoodTab", {1, 1, 1});
                // Back to the tab of the chosen mode (the tabs follow the modes' order).
                const int option = em->GetMainMenuSelectOptionNumber();
                // Adding 1 works only while each tab's screen type is one above its mode, as
                // kTestTab must be to kModeTest. A mode outside the range leaves the screen type
                // unchanged.
                if (option >= Menu::kModePractice && option <= Menu::kModeMatch)
                    em->SetScreenType(option + 1);
                if (auto* menu = kObjects.ComponentOn<ITsunaguMainMenu>(kController))
                    menu->TsunaguShowUIIconAnimationStart(true);
                if (eng::GameObject* subMenu = eng::Find("SubMenu"))
                    if (eng::GameObject* first = subMenu->Child(0))
                        if (auto* image = first->GetComponent<eng::Image>())
                            image->SetColor({1, 1, 1, 0});
            } else if (auto* back =
                           kObjects.ComponentOn<IKeyManegerPageReturn>("SubMenuReturnButton")) {
                back->PageRightMoveAnimationStart();
            }
            key.ScheduleButtonUnLock();
            break;
        case Menu::kExitDialog:
            CloseDialog("DialogApplicationExit");
            if (em->IsLoading())
                if (auto* loading = kObjects.ComponentOn<CLoading>("Loading"))
                    loading->LoadingAnimationStart();
            break;
        case Menu::kCelebration:
            CloseDialog("UnlockAnimation");
            break;
        case Menu::kCommonDialog:
            CloseDialog("DialogBox");
            break;
        default:
            // No action: the menu keeps its input.
            return;
    }
    // Reached only after a handled case; the default case returns earlier, so an ignored press
    // never locks the menu.
    em->SetButtonLock(true);
    key.MarkBusy();
}

void MainMenuBackKey::ReleaseInputLock() {
    if (auto* em = BackKeyActions::kObjects.ComponentOn<IKeyManegerScreen>(kController))
        em->SetButtonLock(false);
}
