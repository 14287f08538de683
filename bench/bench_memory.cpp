// What the app holds on to over a long session, headless at 720 x 1280 with the software renderer:
//  - every card of the six sets walked in turn, the next card every half second: the peak
//    resident memory after the walk, and the walk's frames (median, 99th percentile, and the
//    pixels a frame drew on average, for bench_frame_floor, and its draw calls);
//  - 36 tests in a row (each set's listening test at levels 1-3, its word test at levels
//    1-2 and its time challenge), every question answered right: the peak resident memory after
//    them.
// Each in a process of its own, one line a figure, for bench/run_all.sh to read:
//   bench_memory cards [FRAMES_A_CARD]   (30 frames a card unless given)
//     frame CardWalk median MS p99 MS counts OF BF OC BC CC calls N
//     peak-rss-cards KIB
//   bench_memory tests
//     peak-rss-tests KIB
#include <cstdio>
#include <cstdlib>

#include "../test/support/TempFolder.h"
#include "HeadlessScreen.h"
#include "ProcStatus.h"
#include "cards/CPicturePracticeSceneEventManeger.h"
#include "platform/engine/Log.h"
#include "platform/widgets/Input.h"
#include "platform/widgets/Widgets.h"
#include "quiz/CTestSceneEventManeger.h"

namespace {

using Counts = eng::Painter::PixelCounts;

void Frames(int count) {
    for (int i = 0; i < count; ++i) eng::App::Get().Frame(1.f / 60);
}

template <class Component>
Component* Find(const char* name) {
    eng::GameObject* o = eng::Find(name);
    return o ? o->GetComponent<Component>() : nullptr;
}

struct Set {
    int script, category;
};
constexpr Set kSets[] = {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}};

// Every card of every set, FRAMESACARD frames each; the frames of the walk timed, and the pixels
// they drew summed into SUM.
std::vector<double> WalkCards(int framesACard, Counts& sum, double& calls, int& counted) {
    auto& store = eng::ProgressStore::Instance();
    std::vector<double> ms;
    for (const Set& set : kSets) {
        store.SetInt("PracticeIsHiragana", set.script);
        store.SetInt("PracticeCategoryNumber", set.category);
        store.SetInt("NihongoPracticeStartNumber", 0);
        eng::World::Get().LoadScene("PicturePracticeScene");
        Frames(60);
        auto* em = Find<CPicturePracticeSceneEventManeger>("PicturePracticeSceneEventManeger");
        if (!em) continue;
        const int last = em->LastNihongoNumber();
        for (int card = 0; card <= last; ++card) {
            std::vector<double> times = bench::FrameTimes(framesACard, [&](int i) {
                if (i > 0 || card > 0) {
                    const Counts& drawn = eng::App::Get().painter()->LastFrameCounts();
                    sum.opaqueFills += drawn.opaqueFills, sum.blendedFills += drawn.blendedFills;
                    sum.opaqueCopies += drawn.opaqueCopies;
                    sum.blendedCopies += drawn.blendedCopies;
                    sum.clearCopies += drawn.clearCopies;
                    calls += eng::App::Get().painter()->LastFrameDrawCalls();
                    ++counted;
                }
                if (i != 0) return;
                // As the next arrow does: the card, its slider, the card's voice after a moment.
                em->m_nNihongoNumber = card;
                if (em->Slider())
                    em->Slider()->SetValue(em->getSliderNumber(static_cast<float>(card)));
                em->SetCard();
            });
            ms.insert(ms.end(), times.begin(), times.end());
        }
    }
    return ms;
}

// A tap on the object NAME, down on one frame and up on the next.
void Tap(const std::string& name) {
    eng::GameObject* object = eng::Find(name);
    if (!object) return;
    eng::Vec2 at = eng::Camera::WorldToScreen(object->LocalToWorld({}));
    eng::Input::Press(at);
    Frames(1);
    eng::Input::Release(at);
    Frames(1);
}

