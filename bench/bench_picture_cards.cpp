// The picture-card screen, headless at 720 x 1280 with the software renderer, each figure beside
// a floor measured in the same run:
//  - a frame while the cards move: the next button pressed every half second (its press
//    animation, the new card with its picture, the sound icon growing), the slider's jump from
//    the quick-move menu every few seconds (the menu shrinking, the dim layer fading) and the
//    coin timer counting, against a frame of the same app with nothing on screen (clearing and
//    presenting the canvas), and beside a card at rest;
//  - the change from the demo screen to the first drawn frame of the picture-card screen,
//    against the change from the demo screen to a fresh demo screen.
#include <cstdio>
#include <vector>

#include "../test/support/TempFolder.h"
#include "HeadlessScreen.h"
#include "cards/CPicturePracticeSceneEventManeger.h"
#include "platform/widgets/Tweens.h"
#include "platform/widgets/Widgets.h"

namespace {
constexpr int kFramesPerStep = 30;
constexpr int kStepsPerJump = 6;

CPicturePracticeSceneEventManeger* EventManager() {
    eng::GameObject* o = eng::Find("PicturePracticeSceneEventManeger");
    return o ? o->GetComponent<CPicturePracticeSceneEventManeger>() : nullptr;
}

// Moves the cards the way a learner does: a step every half second, now and then a jump to the
// next row through the quick-move menu.
void MoveCards(int frame) {
    if (frame % kFramesPerStep != 0) return;
    auto* em = EventManager();
    if (!em || !em->Slider()) return;
    const int step = frame / kFramesPerStep;
    if (step % kStepsPerJump == kStepsPerJump - 1) {
        em->m_bSliderOpen = true;
        if (eng::GameObject* menu = eng::Find("QuickMenu")) menu->localScale = {1, 1, 1};
        const float rows = em->Slider()->maxValue;
        em->Slider()->SetValue(1 +
                               static_cast<float>(step / kStepsPerJump % static_cast<int>(rows)));
        em->m_DTListSlidTime = eng::DateTime::Now() - eng::TimeSpan::FromSeconds(1);
        em->SliderMoveCheck();
        return;
    }
    if (em->m_nNihongoNumber >= em->LastNihongoNumber()) em->m_nNihongoNumber = -1;
    ++em->m_nNihongoNumber;
    em->Slider()->SetValue(em->getSliderNumber(static_cast<float>(em->m_nNihongoNumber)));
    em->SetCard();
    if (eng::GameObject* next = eng::Find("Next_Button")) {
        eng::TweenOptions press;
        press.ease = eng::Ease::Linear;
        next->localScale = {0.9f, 0.9f, 1};
        eng::Tweens::ScaleTo(next, {1, 1, 1}, 0.3f, press);
    }
}
}  // namespace

int main() {
    test_support::TempFolder data("bench-picture-cards");
    if (!bench::OpenScreen("DemoScene", data.string())) return 1;

    const bench::ScreenChange change = bench::MedianScreenChange("PicturePracticeScene");

    eng::World::Get().LoadScene("PicturePracticeScene");
    bench::FrameTimes(60);
    const std::vector<double> still = bench::FrameTimes(240);
    const std::vector<double> moving =
        bench::FrameTimes(kFramesPerStep * kStepsPerJump * 4, MoveCards);
    eng::World::Get().Clear();
    const std::vector<double> empty = bench::FrameTimes(240);
    eng::App::Get().Shutdown();

    const double m = bench::Median(moving), s = bench::Median(still), e = bench::Median(empty),
                 c = change.toScene, d = change.toDemo;
    std::printf("cards moving (a step each 0.5 s, a row jump each 3 s): median %.3f ms a frame\n",
                m);
    std::printf("empty screen (clear and present only):                 median %.3f ms a frame\n",
                e);
    std::printf("a card at rest (the coin timer counting):               median %.3f ms a frame\n",
                s);
    std::printf("frame ratio: %.2f (at rest %.2f)\n", m / e, s / e);
    std::printf("demo screen -> picture cards, first frame drawn: median %.3f ms\n", c);
    std::printf("demo screen -> demo screen, first frame drawn:   median %.3f ms\n", d);
    std::printf("screen-change ratio: %.2f\n", c / d);
    return 0;
}
