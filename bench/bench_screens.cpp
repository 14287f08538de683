// Every screen of the app in one process, headless at 720 x 1280 with the software renderer, or
// with --window in a 720 x 1280 window on the renderer SDL picks for it (OpenGL under Xvfb):
//  - each screen's frame in its busiest state: median and 99th percentile, the pixels a frame
//    drew on average by kind (what bench_frame_floor draws with bare SDL calls for the floor)
//    and the renderer's draw calls a frame on average;
//  - the end of a test: the question page swinging and shrinking away (TestSceneLastPage);
//  - every change between screens, from the request to the end of the new screen's first drawn
//    frame;
//  - the peak resident memory of the whole run.
// One line a figure, for bench/run_all.sh to read:
//   frame SCREEN median MS p99 MS counts OF BF OC BC CC calls N
//   change FROM TO median MS p99 MS
//   peak-rss KIB
// bench_screens [--window] [FRAMES [SCREEN]]: FRAMES a screen (600); SCREEN alone, without the
// changes, for a profiler. In a window only the frames are timed; set SDL_RENDER_VSYNC=0 to time
// them past the display's refresh.
#include <cstdio>

#include "../test/support/TempFolder.h"
#include "HeadlessScreen.h"
#include "ProcStatus.h"
#include "cards/CPicturePracticeSceneEventManeger.h"
#include "content/CCoinManeger.h"
#include "platform/engine/Log.h"
#include "platform/engine/PointList.h"
#include "platform/widgets/Input.h"
#include "platform/widgets/Tweens.h"
#include "platform/widgets/Widgets.h"
#include "quiz/ResultPageAnimations.h"

namespace {

using Counts = eng::Painter::PixelCounts;

void Frames(int count) {
    for (int i = 0; i < count; ++i) eng::App::Get().Frame(1.f / 60);
}

// Times COUNT frames, calling BEFOREFRAME (untimed) ahead of each, and prints the screen's line
// with the pixels its frames drew on average.
void TimeScreen(const std::string& scene, int count, const std::function<void(int)>& beforeFrame) {
    Counts sum;
    double calls = 0;
    auto add = [&] {
        const eng::Painter* painter = eng::App::Get().painter();
        const Counts& last = painter->LastFrameCounts();
        sum.opaqueFills += last.opaqueFills, sum.blendedFills += last.blendedFills;
        sum.opaqueCopies += last.opaqueCopies, sum.blendedCopies += last.blendedCopies;
        sum.clearCopies += last.clearCopies;
        calls += painter->LastFrameDrawCalls();
    };
    std::vector<double> ms = bench::FrameTimes(count, [&](int i) {
        if (i > 0) add();
        if (beforeFrame) beforeFrame(i);
    });
    add();
    const double n = count;
    std::sort(ms.begin(), ms.end());
    std::printf("frame %s median %.3f p99 %.3f counts %.3f %.3f %.3f %.3f %.3f calls %.1f\n",
                scene.c_str(), ms[ms.size() / 2], ms[ms.size() * 99 / 100], sum.opaqueFills / n,
                sum.blendedFills / n, sum.opaqueCopies / n, sum.blendedCopies / n,
                sum.clearCopies / n, calls / n);
    std::fflush(stdout);
}

eng::Vec2 ScreenPointOf(const eng::GameObject& object, eng::Vec2 local = {}) {
    return eng::Camera::WorldToScreen(object.LocalToWorld(local));
}

// A tap spread over two frames, as a finger gives it: down on FRAME, up on the next.
void TapOnFrame(const char* name, int frame, int at) {
    eng::GameObject* object = eng::Find(name);
    if (!object) return;
    if (frame == at) eng::Input::Press(ScreenPointOf(*object));
    if (frame == at + 1) eng::Input::Release(ScreenPointOf(*object));
}

// The title with its help dialog popping open over the dim layer and closing again with the back
// key, over and over, while the bubbles float.
void TitleBusy(int frame) {
    const int step = frame % 120;
    TapOnFrame("HelpButton", step, 0);
    if (step == 75) eng::Input::Back();
}

// The menu's coin counter running (a few coins every half second) under the celebration of a
// cleared set (turning lights, pulsing badge).
void MenuBusy(int frame) {
    if (frame % 30 == 0) CCoinManeger::CoinWoKakutoku(7);
}

// The guide a writing box publishes for its current stroke, in the box's own units.
class GuideReader : public eng::FieldWriter {
  public:
    void Field(const std::string& name, const std::string& value) override {
        if (name == "guide") guide = value;
    }
    using eng::FieldWriter::Field;
    std::string guide;
};

// A learner writing the kana along its guides, a point a frame: the live line grows, strokes are
// accepted, the bar fills, coins fly and the third completion unlocks the kana with confetti.
class Writer {
  public:
    void operator()(int) {
        eng::GameObject* box = eng::Find("WriteLineView");
        if (!box) return;
        if (m_next < m_points.size()) {
            eng::Vec2 at = ScreenPointOf(*box, m_points[m_next]);
            m_next == 0 ? eng::Input::Press(at) : eng::Input::Move(at);
            ++m_next;
            return;
        }
        if (!m_points.empty()) {
            eng::Input::Release(ScreenPointOf(*box, m_points.back()));
            m_points.clear();
            m_pause = 6;
            return;
        }
        if (m_pause > 0 && --m_pause > 0) return;
        GuideReader reader;
        for (auto& c : box->Components()) c->Publish(reader);
        if (auto points = eng::ParsePointList(reader.guide)) m_points = *points;
        m_next = 0;
    }

