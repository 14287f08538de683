/*
 * Opening and closing are scale tweens on the dialog that carry the caller's callback: it runs 0.4
 * s after Open (0.1 s delay plus 0.3 s) and 0.3 s after Close.
 */
#include "ui/DialogAnimations.h"

#include "platform/widgets/Tweens.h"

void DialogAnimations::Open(eng::GameObject* dialog, eng::Callback<void()> onComplete) {
    eng::TweenOptions options;
    options.delay = kOpenDelay;
    options.ease = eng::Ease::Spring;
    options.onComplete = std::move(onComplete);
    eng::Tweens::ScaleTo(dialog, {1, 1, 0}, kOpenTime, options);
}

void DialogAnimations::Close(eng::GameObject* dialog, eng::Callback<void()> onComplete) {
    eng::TweenOptions options;
    options.ease = eng::Ease::Linear;
    options.onComplete = std::move(onComplete);
    eng::Tweens::ScaleTo(dialog, {0, 0, 0}, kCloseTime, options);
}
