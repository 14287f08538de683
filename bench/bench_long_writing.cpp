// Thirty virtual minutes of writing on the handwriting screen, headless as the scripts run it: the
// learner writes あ again and again along its guides, and every ten completions the screen opens
// on い or back on あ. Each virtual minute reports its peak resident memory, the most delayed
// calls and tweens pending at once, and its completions; the screen is drawn (as a screenshot)
// every second so that what drawing keeps (textures, the text cache) is counted too. The summary
// compares the later minutes with earlier minutes of the same run.
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../test/support/TempFolder.h"
#include "ProcStatus.h"
#include "app/RegisterComponents.h"
#include "platform/automation/ScriptSession.h"
#include "platform/engine/Log.h"
#include "platform/engine/PointList.h"
#include "platform/engine/World.h"
#include "platform/store/ProgressStore.h"
#include "platform/widgets/Input.h"
#include "platform/widgets/Widgets.h"

namespace {

int kMinutes = 30;  // or the first argument
constexpr long long kFramesPerMinute = 60 * 60;
constexpr long long kFramesBetweenDrawings = 60;
constexpr int kCompletionsPerScreen = 10;
const char* const kScreen = "WritePracticeScene";
const char* const kBox = "WriteLineView";

// Heap bytes the allocator has handed out and not had back, in KiB.
long HeapInUseKiB() {
    return static_cast<long>(mallinfo2().uordblks / 1024);
}

struct Minute {
    long peakKiB = 0;
    long heapKiB = 0;  // the most in use at once
    std::size_t mostTimers = 0;
    std::size_t mostTweens = 0;
    int completions = 0;
};

class LongWriting {
  public:
    LongWriting(eng::ScriptSession& session, std::string shot)
        : m_session(session), m_shot(std::move(shot)) {}

    bool Done() const { return m_frame >= kMinutes * kFramesPerMinute; }
    const std::vector<Minute>& Minutes() const { return m_minutes; }

    void OpenKana(int index) {
        eng::ProgressStore::Instance().SetInt("NihongoPracticeStartNumber", index);
        eng::World::Get().LoadScene(kScreen);
        Frames(30);
    }

    // The current stroke along its guide, one point a frame; false when there is no guide.
    bool WriteStroke() {
        eng::GameObject* box = m_session.Object(kBox);
        auto guide = box ? m_session.FieldOf(*box, "guide") : std::nullopt;
        auto points = guide ? eng::ParsePointList(*guide) : std::nullopt;
        if (!points || points->empty()) return false;
        auto at = [box](eng::Vec2 local) {
            return eng::Camera::WorldToScreen(box->LocalToWorld(local));
        };
        eng::Input::Press(at(points->front()));
        Frames(1);
        for (std::size_t i = 1; i < points->size(); ++i) {
            eng::Input::Move(at((*points)[i]));
            Frames(1);
        }
        eng::Input::Release(at(points->back()));
        Frames(6);
        return true;
    }

    int PracticeCount(const char* kana) const {
        return eng::ProgressStore::Instance().GetInt(std::string(kana) + "_PracticeCount", 0);
    }
    void Completed() { ++Current().completions; }

    void Frames(long long count) {
        for (long long i = 0; i < count && !Done(); ++i) {
            m_session.Frames(1);
            ++m_frame;
            if (m_frame % kFramesBetweenDrawings == 0) eng::App::Get().SaveScreenshot(m_shot);
            Minute& minute = Current();
            minute.mostTimers = std::max(minute.mostTimers, eng::World::Get().Timers().Count());
            minute.mostTweens = std::max(minute.mostTweens, eng::World::Get().Tweens().Count());
            if (m_frame % 10 == 0) {
                minute.peakKiB = std::max(minute.peakKiB, bench::ProcStatusKiB("VmRSS"));
                minute.heapKiB = std::max(minute.heapKiB, HeapInUseKiB());
            }
        }
    }

