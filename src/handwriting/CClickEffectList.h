#pragma once
#include "platform/engine/Object.h"

// Spawns a star burst ("Prefabs/StarClickEffect") under its object at a touch point.
class CClickEffectList : public eng::Component {
  public:
    const char* ClassName() const override { return "CClickEffectList"; }
    void AddClickEffect(eng::Vec3 vecPos);
};
