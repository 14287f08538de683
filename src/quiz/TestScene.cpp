/*
 * Gives the quiz code short calls for finding the test screen's shared objects and changing their
 * scale or text, passing the work to kObjects so that misses are logged under one screen name.
 */
#include "quiz/TestScene.h"

#include "ads/CKoukokuManager.h"
#include "platform/engine/Log.h"
#include "platform/widgets/Tweens.h"
#include "platform/widgets/Widgets.h"
#include "ui/CDialogAlphaAnimation.h"

namespace TestScene {
CDialogAlphaAnimation* DimLayer() {
    return ComponentOn<CDialogAlphaAnimation>("Dialog");
}
CKoukokuManager* Ads() {
    return ComponentOn<CKoukokuManager>("AdsManager");
}
void ScaleObject(const char* name, eng::Vec3 scale) {
    kObjects.ScaleNow(name, scale);
}
void ScaleObject(const char* name, float scale) {
    // One factor for the three axes: 0 hides an object, 1 shows it at full size.
    ScaleObject(name, eng::Vec3{scale, scale, scale});
}
void SetText(const char* name, const std::string& text) {
    kObjects.SetText(name, text);
}
void SetTextAndSize(const char* name, const std::string& text, int fontSize) {
    if (auto* widget = ComponentOn<eng::Text>(name)) {
        widget->SetText(text);
        widget->SetFontSize(fontSize);
    }
}
}  // namespace TestScene
