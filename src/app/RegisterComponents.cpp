#include "app/RegisterComponents.h"

#include "ads/RegisterAds.h"
#include "app/DemoScene.h"
#include "content/ContentComponents.h"
#include "handwriting/RegisterHandwriting.h"
#include "platform/engine/World.h"
#include "platform/services/LocalAds.h"
#include "ui/CDialogAlphaAnimation.h"
#include "ui/CLoading.h"

void RegisterComponents() {
    using eng::ComponentRegistry;
    ComponentRegistry::Register<CDialogAlphaAnimation>("CDialogAlphaAnimation");
    ComponentRegistry::Register<CLoading>("CLoading");
    RegisterContentComponents();
    RegisterAdsAndServicesComponents();
    RegisterHandwritingComponents();
    RegisterDemoComponents();
    eng::RegisterLocalSdkComponents();
}