// The right answer's button of the question shown, by what the question list publishes.
class RightButton : public eng::FieldWriter {
  public:
    void Field(const std::string& name, const std::string& value) override {
        if (name == "rightButton") button = value;
    }
    using eng::FieldWriter::Field;
    std::string button;
};

// One test from its count-down to its result page turned, every question answered right as soon
// as its buttons take taps.
void PlayTest(const Set& set, int testOption, int level, int menuOption) {
    auto& store = eng::ProgressStore::Instance();
    store.SetInt("PracticeIsHiragana", set.script);
    store.SetInt("PracticeCategoryNumber", set.category);
    store.SetInt("TestOptionValue", testOption);
    store.SetInt("TestLevelValue", level);
    store.SetInt("MainMenuOptionNumber", menuOption);
    eng::World::Get().LoadScene("TestScene");
    Frames(2);
    const std::string prefix = "Level" + std::to_string(level) + "_Button";
    // A listening question takes about four seconds; a test ends well within 20 of them.
    for (int frame = 0; frame < 60 * 90; frame += 12) {
        auto* state = Find<CTestSceneEventManeger>("TestSceneEventManeger");
        if (!state) return;
        if (state->m_nScreenType == CTestSceneEventManeger::kResult) break;
        if (state->m_nScreenType == CTestSceneEventManeger::kQuestions &&
            !state->m_bChangeButtonClickQuestionLock) {
            RightButton right;
            if (eng::GameObject* list = eng::Find("QuestionList"))
                for (auto& c : list->Components()) c->Publish(right);
            if (!right.button.empty()) Tap(prefix + right.button);
        }
        Frames(10);
    }
    Frames(150);  // the result page turning in
}

void PlayTests() {
    const struct {
        int testOption, level, menuOption;
    } kinds[] = {{1, 1, 2}, {1, 2, 2}, {1, 3, 2}, {2, 1, 2}, {2, 2, 2}, {1, 3, 3}};
    for (const Set& set : kSets)
        for (const auto& kind : kinds) PlayTest(set, kind.testOption, kind.level, kind.menuOption);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "cards";
    const int framesACard = argc > 2 ? std::max(2, std::atoi(argv[2])) : 30;
    if (mode != "cards" && mode != "tests") {
        std::fprintf(stderr, "usage: bench_memory cards [FRAMES_A_CARD] | tests\n");
        return 2;
    }
    eng::Log::SetQuiet(true);
    test_support::TempFolder data("bench-memory");
    RegisterComponents();
    eng::AppConfig config;
    config.headless = true;
    config.assetDir = KANA_ASSET_DIR;
    config.dataDir = data.string();
    auto& app = eng::App::Get();
    if (!app.Init(config)) return 1;
    auto& store = eng::ProgressStore::Instance();
    store.SetInt("GameCoin", 100000);

    if (mode == "tests") {
        PlayTests();
        std::printf("peak-rss-tests %ld\n", bench::ProcStatusKiB("VmHWM"));
        app.Shutdown();
        return 0;
    }
    Counts sum;
    int counted = 0;
    double calls = 0;
    std::vector<double> ms = WalkCards(framesACard, sum, calls, counted);
    const long peak = bench::ProcStatusKiB("VmHWM");
    app.Shutdown();
    if (ms.empty() || counted == 0) return 1;
    const double n = counted;
    std::sort(ms.begin(), ms.end());
    std::printf("frame CardWalk median %.3f p99 %.3f counts %.3f %.3f %.3f %.3f %.3f calls %.1f\n",
                ms[ms.size() / 2], ms[ms.size() * 99 / 100], sum.opaqueFills / n,
                sum.blendedFills / n, sum.opaqueCopies / n, sum.blendedCopies / n,
                sum.clearCopies / n, calls / n);
    std::printf("cards walked in %zu frames\n", ms.size());
    std::printf("peak-rss-cards %ld\n", peak);
    return 0;
}
