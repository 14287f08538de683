// Cost of one frame of the tweening facility and of the delayed calls with many of them live.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Scheduler.h"
#include "platform/engine/Tween.h"

namespace {

// A fixed step, so the simulated time does not depend on how fast the benchmark runs.
constexpr float kFrame = 1.0f / 60.0f;

// Gives each tween its own owner and loops them all. A single pass of 0.3 s would be over after
// about 18 frames, and the rest of the run would time an empty manager.
void BM_TweenFrame(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    eng::TweenManager tweens;
    std::vector<eng::Lifetime> owners(static_cast<std::size_t>(count));
    float sink = 0;
    for (int i = 0; i < count; ++i) {
        eng::TweenDesc desc;
        desc.dims = 3;
        desc.to = {1, 1, 0};
        desc.duration = 0.3f;
        desc.ease = eng::Ease::Spring;
        desc.loop = eng::LoopType::PingPong;
        desc.onUpdate = [&sink](const eng::TweenValue& v) { sink += v[0]; };
        tweens.Start(owners[static_cast<std::size_t>(i)], std::move(desc));
    }
    for (auto _ : state) {
        tweens.Update(kFrame);
        benchmark::DoNotOptimize(sink);
    }
    // Counts one item for each tween and frame, so the rates for 100 and 1000 tweens can be
    // compared directly.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000);

// One-shot tweens started and finished continuously, as button presses and dialogs do.
void BM_TweenChurn(benchmark::State& state) {
    // One tween starts in each pass and lasts 0.1 s, about six frames, so the manager soon holds a
    // steady handful while others finish.
    eng::TweenManager tweens;
    eng::Lifetime owner;
    for (auto _ : state) {
        eng::TweenDesc desc;
        desc.duration = 0.1f;
        tweens.Start(owner, std::move(desc));
        tweens.Update(kFrame);
    }
    benchmark::DoNotOptimize(tweens.Count());
}
BENCHMARK(BM_TweenChurn);

// Measures calls that are waiting, not firing: a delay of 1e6 takes some 60 million updates of
// kFrame to run out.
void BM_SchedulerFrame(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    eng::Scheduler scheduler;
    std::vector<eng::Lifetime> owners(static_cast<std::size_t>(count));
    for (auto& owner : owners) scheduler.Invoke(owner, "Check", 1e6f, [] {});
    for (auto _ : state) scheduler.Update(kFrame);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SchedulerFrame)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
