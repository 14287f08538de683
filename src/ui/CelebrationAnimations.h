#pragma once
// The moving parts of every screen's celebration pop-up: two rays of light turning slowly in
// opposite directions, and a badge that pulses.
#include <initializer_list>

#include "platform/engine/Object.h"

namespace CelebrationAnimations {
// Turns the objects LIGHT1 and LIGHT2 by half a turn each way over 60 s, looping.
void TurnLights(const char* light1, const char* light2);
// One pulse of BADGE: down to 0.8 over 1.0 s, back to 1 with a spring from 1.0 s over 0.7 s,
// then ONEND (which names its owner, usually the pop-up's controller).
void Pulse(const char* badge, eng::Callback<void()> onEnd);
// Stops the tweens of the named objects.
void Stop(std::initializer_list<const char*> names);
}  // namespace CelebrationAnimations
