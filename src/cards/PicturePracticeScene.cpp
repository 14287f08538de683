/*
 * Looks up the picture-card screen's shared components by object name on each call, keeping no
 * pointer, and starts scale animations on named objects.
 */
#include "cards/PicturePracticeScene.h"

#include "ads/CKoukokuManager.h"
#include "platform/widgets/Tweens.h"
#include "ui/CDialogAlphaAnimation.h"

namespace PicturePracticeScene {
CDialogAlphaAnimation* DimLayer() {
    return ComponentOn<CDialogAlphaAnimation>("Dialog");
}
CKoukokuManager* Ads() {
    return ComponentOn<CKoukokuManager>("AdsManager");
}
void ScaleOver(const char* name, float scale, float time, eng::Ease ease) {
    // An absent object is skipped, so no animation starts.
    if (eng::GameObject* o = ObjectNamed(name)) {
        eng::TweenOptions options;
        options.ease = ease;
        eng::Tweens::ScaleTo(o, {scale, scale, scale}, time, options);
    }
}
}  // namespace PicturePracticeScene
