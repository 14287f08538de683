/*
 * Runs the burst as two chained passes of scale tweens over the five children: the fifth star's
 * finished growth calls AnimationEnd, and its finished shrink calls AnimationDestroy. Awake has to
 * fill the star pointers before StartEffect reads them.
 */
#include "handwriting/CStarClickEffect.h"

#include "platform/widgets/Tweens.h"

namespace {
constexpr float kStagger = 0.05f;
}

void CStarClickEffect::Awake() {
    eng::GameObject* o = gameObject();
    Star1 = o->Child(0);
    Star2 = o->Child(1);
    Star3 = o->Child(2);
    Star4 = o->Child(3);
    Star5 = o->Child(4);
}

void CStarClickEffect::StartEffect(eng::Vec3 vecPos) {
    gameObject()->localPosition = {vecPos.x, vecPos.y, -50};
    eng::GameObject* stars[5] = {Star1, Star2, Star3, Star4, Star5};
    for (int i = 0; i < 5; ++i) {
        if (!stars[i]) continue;
        stars[i]->localScale = {0, 0, 0};
        eng::TweenOptions appear;
        // Star i waits i * 0.05 s, so the fifth starts at 0.2 s and finishes last, at 0.4 s; that
        // is why the completion hangs on index 4.
        appear.delay = kStagger * i;
        // Stars 2 and 5 ease in and out, the others grow evenly.
        appear.ease = (i == 1 || i == 4) ? eng::Ease::InOutQuad : eng::Ease::Linear;
        if (i == 4) appear.onComplete = {*this, [this] { AnimationEnd(); }};
        eng::Tweens::ScaleTo(stars[i], {1, 1, 0}, 0.2f, appear);
        eng::TweenOptions spin;
        spin.ease = eng::Ease::Linear;
        // The spin's 0.8 s spans the whole growth (0.4 s) and the whole shrink (another 0.4 s).
        eng::Tweens::RotateTo(stars[i], 520, 0.8f, spin);
    }
    // Without a fifth star no completion would fire, so the object is destroyed at once.
    if (!Star5) AnimationDestroy();
}

void CStarClickEffect::AnimationEnd() {
    eng::GameObject* stars[5] = {Star1, Star2, Star3, Star4, Star5};
    for (int i = 0; i < 5; ++i) {
        if (!stars[i]) continue;
        eng::TweenOptions vanish;
        vanish.delay = kStagger * i;
        vanish.ease = eng::Ease::Linear;
        if (i == 4) vanish.onComplete = {*this, [this] { AnimationDestroy(); }};
        eng::Tweens::ScaleTo(stars[i], {0, 0, 0}, 0.2f, vanish);
    }
}

void CStarClickEffect::AnimationDestroy() {
    gameObject()->Destroy();
}
