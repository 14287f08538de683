#pragma once
#include "platform/engine/Object.h"

// On "Pronunciation": the 3-2-1 count-down of a pronunciation question on the label
// "Pronunciation_Count_Text", then the kana's voice and the answer timer.
class CPronunciationCounter : public eng::Component {
  public:
    static constexpr int kStartCount = 3;

    const char* ClassName() const override { return "CPronunciationCounter"; }
    void Start() override;
    void Publish(eng::FieldWriter& out) const override;

    void StartCounterStart();
    void StartCounterAnimationonupdate(float fValue);
    void CounterAnimationEndAndStart();
    void StartCounterAnimationEnd();
    void TimerProgressCounterAnimationonupdate(float fValue);
    void TimerProgressCounterAnimationEnd();

    int m_nStartCount = kStartCount;
    bool m_IsCount = false;

  private:
    void Pulse(bool bLast);
};
