#pragma once
#include "platform/engine/Object.h"

// A burst of five stars where a finger touches the writing box: they pop in one after the
// other while spinning, then shrink away, and the burst removes itself.
class CStarClickEffect : public eng::Component {
  public:
    const char* ClassName() const override { return "CStarClickEffect"; }
    void Awake() override;
    void StartEffect(eng::Vec3 vecPos);
    void AnimationEnd();
    void AnimationDestroy();

    eng::GameObject* Star1 = nullptr;
    eng::GameObject* Star2 = nullptr;
    eng::GameObject* Star3 = nullptr;
    eng::GameObject* Star4 = nullptr;
    eng::GameObject* Star5 = nullptr;
};
