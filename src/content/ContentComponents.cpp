#include "content/ContentComponents.h"

#include "content/CNihongoList.h"
#include "content/CNihongoRecordData.h"
#include "content/MuteIndicator.h"
#include "content/SaveFailedNotice.h"
#include "platform/engine/World.h"

void RegisterContentComponents() {
    // Both only hold data and do nothing when the screen starts; the controllers that fill
    // them call them from their own start-up.
    eng::ComponentRegistry::Register<CNihongoList>("CNihongoList");
    eng::ComponentRegistry::Register<CNihongoRecordData>("CNihongoRecordData");
    eng::ComponentRegistry::Register<SaveFailedNotice>("SaveFailedNotice");
    eng::ComponentRegistry::Register<MuteIndicator>("MuteIndicator");
}
