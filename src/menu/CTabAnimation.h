#pragma once
#include "platform/engine/Object.h"

// Fades the group alpha of its own object: a tab's page, or a sub-page of the Test tab.
class CTabAnimation : public eng::Component {
  public:
    const char* ClassName() const override { return "CTabAnimation"; }

    // 0 to 1 over 0.2 s after 0.2 s, flashing the dim layer meanwhile.
    void FadeIn();
    void FadeIn(float fTime, float fDelay);
    void FadeOut();  // 1 to 0 over 0.2 s
    void FadeOut(float fTime, float fDelay);
    void SetValue(float fValue);
    void FadeInComplete() {}
    void FadeOutComplete();

  private:
    void Fade(float from, float to, float time, float delay, bool fadingIn);
};
