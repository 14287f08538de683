// The main menu headless at 720 x 1280 with the software renderer, each figure beside a floor
// measured in the same run:
//  - frames while the coin counter runs (a few coins every half second) under the unlock
//    celebration (turning lights, pulsing badge), against frames of the menu at rest and against
//    the floor: a screen of one opaque full-canvas panel;
//  - the change from the menu to the handwriting, test and picture-card screens and back (from the
//  request to
//    the new screen's first drawn frame), against the same change between two one-panel screens.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "HeadlessScreen.h"
#include "content/CCoinManeger.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

struct Figures {
    double median, p99;
};

Figures Summary(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[ms.size() * 99 / 100]};
}

Figures TimeFrames(int count, const std::function<void(int)>& beforeFrame = {}) {
    auto& app = eng::App::Get();
    std::vector<double> ms;
    for (int i = 0; i < count; ++i) {
        if (beforeFrame) beforeFrame(i);
        auto start = Clock::now();
        app.Frame(1.f / 60);
        ms.push_back(Ms(start));
    }
    return Summary(ms);
}

void Frames(int count) {
    for (int i = 0; i < count; ++i) eng::App::Get().Frame(1.f / 60);
}

// From the request to the end of the new screen's first drawn frame (the switch happens at the
// end of the requesting frame, the new screen starts and draws in the next).
double SceneChangeMs(const std::string& scene) {
    auto start = Clock::now();
    eng::World::Get().LoadScene(scene);
    Frames(2);
    return Ms(start);
}

Figures SceneChanges(const std::string& there, const std::string& back, int count,
                     std::vector<double>* backMs) {
    std::vector<double> ms;
    for (int i = 0; i < count; ++i) {
        ms.push_back(SceneChangeMs(there));
        Frames(30);
        backMs->push_back(SceneChangeMs(back));
        Frames(30);
    }
    return Summary(ms);
}

void Print(const char* label, Figures f, Figures floor) {
    std::printf("%-58s median %7.3f ms  p99 %7.3f ms  (%.2fx, %.2fx the floor)\n", label, f.median,
                f.p99, f.median / floor.median, f.p99 / floor.p99);
}

}  // namespace

int main() {
    const std::string dir = "/tmp/kana-bench-menu-" + std::to_string(getpid());
    std::filesystem::remove_all(dir);
    // Two one-panel screens for the floors, laid over the built assets.
    std::filesystem::create_directories(dir + "/assets/Scenes");
    for (const char* name : {"BenchPanelA", "BenchPanelB"})
        std::ofstream(dir + "/assets/Scenes/" + name + ".xml")
            << "<Scene name=\"" << name << "\" background=\"#FFF3E6\"><Object name=\"Panel\" "
            << "w=\"720\" h=\"1280\"><Image shape=\"rect\" color=\"#FFF3E6\"/></Object></Scene>";

    RegisterComponents();
    eng::AppConfig config;
    config.headless = true;
    config.assetDir = dir + "/assets:" + KANA_ASSET_DIR;
    config.dataDir = dir + "/data";
    auto& app = eng::App::Get();
    if (!app.Init(config)) return 1;
    auto& store = eng::ProgressStore::Instance();
    // The hiragana rows are cleared: the menu celebrates the set when it starts.
    for (int row = 0; row < 10; ++row)
        store.SetInt("NihongoHandWriteUnlock_" + std::to_string(row), 1);
    eng::World::Get().LoadScene("MainMenuScene");
    Frames(150);
    Figures animated = TimeFrames(600, [](int i) {
        if (i % 30 == 0) CCoinManeger::CoinWoKakutoku(7);
    });

    // The same menu at rest: the celebration closed, nothing moving.
    store.SetInt("PracticeHiraganaHandWriteUnlock", 1);
    eng::World::Get().LoadScene("MainMenuScene");
    Frames(240);
    Figures idle = TimeFrames(600);

    std::vector<double> toMenu, panelBack;
    store.SetInt("PracticeIsHiragana", 1);
    store.SetInt("PracticeCategoryNumber", 1);
    store.SetInt("NihongoPracticeStartNumber", 0);
    Figures toHandwriting = SceneChanges("WritePracticeScene", "MainMenuScene", 20, &toMenu);
    std::vector<double> testToMenu;
    store.SetInt("TestOptionValue", 1);
    store.SetInt("TestLevelValue", 3);
    store.SetInt("MainMenuOptionNumber", 2);
    Figures toTest = SceneChanges("TestScene", "MainMenuScene", 20, &testToMenu);
    std::vector<double> cardsToMenu;
    Figures toCards = SceneChanges("PicturePracticeScene", "MainMenuScene", 20, &cardsToMenu);
    eng::World::Get().LoadScene("BenchPanelA");
    Frames(2);
    Figures floorChange = SceneChanges("BenchPanelB", "BenchPanelA", 20, &panelBack);
    Figures floorFrame = TimeFrames(600);
    app.Shutdown();
    std::filesystem::remove_all(dir);

    Print("menu frame, coin counter and celebration animating", animated, floorFrame);
    Print("menu frame at rest", idle, floorFrame);
    Print("floor: frame of one full-canvas panel", floorFrame, floorFrame);
    std::printf("animating menu against the menu at rest: %.2fx median\n",
                animated.median / idle.median);
    Print("change menu -> handwriting screen (to its first frame)", toHandwriting, floorChange);
    Print("change handwriting screen -> menu (to its first frame)", Summary(toMenu), floorChange);
    Print("change menu -> test screen (to its first frame)", toTest, floorChange);
    Print("change test screen -> menu (to its first frame)", Summary(testToMenu), floorChange);
    Print("change menu -> picture-card screen (to its first frame)", toCards, floorChange);
    Print("change picture-card screen -> menu (to its first frame)", Summary(cardsToMenu),
          floorChange);
    Print("floor: change between two one-panel screens", floorChange, floorChange);
    return 0;
}
