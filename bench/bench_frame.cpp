// Frame time of a screen, headless at 720 x 1280 with the software renderer: median and 99th
// percentile over a few seconds of frames while the screen animates.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/RegisterComponents.h"
#include "platform/App.h"
#include "platform/ProgressStore.h"
#include "platform/World.h"

int main(int argc, char** argv) {
    std::string scene = argc > 1 ? argv[1] : "DemoScene";
    RegisterComponents();
    eng::AppConfig config;
    config.headless = true;
    config.assetDir = KANA_ASSET_DIR;
    config.dataDir = "/tmp/kana-bench-frame";
    auto& app = eng::App::Get();
    if (!app.Init(config)) return 1;
    // The hand-off a practice screen expects: hiragana, basic set, the first kana.
    auto& store = eng::ProgressStore::Instance();
    store.SetInt("PracticeIsHiragana", 1);
    store.SetInt("PracticeCategoryNumber", 1);
    store.SetInt("NihongoPracticeStartNumber", 0);
    eng::World::Get().LoadScene(scene);
    for (int i = 0; i < 30; ++i) app.Frame(1.f / 60);  // warm caches
    std::vector<double> ms;
    for (int i = 0; i < 600; ++i) {
        auto start = std::chrono::steady_clock::now();
        app.Frame(1.f / 60);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    app.Shutdown();
    std::sort(ms.begin(), ms.end());
    std::printf("%s, 600 frames headless 720x1280: median %.3f ms, p99 %.3f ms\n", scene.c_str(),
                ms[ms.size() / 2], ms[ms.size() * 99 / 100]);
    return 0;
}
