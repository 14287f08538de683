#include "app/RegisterComponents.h"

#include "ads/RegisterAds.h"
#include "app/DemoScene.h"
#include "app/Screens.h"
#include "content/ContentComponents.h"
#include "content/SaveFailedNotice.h"
#include "platform/engine/World.h"
#include "platform/services/LocalAds.h"
#include "platform/widgets/Widgets.h"
#include "ui/CDialogAlphaAnimation.h"
#include "ui/CLoading.h"

void RegisterComponents() {
    using eng::ComponentRegistry;
    eng::RegisterWidgetComponents();
    ComponentRegistry::Register<CDialogAlphaAnimation>("CDialogAlphaAnimation");
    ComponentRegistry::Register<CLoading>("CLoading");
    RegisterContentComponents();
    RegisterAdsAndServicesComponents();
    eng::RegisterLocalSdkComponents();
    for (const ScreenModule& screen : Screens()) screen.registerScreen();
    // The engine's showcase screen is no screen of the app (its layout is a test fixture under
    // test/fixtures/demo-screen); its components stay known for the engine's tests and benchmarks.
    RegisterDemoComponents();
    for (const ScreenStandIn& standIn : ScreenStandIns())
        eng::World::Get().SetStandIn(standIn.scene, standIn.standIn);
    eng::World::Get().SetSceneLoadedHook(&SaveFailedNotice::Ensure);
}
