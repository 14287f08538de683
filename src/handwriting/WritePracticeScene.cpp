/*
 * Resolves fixed object names to components through kObjects at the time of each call and keeps no
 * pointers between calls, so callers must handle nullptr.
 */
#include "handwriting/WritePracticeScene.h"

#include "ads/CKoukokuManager.h"
#include "handwriting/CLineList.h"
#include "handwriting/CWritePracticeSceneEventManeger.h"
#include "platform/engine/Log.h"
#include "platform/widgets/Widgets.h"
#include "ui/CDialogAlphaAnimation.h"

namespace WritePracticeScene {
CWritePracticeSceneEventManeger* EventManager() {
    return ComponentOn<CWritePracticeSceneEventManeger>("WritePracticeSceneEventManeger");
}
CLineList* Tracer() {
    return ComponentOn<CLineList>("WriteLineView");
}
CDialogAlphaAnimation* DimLayer() {
    return ComponentOn<CDialogAlphaAnimation>("Dialog");
}
CKoukokuManager* Ads() {
    return ComponentOn<CKoukokuManager>("AdsManager");
}
void SetText(const char* name, const std::string& text) {
    kObjects.SetText(name, text);
}
void ScaleObject(const char* name, eng::Vec3 scale) {
    // A missing object is skipped without a log entry, unlike the component lookups above, so a
    // mistyped name goes unnoticed here.
    if (eng::GameObject* o = eng::Find(name)) o->localScale = scale;
}
}  // namespace WritePracticeScene
