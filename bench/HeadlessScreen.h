#pragma once
// What the frame benchmarks share: a screen opened headless at 720 x 1280 with the hand-off a
// practice screen expects, and frame times measured and summed up the same way.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/RegisterComponents.h"
#include "platform/engine/World.h"
#include "platform/os/Painter.h"
#include "platform/shell/App.h"
#include "platform/store/ProgressStore.h"

namespace bench {

// Starts the headless app on SCENE (hiragana, basic set, the first kana) and runs a second of
// frames to warm its caches; false when the app cannot start.
inline bool OpenScreen(const std::string& scene, const std::string& dataDir) {
    RegisterComponents();
    eng::AppConfig config;
    config.headless = true;
    config.assetDir = KANA_DEMO_ASSET_DIRS;
    config.dataDir = dataDir;
    auto& app = eng::App::Get();
    if (!app.Init(config)) return false;
    auto& store = eng::ProgressStore::Instance();
    store.SetInt("PracticeIsHiragana", 1);
    store.SetInt("PracticeCategoryNumber", 1);
    store.SetInt("NihongoPracticeStartNumber", 0);
    eng::World::Get().LoadScene(scene);
    for (int i = 0; i < 60; ++i) app.Frame(1.f / 60);
    return true;
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The times of COUNT frames, calling BEFOREFRAME (untimed) ahead of each.
inline std::vector<double> FrameTimes(int count, const std::function<void(int)>& beforeFrame = {}) {
    auto& app = eng::App::Get();
    std::vector<double> ms;
    for (int i = 0; i < count; ++i) {
        if (beforeFrame) beforeFrame(i);
        auto start = std::chrono::steady_clock::now();
        app.Frame(1.f / 60);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    return ms;
}

// Milliseconds from asking for SCENE to the end of the first frame that draws it.
inline double ChangeMs(const std::string& scene) {
    auto& app = eng::App::Get();
    auto start = std::chrono::steady_clock::now();
    eng::World::Get().LoadScene(scene);
    app.Frame(1.f / 60);  // the change happens at the end of this frame
    app.Frame(1.f / 60);  // the new screen's first drawn frame
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Medians of COUNT changes from the demo screen to SCENE and from the demo screen to a fresh
// demo screen (the floor), alternating so that drift affects both alike.
struct ScreenChange {
    double toScene, toDemo;
};
inline ScreenChange MedianScreenChange(const std::string& scene, int count = 30) {
    std::vector<double> toScene, toDemo;
    for (int i = 0; i < count; ++i) {
        toScene.push_back(ChangeMs(scene));
        ChangeMs("DemoScene");
        toDemo.push_back(ChangeMs("DemoScene"));
    }
    return {Median(toScene), Median(toDemo)};
}

// Times COUNT frames, calling BEFOREFRAME (untimed) ahead of each; prints median and p99 under
// LABEL, then how many canvases of pixels the last frame filled and copied, by the way they were
// drawn (what the floor program draws with bare SDL calls), and shuts the app down.
inline void TimeFrames(const std::string& label, int count,
                       const std::function<void(int)>& beforeFrame = {}) {
    std::vector<double> ms = FrameTimes(count, beforeFrame);
    auto& app = eng::App::Get();
    eng::Painter::PixelCounts drawn = app.painter()->LastFrameCounts();
    app.Shutdown();
    std::sort(ms.begin(), ms.end());
    std::printf("%s, %d frames headless 720x1280: median %.3f ms, p99 %.3f ms\n", label.c_str(),
                count, ms[ms.size() / 2], ms[ms.size() * 99 / 100]);
    std::printf(
        "canvases drawn: opaque fills %.3f, blended fills %.3f, opaque copies %.3f, "
        "blended copies %.3f, clear copies %.3f\n",
        drawn.opaqueFills, drawn.blendedFills, drawn.opaqueCopies, drawn.blendedCopies,
        drawn.clearCopies);
}

}  // namespace bench
