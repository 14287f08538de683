// Cost of one frame of the tweening facility and of the delayed calls with many of them live.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Scheduler.h"
#include "platform/engine/Tween.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_TweenFrame(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    eng::TweenManager tweens;
    std::vector<int> owners(count);
    float sink = 0;
    for (int i = 0; i < count; ++i) {
        eng::TweenDesc desc;
        desc.owner = &owners[i];
        desc.dims = 3;
        desc.to = {1, 1, 0};
        desc.duration = 0.3f;
        desc.ease = eng::Ease::Spring;
        desc.loop = eng::LoopType::PingPong;
        desc.onUpdate = [&sink](const eng::TweenValue& v) { sink += v[0]; };
        tweens.Start(std::move(desc));
    }
    for (auto _ : state) {
        tweens.Update(kFrame);
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000);

// One-shot tweens started and finished continuously, as button presses and dialogs do.
void BM_TweenChurn(benchmark::State& state) {
    eng::TweenManager tweens;
    int owner = 0;
    for (auto _ : state) {
        eng::TweenDesc desc;
        desc.owner = &owner;
        desc.duration = 0.1f;
        tweens.Start(std::move(desc));
        tweens.Update(kFrame);
    }
    benchmark::DoNotOptimize(tweens.Count());
}
BENCHMARK(BM_TweenChurn);

void BM_SchedulerFrame(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    eng::Scheduler scheduler;
    std::vector<int> owners(count);
    for (int i = 0; i < count; ++i) scheduler.Invoke(&owners[i], "Check", 1e6f, [] {});
    for (auto _ : state) scheduler.Update(kFrame);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SchedulerFrame)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
