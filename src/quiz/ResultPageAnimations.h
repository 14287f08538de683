#pragma once
// The opening shared by both result pages: the question page spins and shrinks away, then the
// page's ribbon springs in, its stars rise and its title fades in.
#include "platform/engine/Ease.h"
#include "platform/engine/Object.h"

// The callbacks name their owner, the result page's controller.
namespace ResultPageAnimations {
// Shrinks "Test" to 0 over 2.1 s while shaking it for 1.7 s (a tween of OWNER), then ONEND.
void LeaveQuestionPage(const eng::Component& owner, eng::Callback<void()> onEnd);
// RIBBON to 1 over 1.0 s; STARS to 1 over 0.3 s and up to y 310 from 0.3 s; TITLE fades in
// from 0.5 s over 0.8 s (a tween of OWNER) through ONTITLEALPHA, then ONEND.
void ShowHeader(const eng::Component& owner, const char* ribbon, const char* stars,
                eng::Callback<void(float)> onTitleAlpha, eng::Callback<void()> onEnd);
// The title's colour: white with that alpha.
void SetTitleAlpha(const char* title, float fAlpha);
// Scales NAME to 1 over TIME after DELAY with EASE, then ONEND (if any).
void PopIn(const char* name, float time, float delay, eng::Ease ease,
           eng::Callback<void()> onEnd = {});
}  // namespace ResultPageAnimations
