#pragma once
// What the screens' back-key tables do with their objects by name: open or close a dialog by
// its own recipe, set a scale, shrink an object away. A miss is logged and skipped.
#include "platform/engine/Math.h"
#include "ui/ScreenObjects.h"

namespace BackKeyActions {

// Finds the screens' objects for the key, with misses logged under the handler's name.
inline constexpr ScreenObjects kObjects{"CKeyManeger"};

void OpenDialog(const char* name);
void CloseDialog(const char* name);
// At once, leaving any running scale tween alone.
void SetScale(const char* name, eng::Vec3 scale);
// To nothing in 0.1 s, linearly.
void ShrinkAway(const char* name);

}  // namespace BackKeyActions