  private:
    std::vector<eng::Vec2> m_points;
    std::size_t m_next = 0;
    int m_pause = 0;
};

CPicturePracticeSceneEventManeger* CardsEventManager() {
    eng::GameObject* o = eng::Find("PicturePracticeSceneEventManeger");
    return o ? o->GetComponent<CPicturePracticeSceneEventManeger>() : nullptr;
}

// The cards moving the way a learner moves them: the next card every half second (its press
// animation, the new picture, the sound icon growing), every few seconds a jump to a row through
// the quick-move menu (the menu shrinking, the dim layer fading), the coin timer counting.
void CardsBusy(int frame) {
    constexpr int kFramesPerStep = 30, kStepsPerJump = 6;
    if (frame % kFramesPerStep != 0) return;
    auto* em = CardsEventManager();
    if (!em || !em->Slider()) return;
    const int step = frame / kFramesPerStep;
    if (step % kStepsPerJump == kStepsPerJump - 1) {
        em->m_bSliderOpen = true;
        if (eng::GameObject* menu = eng::Find("QuickMenu")) menu->localScale = {1, 1, 1};
        const float rows = em->Slider()->maxValue;
        em->Slider()->SetValue(1 +
                               static_cast<float>(step / kStepsPerJump % static_cast<int>(rows)));
        em->m_DTListSlidTime = eng::DateTime::Now() - eng::TimeSpan::FromSeconds(1);
        em->SliderMoveCheck();
        return;
    }
    if (em->m_nNihongoNumber >= em->LastNihongoNumber()) em->m_nNihongoNumber = -1;
    ++em->m_nNihongoNumber;
    em->Slider()->SetValue(em->getSliderNumber(static_cast<float>(em->m_nNihongoNumber)));
    em->SetCard();
    if (eng::GameObject* next = eng::Find("Next_Button")) {
        eng::TweenOptions press;
        press.ease = eng::Ease::Linear;
        next->localScale = {0.9f, 0.9f, 1};
        eng::Tweens::ScaleTo(next, {1, 1, 1}, 0.3f, press);
    }
}

// The end of every test: the question page swings about its centre, less and less, for 1.7 s while
// it shrinks away; the frames of the swing, again and again, the page put back between.
class LastPage {
  public:
    static constexpr int kSwingFrames = 101;  // 1.7 s
    void operator()(int frame) {
        eng::GameObject* page = eng::Find("Test");
        eng::GameObject* owner = eng::Find("TestSceneEventManeger");
        if (!page || !owner || owner->Components().empty()) return;
        if (frame % kSwingFrames != 0) return;
        eng::Tweens::Stop(*page);
        page->localScale = {1, 1, 1};
        page->localRotation = 0;
        ResultPageAnimations::LeaveQuestionPage(*owner->Components().front(), {});
    }
};

// What each screen reads from the store when it opens: the basic hiragana set from its first
// kana, a level-3 listening test of it.
void HandOff() {
    auto& store = eng::ProgressStore::Instance();
    store.SetInt("PracticeIsHiragana", 1);
    store.SetInt("PracticeCategoryNumber", 1);
    store.SetInt("NihongoPracticeStartNumber", 0);
    store.SetInt("TestOptionValue", 1);
    store.SetInt("TestLevelValue", 3);
    store.SetInt("MainMenuOptionNumber", 2);
}

void TimeChanges(const std::string& from, const std::string& to, int count) {
    std::vector<double> ms;
    for (int i = 0; i < count; ++i) {
        eng::World::Get().LoadScene(from);
        Frames(30);
        ms.push_back(bench::ChangeMs(to));
        Frames(30);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("change %s %s median %.3f p99 %.3f\n", from.c_str(), to.c_str(), ms[ms.size() / 2],
                ms[ms.size() * 99 / 100]);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const bool window = argc > 1 && std::string(argv[1]) == "--window";
    if (window) --argc, ++argv;
    const int frames = argc > 1 ? std::max(100, std::atoi(argv[1])) : 600;
    const std::string only = argc > 2 ? argv[2] : "";
    eng::Log::SetQuiet(true);
    test_support::TempFolder data("bench-screens");
    RegisterComponents();
    eng::AppConfig config;
    config.headless = !window;
    config.windowWidth = 720;
    config.windowHeight = 1280;
    config.assetDir = KANA_ASSET_DIR;
    config.dataDir = data.string();
    auto& app = eng::App::Get();
    if (!app.Init(config)) return 1;
    auto& store = eng::ProgressStore::Instance();
    store.SetInt("GameCoin", 100000);
    HandOff();

    // Each screen opened in turn, warmed into its busiest state, then timed.
    const struct {
        const char* scene;
        std::function<void()> before;  // what the store holds when it opens
        int warmFrames;
        std::function<void(int)> busy;
    } screens[] = {
        {"LoginScene", {}, 60, TitleBusy},
        // The hiragana rows are cleared: the menu celebrates the set when it opens.
        {"MainMenuScene",
         [&store] {
             for (int row = 0; row < 10; ++row)
                 store.SetInt("NihongoHandWriteUnlock_" + std::to_string(row), 1);
         },
         150, MenuBusy},
        // あ written twice before: the next completion unlocks it with confetti.
        {"WritePracticeScene",
         [&store] {
             store.SetInt("PracticeHiraganaHandWriteUnlock", 1);
             store.SetInt("a_PracticeCount", 2);
         },
         60, Writer()},
        // Into the level-3 question: 5.5 s count-down, 3 s pronunciation count-down, then the
        // answer bar runs; the frames go on through the next questions.
        {"TestScene", {}, 540, {}},
        {"PicturePracticeScene", {}, 60, CardsBusy},
    };
    for (const auto& screen : screens) {
        if (screen.before) screen.before();
        if (!only.empty() && only != screen.scene && only != std::string(screen.scene) + "LastPage")
            continue;
        eng::World::Get().LoadScene(screen.scene);
        Frames(screen.warmFrames);
        if (only.empty() || only == screen.scene) TimeScreen(screen.scene, frames, screen.busy);
        if (std::string(screen.scene) == "TestScene" &&
            (only.empty() || only == "TestSceneLastPage")) {
            // Whole swings only: each starts from the page at rest.
            const int swings = std::max(1, frames / LastPage::kSwingFrames);
            TimeScreen("TestSceneLastPage", swings * LastPage::kSwingFrames, LastPage());
        }
    }
    // Screen changes and memory are figures of the headless run.
    if (!only.empty() || window) {
        app.Shutdown();
        return 0;
    }

    const int changes = 20;
    TimeChanges("LoginScene", "MainMenuScene", changes);
    for (const char* screen : {"WritePracticeScene", "TestScene", "PicturePracticeScene"}) {
        TimeChanges("MainMenuScene", screen, changes);
        TimeChanges(screen, "MainMenuScene", changes);
    }
    app.Shutdown();
    std::printf("peak-rss %ld\n", bench::ProcStatusKiB("VmHWM"));
    return 0;
}
