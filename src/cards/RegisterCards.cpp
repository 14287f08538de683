/*
 * Registers the component classes of the picture-card screen under their names, then ties the
 * screen's hook interfaces to the objects that answer them. The coin and advertising interfaces
 * are bound by object name, while the back key handler is handed over as an object, since it is no
 * component. After this, code such as CCoinManeger can reach the screen through ScreenHooks
 * without knowing its classes.
 */
#include "cards/RegisterCards.h"

#include "ads/RewardVideoHooks.h"
#include "cards/CPicturePracteceSceneButtonScripts.h"
#include "cards/CPicturePracticeSceneDialogButtonScript.h"
#include "cards/CPicturePracticeSceneDialogReturnMenu.h"
#include "cards/CPicturePracticeSceneEventManeger.h"
#include "cards/CPicturePracticeSceneLoadManeger.h"
#include "cards/CPicturePracticeSceneMovieDialog.h"
#include "cards/CSliderBarHandleButton.h"
#include "cards/PicturePracticeBackKey.h"
#include "cards/PicturePracticeScene.h"
#include "content/CCoinAnimationReceiver.h"
#include "platform/engine/ScreenHooks.h"

void RegisterCardsComponents() {
    using eng::ComponentRegistry;
    // The order numbers make this controller, at -50, start before the load controller, at 20.
    ComponentRegistry::Register<CPicturePracticeSceneEventManeger>(
        "CPicturePracticeSceneEventManeger", -50);
    ComponentRegistry::Register<CPicturePracticeSceneLoadManeger>(
        "CPicturePracticeSceneLoadManeger", 20);
    ComponentRegistry::Register<CSliderBarHandleButton>("CSliderBarHandleButton");
    ComponentRegistry::Register<CPicturePracteceSceneButtonScripts>(
        "CPicturePracteceSceneButtonScripts");
    ComponentRegistry::Register<CPicturePracticeSceneDialogButtonScript>(
        "CPicturePracticeSceneDialogButtonScript");
    ComponentRegistry::Register<CPicturePracticeSceneDialogReturnMenu>(
        "CPicturePracticeSceneDialogReturnMenu");
    ComponentRegistry::Register<CPicturePracticeSceneMovieDialog>(
        "CPicturePracticeSceneMovieDialog");

    // What the wallet and the advertising manager call on this screen.
    using eng::ScreenHooks;
    using PicturePracticeScene::kSceneName;
    ScreenHooks::Bind<CCoinAnimationReceiver>(kSceneName, "PicturePracticeSceneEventManeger");
    ScreenHooks::Bind<IRewardVideoScreenState>(kSceneName, "PicturePracticeSceneEventManeger");
    ScreenHooks::Bind<IRewardVideoOffer>(kSceneName, "PicturePracticeSceneLoadManeger");
    // Static, so that the handler still exists when a back key arrives after this function has
    // returned.
    static PicturePracticeBackKey backKey;
    ScreenHooks::Provide<IBackKeyScreen>(kSceneName, backKey);
}
