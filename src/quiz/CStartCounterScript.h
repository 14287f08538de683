#pragma once
#include "platform/engine/Object.h"
#include "quiz/RetryVideoHooks.h"

// The count-down on "StartCounter" before the first question (and before a retry pass): the
// label "StartCounterText" pulses 5, 4, 3, 2, 1 and the start text, 5.5 s in all.
class CStartCounterScript : public eng::Component, public IRetryStartCounter {
  public:
    static constexpr int kStartCount = 5;

    const char* ClassName() const override { return "CStartCounterScript"; }
    void Start() override;
    void Publish(eng::FieldWriter& out) const override;

    // Sets the count and shows it, so a restarted count-down begins at that number.
    void SetCount(int nCount) override;
    void CounterStart() override;
    void CounterAnimationonupdate(float fValue);
    void CounterAnimationEndAndStart();
    void CounterAnimationEnd();

    int m_nCount = kStartCount;

  private:
    void Pulse(float fTime, bool bLast);
};
