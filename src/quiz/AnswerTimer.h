#pragma once
// The 5-second answer timer of every question: a value from 0 to 1 that fills the bar
// "TimeProgress_Time". The tween belongs to the bar, so pausing the bar's tweens pauses it.
#include "platform/engine/Lifetime.h"

namespace AnswerTimer {
inline constexpr float kAnswerTime = 5.0f;
inline constexpr float kStartDelay = 0.01f;

// Starts the timer; ONUPDATE hears every value, ONEND runs when the time is up (each while its
// owner, the question's counter, lives).
void Start(eng::Callback<void(float)> onUpdate, eng::Callback<void()> onEnd);
// Every update: the bar's width follows the value.
void ShowProgress(float fValue);
// The time is up: unless an answer button is already closing the question, it closes
// unanswered.
void TimeUp();
}  // namespace AnswerTimer
