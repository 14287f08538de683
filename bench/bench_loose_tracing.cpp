// How much of a loose tracing the writing box accepts: every handwriting kana traced 20 times
// through the real box by a learner who shifts each stroke as a whole, wobbles, lands a little off
// and lifts early or late, with a fingertip on a phone-sized screen and with a mouse. Prints the
// strokes accepted, the kana completed and the worst strokes for each row of looseness.
#include <cstdio>

#include "../test/handwriting/LooseTracing.h"
#include "../test/support/TempFolder.h"
#include "HeadlessScreen.h"

int main() {
    test_support::TempFolder data("bench-loose-tracing");
    if (!bench::OpenScreen("WritePracticeScene", data.string())) return 1;
    const tracer_test::Looseness rows[] = {{10, 0.10f}, {15, 0.15f}, {20, 0},    {20, 0.20f},
                                           {25, 0},     {5, 0.30f},  {25, 0.20f}};
    std::printf(
        "| pointer | shift up to | stops up to | strokes accepted | kana completed | worst |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (eng::PointerKind kind : {eng::PointerKind::Touch, eng::PointerKind::Mouse})
        for (const auto& row : rows) {
            const tracer_test::Tally t = tracer_test::TraceEveryKana(kind, row, 20, false);
            std::printf("| %s | %.0f units | %.0f%% short | %.1f%% | %.1f%% | %s |\n",
                        kind == eng::PointerKind::Touch ? "finger" : "mouse", row.shift,
                        100 * row.stopsShort, 100 * t.StrokeShare(), 100 * t.KanaShare(),
                        t.Worst(9).c_str());
            std::fflush(stdout);
        }
    eng::App::Get().Shutdown();
    return 0;
}
