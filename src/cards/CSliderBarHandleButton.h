#pragma once
#include "platform/engine/Object.h"

// On the quick-move slider: letting go of its handle settles a waiting move at once, instead of
// half a second after the last change.
class CSliderBarHandleButton : public eng::Component {
  public:
    static constexpr double kReleaseHeadStartMilliseconds = 600;
    const char* ClassName() const override { return "CSliderBarHandleButton"; }
    void OnPointerUp() override;
};
