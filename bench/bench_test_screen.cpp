// The test screen, headless at 720 x 1280 with the software renderer, each figure beside a floor
// measured in the same run:
//  - a frame in its busiest state, a level-3 listening question with nine buttons and the answer
//    bar running, against a frame of the same app with nothing on screen (clearing and
//    presenting the canvas);
//  - the change from the demo screen to the first drawn frame of the test screen, against the
//    change from the demo screen to a fresh demo screen.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "../test/support/TempFolder.h"
#include "HeadlessScreen.h"

namespace {
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void HandOffLevel3ListeningTest() {
    auto& store = eng::ProgressStore::Instance();
    store.SetInt("PracticeIsHiragana", 1);
    store.SetInt("PracticeCategoryNumber", 1);
    store.SetInt("TestOptionValue", 1);
    store.SetInt("TestLevelValue", 3);
    store.SetInt("MainMenuOptionNumber", 2);
}

// Milliseconds from asking for SCENE to the end of the first frame that draws it.
double ChangeMs(const std::string& scene) {
    auto& app = eng::App::Get();
    auto start = std::chrono::steady_clock::now();
    eng::World::Get().LoadScene(scene);
    app.Frame(1.f / 60);  // the change happens at the end of this frame
    app.Frame(1.f / 60);  // the new screen's first drawn frame
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

std::vector<double> FrameTimes(int count) {
    auto& app = eng::App::Get();
    std::vector<double> ms;
    for (int i = 0; i < count; ++i) {
        auto start = std::chrono::steady_clock::now();
        app.Frame(1.f / 60);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    return ms;
}
}  // namespace

int main() {
    test_support::TempFolder data("bench-test-screen");
    if (!bench::OpenScreen("DemoScene", data.string())) return 1;
    auto& app = eng::App::Get();
    HandOffLevel3ListeningTest();

    // Screen changes, alternating so that drift affects both alike.
    std::vector<double> toTest, toDemo;
    for (int i = 0; i < 30; ++i) {
        toTest.push_back(ChangeMs("TestScene"));
        ChangeMs("DemoScene");
        toDemo.push_back(ChangeMs("DemoScene"));
    }

    // The busiest state: 5.5 s count-down, 3 s pronunciation count-down, then the answer bar.
    eng::World::Get().LoadScene("TestScene");
    for (int i = 0; i < 540; ++i) app.Frame(1.f / 60);
    const std::vector<double> busy = FrameTimes(240);
    eng::World::Get().Clear();
    const std::vector<double> empty = FrameTimes(240);
    app.Shutdown();

    const double b = Median(busy), e = Median(empty), t = Median(toTest), d = Median(toDemo);
    std::printf("level-3 question with the answer bar running: median %.3f ms a frame\n", b);
    std::printf("empty screen (clear and present only):        median %.3f ms a frame\n", e);
    std::printf("frame ratio: %.2f\n", b / e);
    std::printf("demo screen -> test screen, first frame drawn: median %.3f ms\n", t);
    std::printf("demo screen -> demo screen, first frame drawn: median %.3f ms\n", d);
    std::printf("screen-change ratio: %.2f\n", t / d);
    return 0;
}
