#pragma once
#include "platform/engine/Object.h"
#include "platform/widgets/Tweens.h"

// The press animation every button plays before it acts: shrink to 0.9 in 0.1 s, spring back
// to 1 in 0.3 s, then act. DERIVED gets its own class-wide press flag, so while one button of a
// class animates, every button of that class ignores touches.
template <class Derived>
class CPressButton : public eng::Component {
  public:
    static inline bool m_bClickAnimation = false;

    void Publish(eng::FieldWriter& out) const override {
        out.Field("m_bClickAnimation", m_bClickAnimation);
    }

    void ClickAnimationEnd() {
        eng::TweenOptions options;
        options.ease = eng::Ease::OutElastic;
        options.onComplete = {*this, [this] { ClickAnimationComplete(); }};
        eng::Tweens::ScaleTo(gameObject(), {1, 1, 0}, 0.3f, options);
    }

    void ClickAnimationComplete() {
        OnPressed();
        m_bPressing = false;
        m_bClickAnimation = false;
    }

    // A press cut short (its screen unloaded, its button destroyed) never completes; the flag
    // it set must not leave every button of the class dead on the next screen.
    void OnDestroy() override {
        if (m_bPressing) m_bClickAnimation = false;
    }

  protected:
    // Starts the press; false (nothing happens) while a press of this class is running. Dialog
    // buttons pass GUARDED false: they animate on every touch and consult no flag.
    bool StartPressAnimation(bool guarded = true) {
        if (guarded && m_bClickAnimation) return false;
        m_bClickAnimation = true;
        m_bPressing = true;
        eng::TweenOptions options;
        options.ease = eng::Ease::Linear;
        options.onComplete = {*this, [this] { ClickAnimationEnd(); }};
        eng::Tweens::ScaleTo(gameObject(), {0.9f, 0.9f, 0}, 0.1f, options);
        return true;
    }
    // The button's action, when the animation has ended.
    virtual void OnPressed() = 0;

  private:
    bool m_bPressing = false;  // this button's press set the class's flag
};
