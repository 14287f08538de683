/*
 * Fills the component registry with the main menu's classes and then ties the menu scene to the
 * objects that answer outside calls. Registration pairs a class with the string it is looked up
 * by, and some entries add an order number that settles who starts first. The hooks afterwards use
 * the scene's name, so they belong to this screen alone.
 */
#include "menu/RegisterMainMenu.h"

#include "ads/RewardVideoHooks.h"
#include "content/CCoinAnimationReceiver.h"
#include "menu/CCharacterSelectPanelButtonScript.h"
#include "menu/CCharacterSelectScroll.h"
#include "menu/CMainMenuSceneButtonScript.h"
#include "menu/CMainMenuSceneCommonDiaogBox.h"
#include "menu/CMainMenuSceneCommonDiaogBoxButtonScript.h"
#include "menu/CMainMenuSceneDialogBox.h"
#include "menu/CMainMenuSceneDialogBoxButtonScript.h"
#include "menu/CMainMenuSceneEventManeger.h"
#include "menu/CMainMenuSceneLoadManeger.h"
#include "menu/CMainMenuUnlockAnimation.h"
#include "menu/CReviewTestButtonScript.h"
#include "menu/CStarsButtonScript.h"
#include "menu/CSubMenuButtonScript.h"
#include "menu/CTabAnimation.h"
#include "menu/CTabButtonScript.h"
#include "menu/MainMenuBackKey.h"
#include "menu/MainMenuScene.h"
#include "platform/engine/ScreenHooks.h"
#include "platform/engine/World.h"

void RegisterMainMenuComponents() {
    using eng::ComponentRegistry;
    // The state first: everything else finds it when it starts; the load controller last, as
    // it drives the others.
    ComponentRegistry::Register<CMainMenuSceneEventManeger>("CMainMenuSceneEventManeger", -50);
    // At -40 these two come after the state at -50 and ahead of the classes registered without a
    // number.
    ComponentRegistry::Register<CMainMenuSceneCommonDiaogBox>("CMainMenuSceneCommonDiaogBox", -40);
    ComponentRegistry::Register<CMainMenuUnlockAnimation>("CMainMenuUnlockAnimation", -40);
    ComponentRegistry::Register<CMainMenuSceneDialogBox>("CMainMenuSceneDialogBox");
    // The string has to match the layouts letter for letter, odd spelling included; renaming the
    // class must not change it.
    ComponentRegistry::Register<CMainMenuSceneDialogBoxButtonScript>(
        "CMainMenuSceneDialogBoxButtonScript");
    ComponentRegistry::Register<CMainMenuSceneCommonDiaogBoxButtonScript>(
        "CMainMenuSceneCommonDiaogBoxButtonScript");
    ComponentRegistry::Register<CMainMenuSceneButtonScript>("CMainMenuSceneButtonScript");
    ComponentRegistry::Register<CTabButtonScript>("CTabButtonScript");
    ComponentRegistry::Register<CReviewTestButtonScript>("CReviewTestButtonScript");
    ComponentRegistry::Register<CTabAnimation>("CTabAnimation");
    ComponentRegistry::Register<CStarsButtonScript>("CStarsButtonScript");
    ComponentRegistry::Register<CSubMenuButtonScript>("CSubMenuButtonScript");
    ComponentRegistry::Register<CCharacterSelectPanelButtonScript>(
        "CCharacterSelectPanelButtonScript");
    ComponentRegistry::Register<CCharacterSelectScroll>("CCharacterSelectScroll");
    ComponentRegistry::Register<CMainMenuSceneLoadManeger>("CMainMenuSceneLoadManeger", 20);

    using eng::ScreenHooks;
    const char* scene = MainMenuScene::kSceneName;
    // One object serves two interfaces here, while the video offer below is bound to a different
    // one. These strings name objects, not the classes registered above.
    ScreenHooks::Bind<CCoinAnimationReceiver>(scene, "MainMenuSceneEventManeger");
    ScreenHooks::Bind<IRewardVideoScreenState>(scene, "MainMenuSceneEventManeger");
    ScreenHooks::Bind<IRewardVideoOffer>(scene, "CLoadManeger");
    // Static, because the hook is handed this very object and may use it long after the function
    // has returned.
    static MainMenuBackKey backKey;
    ScreenHooks::Provide<IBackKeyScreen>(scene, backKey);
}
