/*
 * Builds the tweens that lead from the question page to a result page. Callers chain the steps
 * through the end callbacks, so a missing page or pop-in object runs its callback at once instead
 * of breaking the chain.
 */
#include "quiz/ResultPageAnimations.h"

#include <cmath>

#include "platform/widgets/Tweens.h"
#include "platform/widgets/Widgets.h"
#include "quiz/TestScene.h"

namespace {
constexpr float kPageOutTime = 2.1f;
constexpr float kShakeTime = 1.7f;
constexpr float kShakeDegrees = 30;
constexpr float kStarsRiseY = 310;
}  // namespace

namespace ResultPageAnimations {
void LeaveQuestionPage(const eng::Component& owner, eng::Callback<void()> onEnd) {
    eng::GameObject* page = TestScene::ObjectNamed("Test");
    if (!page) {
        if (onEnd) onEnd();
        return;
    }
    eng::TweenOptions out;
    out.ease = eng::Ease::InExpo;
    // The end callback hangs on the 2.1 s shrink, not on the 1.7 s shake, so the page has stopped
    // swinging when the next step begins.
    out.onComplete = std::move(onEnd);
    eng::Tweens::ScaleTo(page, {0, 0, 0}, kPageOutTime, out);
    // A shake that dies away: the page swings about its centre, less and less.
    eng::TweenOptions shake;
    shake.ease = eng::Ease::Linear;
    shake.onComplete = {*page, [page] { page->localRotation = 0; }};
    // The swing's limit falls evenly from 30 degrees to 0: halfway, at t 0.5, it is 15. The sine
    // runs through 40 radians, a little over six full swings.
    eng::Tweens::ValueTo(
        owner, 0, 1, kShakeTime,
        {*page,
         [page](float t) { page->localRotation = kShakeDegrees * (1 - t) * std::sin(t * 40.0f); }},
        shake);
}

void ShowHeader(const eng::Component& owner, const char* ribbon, const char* stars,
                eng::Callback<void(float)> onTitleAlpha, eng::Callback<void()> onEnd) {
    PopIn(ribbon, 1.0f, 0, eng::Ease::OutElastic);
    if (eng::GameObject* s = TestScene::ObjectNamed(stars)) {
        eng::TweenOptions grow;
        grow.ease = eng::Ease::Linear;
        eng::Tweens::ScaleTo(s, {1, 1, 1}, 0.3f, grow);
        eng::TweenOptions rise;
        // The rise waits for the 0.3 s growth to finish.
        rise.delay = 0.3f;
        rise.ease = eng::Ease::Spring;
        eng::Tweens::MoveTo(s, {s->localPosition.x, kStarsRiseY, s->localPosition.z}, 0.8f, rise);
    }
    eng::TweenOptions fade;
    fade.delay = 0.5f;
    fade.ease = eng::Ease::Linear;
    // The fade ends last, at 0.5 + 0.8 = 1.3 s, after the ribbon at 1.0 s and the stars at 1.1 s.
    // It runs on the owner, so the callback does not depend on the ribbon or stars being found.
    fade.onComplete = std::move(onEnd);
    eng::Tweens::ValueTo(owner, 0, 1, 0.8f, std::move(onTitleAlpha), fade);
}

void SetTitleAlpha(const char* title, float fAlpha) {
    if (auto* text = TestScene::ComponentOn<eng::Text>(title)) text->SetColor({1, 1, 1, fAlpha});
}

void PopIn(const char* name, float time, float delay, eng::Ease ease, eng::Callback<void()> onEnd) {
    eng::GameObject* o = TestScene::ObjectNamed(name);
    if (!o) {
        if (onEnd) onEnd();
        return;
    }
    eng::TweenOptions options;
    options.delay = delay;
    options.ease = ease;
    options.onComplete = std::move(onEnd);
    eng::Tweens::ScaleTo(o, {1, 1, 1}, time, options);
}
}  // namespace ResultPageAnimations
