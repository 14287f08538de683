#pragma once
#include "platform/engine/Object.h"

// The dim layer "Dialog": a full-screen black image whose alpha fades in behind dialogs and
// out after them. The guarded fades ignore a request while another guarded fade runs.
class CDialogAlphaAnimation : public eng::Component {
  public:
    const char* ClassName() const override { return "CDialogAlphaAnimation"; }
    void Start() override;
    void Publish(eng::FieldWriter& out) const override;

    void StartOpenAnimation();
    void StartOpenAnimation(float fAlpha);
    void StartOpenAnimation(float ftime, float fdelay);
    void StartCloseAnimation();
    void StartCloseAnimation(float ftime, float fdelay);
    // Stops the running fade where it is, so that the next guarded fade is not turned away.
    void StopAnimation();

    void SetValue(float fValue);
    void AnimationComplete();
    float CurrentAlpha() const;

    bool m_bAnimation = false;
    float m_fAlpha = 0.8f;

  private:
    void Fade(float from, float to, float time, float delay);
};
