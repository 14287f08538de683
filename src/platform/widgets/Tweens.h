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
    // Names its owner ({*this, [this] { ... }}): a completion whose owner has ended is dropped,
    // while the animation of a living object runs on.
    Callback<void()> onComplete;
};

class Tweens {
  public:
    enum Channel { kScale = 1, kPosition = 2, kRotation = 3, kAlpha = 4 };

    // Each belongs to OBJECT, starts from wherever the object is when its delay ends and
    // replaces a running tween of the same kind on that object.
    static TweenManager::Id ScaleTo(GameObject* object, Vec3 to, float time,
                                    TweenOptions options = {});
    static TweenManager::Id MoveTo(GameObject* object, Vec3 to, float time,
                                   TweenOptions options = {});
    static TweenManager::Id RotateTo(GameObject* object, float degrees, float time,
                                     TweenOptions options = {});
    // The alpha of the object's image or text (or its group, when it has one).
    static TweenManager::Id AlphaTo(GameObject* object, float to, float time,
                                    TweenOptions options = {});
    // A plain value that belongs to OWNER (stop, pause and resume go by it); ONUPDATE hears
    // every step while its own owner lives. Runs beside anything of the same owner.
    static TweenManager::Id ValueTo(const Owner& owner, float from, float to, float time,
                                    Callback<void(float)> onUpdate, TweenOptions options = {});
    // The same in double precision, for counts such as a coin balance: every 32-bit integer is
    // held exactly, each step lies between FROM and TO (an overshooting ease is cut off), and
    // the last step is exactly TO.
    static TweenManager::Id PreciseValueTo(const Owner& owner, double from, double to, float time,
                                           Callback<void(double)> onUpdate,
                                           TweenOptions options = {});

    static void Stop(const Owner& owner);
    static void Pause(const Owner& owner);
    static void Resume(const Owner& owner);
    static bool IsTweening(const Owner& owner);

    static float GetAlpha(GameObject* object);
    static void SetAlpha(GameObject* object, float alpha);
};

}  // namespace eng
