/*
 * Grows and spins the object named BackgroundLight over the opened dim layer, then undoes both:
 * the spin's completion calls UnlockAnimationEnd, which shrinks the light and closes the layer.
 */
#include "handwriting/CUnlockAnimationScript.h"

#include "handwriting/WritePracticeScene.h"
#include "platform/widgets/Tweens.h"
#include "ui/CDialogAlphaAnimation.h"

using namespace WritePracticeScene;

void CUnlockAnimationScript::UnlockAnimationStart() {
    if (auto* dim = DimLayer()) dim->StartOpenAnimation();
    eng::GameObject* light = eng::Find("BackgroundLight");
    if (!light) return;
    eng::TweenOptions grow;
    grow.delay = 0.2f;
    grow.ease = eng::Ease::Linear;
    eng::Tweens::ScaleTo(light, {1, 1, 1}, 0.2f, grow);
    eng::TweenOptions spin;
    spin.delay = 0.2f;
    spin.ease = eng::Ease::Linear;
    // The end hangs on the spin because it outlasts the growth: both wait 0.2 s, but the growth is
    // done at 0.4 s and the spin at 3.2 s.
    spin.onComplete = {*this, [this] { UnlockAnimationEnd(); }};
    eng::Tweens::RotateTo(light, 1440, 3.0f, spin);
}

void CUnlockAnimationScript::UnlockAnimationEnd() {
    if (eng::GameObject* light = eng::Find("BackgroundLight")) {
        eng::TweenOptions shrink;
        shrink.ease = eng::Ease::Linear;
        eng::Tweens::ScaleTo(light, {0, 0, 0}, 0.2f, shrink);
    }
    if (auto* dim = DimLayer()) dim->StartCloseAnimation();
}
