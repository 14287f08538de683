#pragma once
#include "platform/engine/Object.h"

// A burst of light behind the writing box, for layouts that start it.
class CUnlockAnimationScript : public eng::Component {
  public:
    const char* ClassName() const override { return "CUnlockAnimationScript"; }
    void UnlockAnimationStart();
    void UnlockAnimationEnd();
};
