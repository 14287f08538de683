// Cost of judging one stroke written from memory: a kana's strokes judged in turn (each stroke
// scored against every remaining guide and checked against every kana's strokes), for a short
// kana and the longest ones.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/KanaSets.h"
#include "handwriting/CMemoryWriting.h"
#include "handwriting/MemoryJudge.h"
#include "handwriting/StrokeTemplate.h"
#include "platform/engine/Resources.h"

namespace {

void BM_JudgeStroke(benchmark::State& state, const std::string& file) {
    eng::Resources::SetRoot(KANA_ASSET_DIR);
    auto t = StrokeTemplate::Load("Kakujun/" + file);
    if (!t) {
        state.SkipWithError("no template");
        return;
    }
    const memory::ShapePool& pool = EveryKanaShapes();
    memory::MemoryJudge judge(*t, &pool);
    std::size_t stroke = 0;
    for (auto _ : state) {
        if (stroke == t->strokes.size()) {
            judge.Reset();
            stroke = 0;
        }
        benchmark::DoNotOptimize(judge.Judge(t->strokes[stroke].guide));
        ++stroke;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_JudgeStroke, ku, std::string("ku"));
BENCHMARK_CAPTURE(BM_JudgeStroke, ka, std::string("ka"));
BENCHMARK_CAPTURE(BM_JudgeStroke, bo, std::string("bo"));

}  // namespace

BENCHMARK_MAIN();
