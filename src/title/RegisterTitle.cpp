/*
 * Enters the title's component classes in the engine's registry under their string names, then
 * supplies what the back key does on this screen. The two parts are not linked here: LoginBackKey
 * looks the event controller up by object name at each press.
 */
#include "title/RegisterTitle.h"

#include "platform/engine/ScreenHooks.h"
#include "platform/engine/World.h"
#include "title/CAnalytice.h"
#include "title/CKeyManeger.h"
#include "title/CLoginMenuButtonScript.h"
#include "title/CLoginMenuDialogBoxButtonScript.h"
#include "title/CLoginSceneDialogBox.h"
#include "title/CLoginSceneDropdownCallback.h"
#include "title/CLoginSceneEventManeger.h"
#include "title/CLoginSceneInAppAds.h"
#include "title/CLoginSceneInAppAdsButton.h"
#include "title/CLoginSceneLoadManeger.h"
#include "title/LoginBackKey.h"
#include "title/LoginScene.h"

namespace {
// With the game-services client: before every screen's controllers, so that a stand-in on a
// screen started on its own has removed itself before anyone looks for it.
constexpr int kBeforeControllers = -100;
}  // namespace

void RegisterTitleComponents() {
    using eng::ComponentRegistry;
    // The only entry that passes an order value; the others below take the registry's default.
    ComponentRegistry::Register<CKeyManeger>("CKeyManeger", kBeforeControllers);
    ComponentRegistry::Register<CLoginSceneEventManeger>("CLoginSceneEventManeger");
    ComponentRegistry::Register<CLoginSceneLoadManeger>("CLoginSceneLoadManeger");
    ComponentRegistry::Register<CLoginMenuButtonScript>("CLoginMenuButtonScript");
    ComponentRegistry::Register<CLoginMenuDialogBoxButtonScript>("CLoginMenuDialogBoxButtonScript");
    ComponentRegistry::Register<CLoginSceneDialogBox>("CLoginSceneDialogBox");
    ComponentRegistry::Register<CLoginSceneDropdownCallback>("CLoginSceneDropdownCallback");
    ComponentRegistry::Register<CAnalytice>("CAnalytice");
    ComponentRegistry::Register<CLoginSceneInAppAds>("CLoginSceneInAppAds");
    ComponentRegistry::Register<CLoginSceneInAppAdsButton>("CLoginSceneInAppAdsButton");

    // Static, so the object outlives this function and is still there when a key is pressed later.
    // It has no fields, so one instance can serve every visit to the title.
    static LoginBackKey backKey;
    eng::ScreenHooks::Provide<IBackKeyScreen>(LoginScene::kSceneName, backKey);
}
