/*
 * Fades the black image on its own object with tweens. The open and close calls pick end values
 * and timing, Fade runs the tween, SetValue writes each step into the image, and AnimationComplete
 * lowers the flag at the end.
 */
#include "ui/CDialogAlphaAnimation.h"

#include "platform/widgets/Tweens.h"
#include "platform/widgets/Widgets.h"

void CDialogAlphaAnimation::Start() {
    m_bAnimation = false;
    m_fAlpha = 0.8f;
}

void CDialogAlphaAnimation::Publish(eng::FieldWriter& out) const {
    out.Field("m_bAnimation", m_bAnimation);
    out.Field("m_fAlpha", m_fAlpha);
    out.Field("alpha", CurrentAlpha());
}

void CDialogAlphaAnimation::Fade(float from, float to, float time, float delay) {
    eng::TweenOptions options;
    options.delay = delay;
    options.ease = eng::Ease::OutExpo;
    options.onComplete = {*this, [this] { AnimationComplete(); }};
    eng::Tweens::ValueTo(*this, from, to, time, {*this, [this](float v) { SetValue(v); }}, options);
}

void CDialogAlphaAnimation::StartOpenAnimation() {
    StartOpenAnimation(m_fAlpha);
}

void CDialogAlphaAnimation::StartOpenAnimation(float fAlpha) {
    if (m_bAnimation) return;
    m_bAnimation = true;
    Fade(0, fAlpha, 0.2f, 0);
}

// Unlike the two overloads above, this one neither checks nor raises m_bAnimation, so it starts
// even during a guarded fade; its completion still lowers the flag.
void CDialogAlphaAnimation::StartOpenAnimation(float ftime, float fdelay) {
    Fade(0, 0.5f, ftime, fdelay);
}

void CDialogAlphaAnimation::StartCloseAnimation() {
    if (m_bAnimation) return;
    m_bAnimation = true;
    // With the 0.1 s delay before the 0.2 s fade, the flag stays up for 0.3 s.
    Fade(m_fAlpha, 0, 0.2f, 0.1f);
}

void CDialogAlphaAnimation::StartCloseAnimation(float ftime, float fdelay) {
    Fade(0.5f, 0, ftime, fdelay);
}

void CDialogAlphaAnimation::StopAnimation() {
    eng::Tweens::Stop(*this);
    m_bAnimation = false;
}

void CDialogAlphaAnimation::SetValue(float fValue) {
    if (auto* image = gameObject()->GetComponent<eng::Image>()) image->SetColor({0, 0, 0, fValue});
}

void CDialogAlphaAnimation::AnimationComplete() {
    m_bAnimation = false;
}

float CDialogAlphaAnimation::CurrentAlpha() const {
    auto* image = gameObject()->GetComponent<eng::Image>();
    return image ? image->color().a : 0;
}
