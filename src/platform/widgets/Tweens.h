#pragma once
// Tweens of objects: scale, position, rotation, alpha and plain values, per object.
#include <functional>

#include "platform/engine/Object.h"
#include "platform/engine/Tween.h"

namespace eng {

struct TweenOptions {
    float delay = 0;
    Ease ease = Ease::OutExpo;  // the facility's default curve
    LoopType loop = LoopType::None;
    std::function<void()> onComplete;
};

class Tweens {
  public:
    enum Channel { kScale = 1, kPosition = 2, kRotation = 3, kAlpha = 4 };

    // Each starts from wherever the object is when its delay ends and replaces a running tween
    // of the same kind on that object.
    static TweenManager::Id ScaleTo(GameObject* object, Vec3 to, float time,
                                    TweenOptions options = {});
    static TweenManager::Id MoveTo(GameObject* object, Vec3 to, float time,
                                   TweenOptions options = {});
    static TweenManager::Id RotateTo(GameObject* object, float degrees, float time,
                                     TweenOptions options = {});
    // The alpha of the object's image or text (or its group, when it has one).
    static TweenManager::Id AlphaTo(GameObject* object, float to, float time,
                                    TweenOptions options = {});
    // A plain value: ON_UPDATE hears every step; runs beside anything of the same owner.
    static TweenManager::Id ValueTo(const void* owner, float from, float to, float time,
                                    std::function<void(float)> onUpdate, TweenOptions options = {});

    static void Stop(const void* owner);
    static void Pause(const void* owner);
    static void Resume(const void* owner);
    static bool IsTweening(const void* owner);

    static float GetAlpha(GameObject* object);
    static void SetAlpha(GameObject* object, float alpha);
};

}  // namespace eng