  private:
    Minute& Current() {
        const auto index =
            static_cast<std::size_t>(std::min<long long>(m_frame / kFramesPerMinute, kMinutes - 1));
        if (m_minutes.size() <= index) m_minutes.resize(index + 1);
        return m_minutes[index];
    }

    eng::ScriptSession& m_session;
    std::string m_shot;
    long long m_frame = 0;
    std::vector<Minute> m_minutes;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) kMinutes = std::max(11, std::atoi(argv[1]));
    eng::Log::SetQuiet(true);
    test_support::TempFolder data("bench-long-writing");
    RegisterComponents();
    eng::AppConfig config;
    config.assetDir = KANA_ASSET_DIR;
    config.dataDir = data.string();
    eng::ScriptSession session(config);
    if (!session.Start()) return 1;
    auto& store = eng::ProgressStore::Instance();
    store.SetInt("PracticeIsHiragana", 1);
    store.SetInt("PracticeCategoryNumber", 1);

    LongWriting writing(session, data.string() + "/frame.png");
    // あ and い by their store names and their places in the basic hiragana set.
    const struct {
        const char* name;
        int index;
    } kana[] = {{"a", 0}, {"i", 1}};
    int screen = 0;
    while (!writing.Done()) {
        const auto& shown = kana[screen % 2];
        writing.OpenKana(shown.index);
        for (int n = 0; n < kCompletionsPerScreen && !writing.Done(); ++n) {
            const int before = writing.PracticeCount(shown.name);
            while (writing.PracticeCount(shown.name) == before && !writing.Done())
                if (!writing.WriteStroke()) writing.Frames(1);
            if (writing.PracticeCount(shown.name) != before) writing.Completed();
            writing.Frames(24);
        }
        ++screen;
    }

    const auto& minutes = writing.Minutes();
    std::printf(
        "minute  peak RSS (MiB)  x minute 1  heap (KiB)  most timers  most tweens  "
        "completions\n");
    for (std::size_t i = 0; i < minutes.size(); ++i)
        std::printf(
            "%6zu  %14.1f  %10.3f  %10ld  %11zu  %11zu  %11d\n", i + 1, minutes[i].peakKiB / 1024.0,
            static_cast<double>(minutes[i].peakKiB) / minutes.front().peakKiB, minutes[i].heapKiB,
            minutes[i].mostTimers, minutes[i].mostTweens, minutes[i].completions);
    // The drawing caches fill in the first ten minutes (a new countdown text every second, up
    // to the text cache's bound); from then on memory should stay where minute 10 left it, and
    // the pending timers where the first minute had them.
    const std::size_t settled = 10;
    long laterPeak = 0, laterHeap = 0;
    std::size_t mostTimers = 0;
    for (std::size_t i = 0; i < minutes.size(); ++i) {
        mostTimers = std::max(mostTimers, minutes[i].mostTimers);
        if (i < settled) continue;
        laterPeak = std::max(laterPeak, minutes[i].peakKiB);
        laterHeap = std::max(laterHeap, minutes[i].heapKiB);
    }
    const Minute& floor = minutes[settled - 1];
    std::printf(
        "minutes %zu-%d: peak RSS %.1f MiB, %.3fx minute %zu (%.1f MiB), %.3fx minute 1\n"
        "minutes %zu-%d: heap %ld KiB, %.3fx minute %zu (%ld KiB)\n"
        "most timers pending in any minute: %zu, in minute 1: %zu\n",
        settled + 1, kMinutes, laterPeak / 1024.0, static_cast<double>(laterPeak) / floor.peakKiB,
        settled, floor.peakKiB / 1024.0, static_cast<double>(laterPeak) / minutes.front().peakKiB,
        settled + 1, kMinutes, laterHeap, static_cast<double>(laterHeap) / floor.heapKiB, settled,
        floor.heapKiB, mostTimers, minutes.front().mostTimers);
    eng::App::Get().Shutdown();
    return 0;
}
