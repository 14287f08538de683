// The test screen, headless at 720 x 1280 with the software renderer, each figure beside a floor
// measured in the same run:
//  - a frame in its busiest state, a level-3 listening question with nine buttons and the answer
//    bar running, against a frame of the same app with nothing on screen (clearing and
//    presenting the canvas);
//  - the change from the demo screen to the first drawn frame of the test screen, against the
//    change from the demo screen to a fresh demo screen.
#include <cstdio>
#include <vector>

#include "../test/support/TempFolder.h"
#include "HeadlessScreen.h"

namespace {
void HandOffLevel3ListeningTest() {
    auto& store = eng::ProgressStore::Instance();
    store.SetInt("PracticeIsHiragana", 1);
    store.SetInt("PracticeCategoryNumber", 1);
    store.SetInt("TestOptionValue", 1);
    store.SetInt("TestLevelValue", 3);
    store.SetInt("MainMenuOptionNumber", 2);
}
}  // namespace

int main() {
    test_support::TempFolder data("bench-test-screen");
    if (!bench::OpenScreen("DemoScene", data.string())) return 1;
    auto& app = eng::App::Get();
    HandOffLevel3ListeningTest();

    const bench::ScreenChange change = bench::MedianScreenChange("TestScene");

    // The busiest state: 5.5 s count-down, 3 s pronunciation count-down, then the answer bar.
    eng::World::Get().LoadScene("TestScene");
    for (int i = 0; i < 540; ++i) app.Frame(1.f / 60);
    const std::vector<double> busy = bench::FrameTimes(240);
    eng::World::Get().Clear();
    const std::vector<double> empty = bench::FrameTimes(240);
    app.Shutdown();

    const double b = bench::Median(busy), e = bench::Median(empty), t = change.toScene,
                 d = change.toDemo;
    std::printf("level-3 question with the answer bar running: median %.3f ms a frame\n", b);
    std::printf("empty screen (clear and present only):        median %.3f ms a frame\n", e);
    std::printf("frame ratio: %.2f\n", b / e);
    std::printf("demo screen -> test screen, first frame drawn: median %.3f ms\n", t);
    std::printf("demo screen -> demo screen, first frame drawn: median %.3f ms\n", d);
    std::printf("screen-change ratio: %.2f\n", t / d);
    return 0;
}
