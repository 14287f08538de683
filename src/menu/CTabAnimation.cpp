/*
 * Runs alpha fades on the canvas group of the component's own object. The public fades differ only
 * in direction, time and delay; they meet in Fade, whose tween calls SetValue at each step. A
 * completed fade-out clears m_bTabAnimation on the event manager, the flag that CTabButtonScript
 * raises before a switch and tests before it takes a press.
 */
#include "menu/CTabAnimation.h"

#include "menu/CMainMenuSceneEventManeger.h"
#include "menu/MainMenuScene.h"
#include "platform/widgets/Tweens.h"
#include "platform/widgets/Widgets.h"
#include "ui/CDialogAlphaAnimation.h"

using namespace MainMenuScene;

void CTabAnimation::Fade(float from, float to, float time, float delay, bool fadingIn) {
    // A fade replaces the one still running, so a quick switch back ends where it was asked to.
    eng::Tweens::Stop(*this);
    eng::TweenOptions options;
    options.delay = delay;
    options.ease = eng::Ease::OutExpo;
    options.onComplete = {*this, [this, fadingIn] {
                              if (fadingIn)
                                  FadeInComplete();
                              else
                                  FadeOutComplete();
                          }};
    eng::Tweens::ValueTo(*this, from, to, time, {*this, [this](float v) { SetValue(v); }}, options);
}

void CTabAnimation::FadeIn() {
    Fade(0, 1, 0.2f, 0.2f, true);
    // Only this overload touches the dim layer; the one with explicit times fades the group alone.
    if (auto* dim = DimLayer()) {
        dim->StartOpenAnimation(0.2f, 0);
        dim->StartCloseAnimation(0.2f, 0.2f);
    }
}

void CTabAnimation::FadeIn(float fTime, float fDelay) {
    Fade(0, 1, fTime, fDelay, true);
}

void CTabAnimation::FadeOut() {
    Fade(1, 0, 0.2f, 0, false);
}

void CTabAnimation::FadeOut(float fTime, float fDelay) {
    Fade(1, 0, fTime, fDelay, false);
}

void CTabAnimation::SetValue(float fValue) {
    if (auto* group = gameObject()->GetComponent<eng::CanvasGroup>()) group->alpha = fValue;
}

// Any completed fade-out lowers the flag, whichever page it ran on.
void CTabAnimation::FadeOutComplete() {
    if (auto* em = EventManager()) em->m_bTabAnimation = false;
}
