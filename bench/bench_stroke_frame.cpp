// One frame of the handwriting screen while a long stroke is being drawn: the live line holds
// 1,000 points and grows by one a frame, as under a finger (1,000 to 1,600 points). Headless at 720 x 1280 with the
// software renderer; median and 99th percentile frame time.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/RegisterComponents.h"
#include "platform/App.h"
#include "platform/ProgressStore.h"
#include "platform/Widgets.h"
#include "platform/World.h"

int main() {
    RegisterComponents();
    eng::AppConfig config;
    config.headless = true;
    config.assetDir = KANA_ASSET_DIR;
    config.dataDir = "/tmp/kana-bench-stroke";
    auto& app = eng::App::Get();
    if (!app.Init(config)) return 1;
    auto& store = eng::ProgressStore::Instance();
    store.SetInt("PracticeIsHiragana", 1);
    store.SetInt("PracticeCategoryNumber", 1);
    store.SetInt("NihongoPracticeStartNumber", 0);
    eng::World::Get().LoadScene("WritePracticeScene");
    for (int i = 0; i < 60; ++i) app.Frame(1.f / 60);

    eng::GameObject* view = eng::Find("WriteLineView");
    auto* line = view ? view->GetComponent<eng::Line>() : nullptr;
    if (!line) return 1;
    // A wandering stroke inside the writing box, in world units.
    auto point = [view](int i) {
        float t = i * 0.02f;
        eng::Vec2 local{200 * std::sin(t * 1.3f), 200 * std::cos(t * 0.7f)};
        eng::Vec2 w = view->LocalToWorld(local);
        return eng::Vec3{w.x, w.y, -2};
    };
    line->positions.clear();
    for (int i = 0; i < 1000; ++i) line->positions.push_back(point(i));

    std::vector<double> ms;
    for (int i = 0; i < 600; ++i) {
        line->positions.push_back(point(1000 + i));
        auto start = std::chrono::steady_clock::now();
        app.Frame(1.f / 60);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    app.Shutdown();
    std::sort(ms.begin(), ms.end());
    std::printf("handwriting screen, 1000-point stroke, 600 frames: median %.3f ms, p99 %.3f ms\n",
                ms[ms.size() / 2], ms[ms.size() * 99 / 100]);
    return 0;
}
