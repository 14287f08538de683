/*
 * Registers two components under the class names the layouts use, both with the same early start
 * order.
 */
#include "ads/RegisterAds.h"

#include "ads/CKoukokuManager.h"
#include "platform/engine/World.h"
#include "title/CTsunaguObject.h"

namespace {
constexpr int kBeforeControllers = -100;
}

void RegisterAdsAndServicesComponents() {
    eng::ComponentRegistry::Register<CKoukokuManager>("CKoukokuManager", kBeforeControllers);
    eng::ComponentRegistry::Register<CTsunaguObject>("CTsunaguObject", kBeforeControllers);
}
