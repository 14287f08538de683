#pragma once
#include "platform/engine/Object.h"

// The shared pop-up recipe of every dialog: it grows in with a spring after the dim layer has
// begun to fade in, and shrinks away linearly.
class DialogAnimations {
  public:
    static constexpr float kOpenTime = 0.3f;
    static constexpr float kOpenDelay = 0.1f;
    static constexpr float kCloseTime = 0.3f;

    // ONCOMPLETE names its owner, usually the dialog's controller.
    static void Open(eng::GameObject* dialog, eng::Callback<void()> onComplete);
    static void Close(eng::GameObject* dialog, eng::Callback<void()> onComplete);
};
