#include "ui/CelebrationAnimations.h"

#include "platform/engine/World.h"
#include "platform/widgets/Tweens.h"

namespace CelebrationAnimations {
void TurnLights(const char* light1, const char* light2) {
    eng::TweenOptions turn;
    turn.ease = eng::Ease::Linear;
    turn.loop = eng::LoopType::Restart;
    if (eng::GameObject* light = eng::Find(light1)) {
        light->localRotation = 0;
        eng::Tweens::RotateTo(light, 180, 60, turn);
    }
    if (eng::GameObject* light = eng::Find(light2)) {
        light->localRotation = 0;
        eng::Tweens::RotateTo(light, -180, 60, turn);
    }
}

void Pulse(const char* badgeName, eng::Callback<void()> onEnd) {
    eng::GameObject* badge = eng::Find(badgeName);
    if (!badge) return;
    eng::TweenOptions shrink;
    shrink.ease = eng::Ease::InQuint;
    eng::Tweens::ScaleTo(badge, {0.8f, 0.8f, 1}, 1.0f, shrink);
    // The spring back runs beside the shrink (it starts as the shrink ends), so it is a tween of
    // its own rather than one that would replace the shrink.
    eng::TweenDesc back;
    back.dims = 3;
    back.to = {1, 1, 1, 0};
    back.fromGetter = [badge] {
        return eng::TweenValue{badge->localScale.x, badge->localScale.y, 1, 0};
    };
    back.onUpdate = [badge](const eng::TweenValue& v) { badge->localScale = {v[0], v[1], v[2]}; };
    back.duration = 0.7f;
    back.delay = 1.0f;
    back.ease = eng::Ease::Spring;
    back.onComplete = std::move(onEnd);
    eng::World::Get().Tweens().Start(*badge, std::move(back));
}

void Stop(std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (eng::GameObject* o = eng::Find(name)) eng::Tweens::Stop(*o);
}
}  // namespace CelebrationAnimations
