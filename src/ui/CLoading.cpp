/*
 * Scales the indicator in and out and ties the spin to the end of each scale tween: the child
 * starts turning once the indicator has reached full size, and is stopped once it has shrunk to
 * nothing.
 */
#include "ui/CLoading.h"

#include "platform/widgets/Tweens.h"

void CLoading::Publish(eng::FieldWriter& out) const {
    out.Field("spinning", m_bSpinning);
}

void CLoading::LoadingAnimationStart() {
    eng::TweenOptions options;
    options.delay = 0.1f;
    options.ease = eng::Ease::Spring;
    options.onComplete = {*this, [this] { StartSpin(); }};
    eng::Tweens::ScaleTo(gameObject(), {1, 1, 0}, 0.3f, options);
}

void CLoading::LoadingAnimationStop() {
    eng::TweenOptions options;
    options.ease = eng::Ease::Linear;
    options.onComplete = {*this, [this] { StopSpin(); }};
    eng::Tweens::ScaleTo(gameObject(), {0, 0, 0}, 0.3f, options);
}

void CLoading::StartSpin() {
    eng::GameObject* spinner = gameObject()->Child(0);
    if (!spinner) return;
    // From 0 the tween covers 720 degrees, two whole turns, so each restart begins at the angle
    // where the last one ended.
    spinner->localRotation = 0;
    eng::TweenOptions options;
    options.ease = eng::Ease::Linear;
    options.loop = eng::LoopType::Restart;
    eng::Tweens::RotateTo(spinner, -720, 2.0f, options);
    m_bSpinning = true;
}

void CLoading::StopSpin() {
    if (eng::GameObject* spinner = gameObject()->Child(0)) eng::Tweens::Stop(*spinner);
    m_bSpinning = false;
}
