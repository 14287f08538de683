/*
 * Builds tween descriptions and hands them to the world's TweenManager, which runs them. Tweens of
 * an object read their start through a getter and write each step back into the object; value
 * tweens get their start as a number and pass each step to a callback. Base fills in the settings
 * common to all kinds, and the caller adds the start, the target and the update before calling
 * Start.
 */
#include "platform/widgets/Tweens.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "platform/widgets/Widgets.h"

namespace eng {

namespace {
TweenManager& Manager() {
    return World::Get().Tweens();
}

// dims says how many of the four TweenValue slots the tween uses: 3 for scale and position, 1 for
// the rest, whose spare slots are filled with 0.
TweenDesc Base(int channel, int dims, float time, const TweenOptions& options) {
    TweenDesc d;
    d.channel = channel;
    d.dims = dims;
    d.duration = time;
    d.delay = options.delay;
    d.ease = options.ease;
    d.loop = options.loop;
    d.onComplete = options.onComplete;
    return d;
}
}  // namespace

TweenManager::Id Tweens::ScaleTo(GameObject* object, Vec3 to, float time, TweenOptions options) {
    // Without an object nothing is started and the id is 0.
    if (!object) return 0;
    TweenDesc d = Base(kScale, 3, time, options);
    d.to = {to.x, to.y, to.z, 0};
    // A getter rather than a stored number, so the start can be read after the delay, when the
    // object may have been scaled by something else.
    d.fromGetter = [object] {
        return TweenValue{object->localScale.x, object->localScale.y, object->localScale.z, 0};
    };
    // Both lambdas hold OBJECT as a bare pointer, so the tween must not outlive it. That is why
    // OBJECT is also passed to Start as the owner.
    d.onUpdate = [object](const TweenValue& v) { object->localScale = {v[0], v[1], v[2]}; };
    return Manager().Start(*object, std::move(d));
}

TweenManager::Id Tweens::MoveTo(GameObject* object, Vec3 to, float time, TweenOptions options) {
    if (!object) return 0;
    TweenDesc d = Base(kPosition, 3, time, options);
    d.to = {to.x, to.y, to.z, 0};
    d.fromGetter = [object] {
        return TweenValue{object->localPosition.x, object->localPosition.y, object->localPosition.z,
                          0};
    };
    d.onUpdate = [object](const TweenValue& v) { object->localPosition = {v[0], v[1], v[2]}; };
    return Manager().Start(*object, std::move(d));
}

TweenManager::Id Tweens::RotateTo(GameObject* object, float degrees, float time,
                                  TweenOptions options) {
    if (!object) return 0;
    TweenDesc d = Base(kRotation, 1, time, options);
    d.to = {degrees, 0, 0, 0};
    d.fromGetter = [object] { return TweenValue{object->localRotation, 0, 0, 0}; };
    // Degrees go through as plain numbers with no wrapping: a target of 370 leaves 370 in
    // localRotation, not 10.
    d.onUpdate = [object](const TweenValue& v) { object->localRotation = v[0]; };
    return Manager().Start(*object, std::move(d));
}

// The order group, image, text has to agree with SetAlpha, or an alpha tween would start from a
// value it does not write. An object with none of the three reads as 1. OBJECT must not be null.
float Tweens::GetAlpha(GameObject* object) {
    if (auto* group = object->GetComponent<CanvasGroup>()) return group->alpha;
    if (auto* image = object->GetComponent<Image>()) return image->color().a;
    if (auto* text = object->GetComponent<Text>()) return text->color().a;
    return 1;
}

void Tweens::SetAlpha(GameObject* object, float alpha) {
    if (auto* group = object->GetComponent<CanvasGroup>()) {
        group->alpha = alpha;
        // The group's alpha already reaches the object and its children while drawing, so changing
        // the image or text as well would apply the fade twice.
        return;
    }
    // Without a group both the image and the text are set, and end up at the same alpha.
    if (auto* image = object->GetComponent<Image>()) image->SetAlpha(alpha);
    if (auto* text = object->GetComponent<Text>()) {
        Color c = text->color();
        c.a = alpha;
        text->SetColor(c);
    }
}

TweenManager::Id Tweens::AlphaTo(GameObject* object, float to, float time, TweenOptions options) {
    if (!object) return 0;
    TweenDesc d = Base(kAlpha, 1, time, options);
    d.to = {to, 0, 0, 0};
    d.fromGetter = [object] { return TweenValue{GetAlpha(object), 0, 0, 0}; };
    d.onUpdate = [object](const TweenValue& v) { SetAlpha(object, v[0]); };
    return Manager().Start(*object, std::move(d));
}

TweenManager::Id Tweens::ValueTo(const Owner& owner, float from, float to, float time,
                                 Callback<void(float)> onUpdate, TweenOptions options) {
    // Channel 0 lies outside the Channel enum, which keeps plain values apart from the scale,
    // position, rotation and alpha of the same owner.
    TweenDesc d = Base(0, 1, time, options);
    // The start is given by the caller, so no getter is needed.
    d.from = {from, 0, 0, 0};
    d.to = {to, 0, 0, 0};
    d.onUpdate = [onUpdate = std::move(onUpdate)](const TweenValue& v) { onUpdate(v[0]); };
    return Manager().Start(owner, std::move(d));
}

TweenManager::Id Tweens::PreciseValueTo(const Owner& owner, double from, double to, float time,
                                        Callback<void(double)> onUpdate, TweenOptions options) {
    // The manager tweens the eased progress from 0 to 1 (ending on exactly 1); the value itself
    // is worked out here in double precision.
    TweenDesc d = Base(0, 1, time, options);
    // A float holds whole numbers exactly only up to 16,777,216, so tweening a large balance
    // directly would lose units. Progress needs no such range.
    d.from = {0, 0, 0, 0};
    d.to = {1, 0, 0, 0};
    // std::clamp needs its bounds in order, and FROM is the larger one when counting down.
    const double low = std::min(from, to), high = std::max(from, to);
    d.onUpdate = [onUpdate = std::move(onUpdate), from, to, low, high](const TweenValue& v) {
        const double progress = static_cast<double>(v[0]);
        // From 100 to 200, progress 0.25 gives 125. At 1 or beyond TO is used as it stands, free
        // of rounding, and a progress of -0.1 gives 90, which the clamp lifts to 100.
        const double value = progress >= 1 ? to : from + (to - from) * progress;
        onUpdate(std::clamp(value, low, high));
    };
    return Manager().Start(owner, std::move(d));
}

// These four go by owner, not by channel or id, so they are not limited to one kind of tween.
void Tweens::Stop(const Owner& owner) {
    Manager().StopOwner(owner);
}
void Tweens::Pause(const Owner& owner) {
    Manager().Pause(owner);
}
void Tweens::Resume(const Owner& owner) {
    Manager().Resume(owner);
}
bool Tweens::IsTweening(const Owner& owner) {
    return Manager().HasTweens(owner);
}

}  // namespace eng
