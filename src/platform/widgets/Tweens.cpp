#include "platform/widgets/Tweens.h"

#include "platform/engine/World.h"
#include "platform/widgets/Widgets.h"

namespace eng {

namespace {
TweenManager& Manager() {
    return World::Get().Tweens();
}

TweenDesc Base(const void* owner, int channel, int dims, float time, const TweenOptions& options) {
    TweenDesc d;
    d.owner = owner;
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
    if (!object) return 0;
    TweenDesc d = Base(object, kScale, 3, time, options);
    d.to = {to.x, to.y, to.z, 0};
    d.fromGetter = [object] {
        return TweenValue{object->localScale.x, object->localScale.y, object->localScale.z, 0};
    };
    d.onUpdate = [object](const TweenValue& v) { object->localScale = {v[0], v[1], v[2]}; };
    return Manager().Start(std::move(d));
}

TweenManager::Id Tweens::MoveTo(GameObject* object, Vec3 to, float time, TweenOptions options) {
    if (!object) return 0;
    TweenDesc d = Base(object, kPosition, 3, time, options);
    d.to = {to.x, to.y, to.z, 0};
    d.fromGetter = [object] {
        return TweenValue{object->localPosition.x, object->localPosition.y, object->localPosition.z,
                          0};
    };
    d.onUpdate = [object](const TweenValue& v) { object->localPosition = {v[0], v[1], v[2]}; };
    return Manager().Start(std::move(d));
}

TweenManager::Id Tweens::RotateTo(GameObject* object, float degrees, float time,
                                  TweenOptions options) {
    if (!object) return 0;
    TweenDesc d = Base(object, kRotation, 1, time, options);
    d.to = {degrees, 0, 0, 0};
    d.fromGetter = [object] { return TweenValue{object->localRotation, 0, 0, 0}; };
    d.onUpdate = [object](const TweenValue& v) { object->localRotation = v[0]; };
    return Manager().Start(std::move(d));
}

float Tweens::GetAlpha(GameObject* object) {
    if (auto* group = object->GetComponent<CanvasGroup>()) return group->alpha;
    if (auto* image = object->GetComponent<Image>()) return image->color().a;
    if (auto* text = object->GetComponent<Text>()) return text->color().a;
    return 1;
}

void Tweens::SetAlpha(GameObject* object, float alpha) {
    if (auto* group = object->GetComponent<CanvasGroup>()) {
        group->alpha = alpha;
        return;
    }
    if (auto* image = object->GetComponent<Image>()) image->SetAlpha(alpha);
    if (auto* text = object->GetComponent<Text>()) {
        Color c = text->color();
        c.a = alpha;
        text->SetColor(c);
    }
}

TweenManager::Id Tweens::AlphaTo(GameObject* object, float to, float time, TweenOptions options) {
    if (!object) return 0;
    TweenDesc d = Base(object, kAlpha, 1, time, options);
    d.to = {to, 0, 0, 0};
    d.fromGetter = [object] { return TweenValue{GetAlpha(object), 0, 0, 0}; };
    d.onUpdate = [object](const TweenValue& v) { SetAlpha(object, v[0]); };
    return Manager().Start(std::move(d));
}

TweenManager::Id Tweens::ValueTo(const void* owner, float from, float to, float time,
                                 std::function<void(float)> onUpdate, TweenOptions options) {
    TweenDesc d = Base(owner, 0, 1, time, options);
    d.from = {from, 0, 0, 0};
    d.to = {to, 0, 0, 0};
    d.onUpdate = [onUpdate = std::move(onUpdate)](const TweenValue& v) {
        if (onUpdate) onUpdate(v[0]);
    };
    return Manager().Start(std::move(d));
}

void Tweens::Stop(const void* owner) {
    Manager().StopOwner(owner);
}
void Tweens::Pause(const void* owner) {
    Manager().Pause(owner);
}
void Tweens::Resume(const void* owner) {
    Manager().Resume(owner);
}
bool Tweens::IsTweening(const void* owner) {
    return Manager().HasTweens(owner);
}

}  // namespace eng
