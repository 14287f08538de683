#pragma once
#include "platform/engine/Object.h"

// On "Word": the answer timer of a word question, which is answerable at once.
class CWordCounter : public eng::Component {
  public:
    const char* ClassName() const override { return "CWordCounter"; }

    void StartCounterAnimation();
    void TimerProgressCounterAnimationonupdate(float fValue);
    void TimerProgressCounterAnimationEnd();
};
