#include "cards/PicturePracticeScene.h"

#include "ads/CKoukokuManager.h"
#include "cards/CPicturePracticeSceneEventManeger.h"
#include "platform/engine/Log.h"
#include "platform/widgets/Tweens.h"
#include "platform/widgets/Widgets.h"
#include "ui/CDialogAlphaAnimation.h"

namespace PicturePracticeScene {
void LogMissing(const char* name, bool objectFound) {
    eng::Log::Warn(std::string("picture-card screen: ") + (objectFound ? "object " : "no object ") +
                   name + (objectFound ? " lacks the expected component" : ""));
}
eng::GameObject* ObjectNamed(const char* name) {
    eng::GameObject* o = eng::Find(name);
    if (!o) LogMissing(name, false);
    return o;
}
CPicturePracticeSceneEventManeger* EventManager() {
    return ComponentOn<CPicturePracticeSceneEventManeger>("PicturePracticeSceneEventManeger");
}
CDialogAlphaAnimation* DimLayer() {
    return ComponentOn<CDialogAlphaAnimation>("Dialog");
}
CKoukokuManager* Ads() {
    return ComponentOn<CKoukokuManager>("AdsManager");
}
void ScaleNow(const char* name, float scale) {
    if (eng::GameObject* o = ObjectNamed(name)) {
        eng::World::Get().Tweens().StopOwnerChannel(o, eng::Tweens::kScale);
        o->localScale = {scale, scale, scale};
    }
}
void ScaleOver(const char* name, float scale, float time, eng::Ease ease) {
    if (eng::GameObject* o = ObjectNamed(name)) {
        eng::TweenOptions options;
        options.ease = ease;
        eng::Tweens::ScaleTo(o, {scale, scale, scale}, time, options);
    }
}
void SetText(const char* name, const std::string& text) {
    if (auto* widget = ComponentOn<eng::Text>(name)) widget->SetText(text);
}
}  // namespace PicturePracticeScene
