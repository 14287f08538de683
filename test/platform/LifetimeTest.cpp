// Work that calls back later (tweens, delayed calls, SDK answers) belongs to an object or a
// component and never calls back once its owner is gone, whatever the callbacks capture: the
// owner's screen is reloaded, or its object destroyed, in the middle of the work.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "../support/TempFolder.h"
#include "platform/automation/SdkFakes.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/services/LocalGames.h"
#include "platform/widgets/Tweens.h"

namespace eng {
namespace {

// Delays in this file turn into frame counts through this step: 0.5 s is about 30 frames, and the
// 150 frames a case waits at its end are 2.5 s.
constexpr float kFrame = 1.f / 60;

// What the callbacks were heard saying. They note here without touching their component, so a
// callback that runs too late is seen rather than being undefined behaviour.
std::vector<std::string>& Heard() {
    // One list serves the whole process, so SetUp has to empty it or a case would start with the
    // notes of the one before.
    static std::vector<std::string> heard;
    return heard;
}
// The text is captured by value, so the returned function stays valid after the caller's string
// and the owning component are gone.
std::function<void()> Note(const std::string& what) {
    return [what] { Heard().push_back(what); };
}

// A screen controller whose work the cases start.
class LateWorker : public Component {
  public:
    const char* ClassName() const override { return "LateWorker"; }
};

class LifetimeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetQuiet(true);
        std::filesystem::create_directories(m_dir / "Scenes");
        std::ofstream(m_dir / "Scenes" / "LifetimeScene.xml")
            << "<Scene><Object name=\"Controller\"/><Object name=\"Kept\" keep=\"true\"/></Scene>";
        m_previousRoot = Resources::Root();
        Resources::SetRoot(m_dir.path().string());
        // The world is a singleton too: objects, timers and tweens left by an earlier test would
        // otherwise run on into this one.
        World::Get().Clear();
        Heard().clear();
    }
    void TearDown() override {
        // The world is emptied while the fixture's members still exist, since gtest destroys the
        // fixture, with its fakes and its local service, only after TearDown.
        World::Get().Clear();
        Resources::SetRoot(m_previousRoot);
        Log::SetQuiet(false);
    }

    // Loads the scene, puts a worker on its controller and runs one frame, so that work starts on
    // a component that has already lived through a tick. The reference is good only until the
    // scene is reloaded or the controller destroyed.
    LateWorker& OpenScreen() {
        World::Get().LoadScene("LifetimeScene");
        EXPECT_EQ(World::Get().ActiveSceneName(), "LifetimeScene");
        auto* worker = Find("Controller")->AddComponent<LateWorker>();
        Frames(1);
        return *worker;
    }

  public:
    // Public and static, like the public members below, because the start functions in the work
    // table are plain lambdas outside the class.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) World::Get().Tick(kFrame);
    }
    std::string File(const std::string& name) const { return (m_dir / name).string(); }

    FakeGames games;
    FakeAds ads;
    // Held by the fixture so that the service outlives the start function that makes it. Were it
    // destroyed there, silence afterwards would prove nothing about the owner.
    std::unique_ptr<LocalGames> local;

  private:
    // The folder carries the running test's name. gtest sets the current test before it constructs
    // the fixture, so the pointer is valid in this initialiser.
    test_support::TempFolder m_dir{std::string("lifetime-") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name()};
    std::string m_previousRoot;
};

struct LateWork {
    const char* name;
    // Starts work on WORKER whose callbacks are still to come a few frames later.
    std::function<void(LifetimeTest&, LateWorker& worker)> start;
    // Checked at the end, beside "nothing heard".
    std::function<void()> afterwards;
};

enum class Ending { ScreenReloaded, ObjectDestroyed };

// gtest finds these overloads by argument lookup and prints the parameters with them. Without one
// it would dump the bytes of the struct.
void PrintTo(const LateWork& work, std::ostream* out) {
    *out << work.name;
}
void PrintTo(Ending ending, std::ostream* out) {
    *out << (ending == Ending::ScreenReloaded ? "screen reloaded" : "object destroyed");
}

class LateWorkTest : public LifetimeTest,
                     public ::testing::WithParamInterface<std::tuple<LateWork, Ending>> {};

// Starts the work, lets it run briefly, ends the owner in one of two ways and then waits long
// enough for whatever was still due. Only notes made after the ending count as failures.
TEST_P(LateWorkTest, NothingIsHeardOnceItsOwnerIsGone) {
    const auto& [work, ending] = GetParam();
    LateWorker& worker = OpenScreen();
    work.start(*this, worker);
    Frames(3);
    // A count is taken rather than expecting silence, because a value tween may already have noted
    // steps during these three frames.
    std::size_t heardBefore = Heard().size();
    if (ending == Ending::ScreenReloaded) {
        World::Get().LoadScene("LifetimeScene");  // at once, outside a frame
    } else {
        Find("Controller")->Destroy();
        Frames(1);  // gone at the end of this frame, in which it still lives
        heardBefore = Heard().size();
    }
    // 2.5 s is longer than the longest tween in the table, 1 s, so a completion that was wrongly
    // kept has time to show itself.
    Frames(150);

    // The message is built only when the check fails. The index is then that of the first note
    // past the count, so the check must stay an equality on a list that only grows.
    EXPECT_EQ(Heard().size(), heardBefore)
        << "first late call: " << (Heard().empty() ? "" : Heard()[heardBefore]);
    if (work.afterwards) work.afterwards();
}

// Binds the completion to the worker, whichever object the tween itself moves. That lets a case
// tween the kept object and still have its completion end with the worker.
TweenOptions CompletionOf(const LateWorker& worker) {
    TweenOptions options;
    options.onComplete = {worker, Note("completed")};
    return options;
}

// Each row runs once per ending, so what it starts must still be pending after three frames, and
// its afterwards check must hold whether the screen was reloaded or the object destroyed.
const LateWork kLateWork[] = {
    {"ItsValueTween",
     [](LifetimeTest&, LateWorker& worker) {
         Tweens::ValueTo(worker, 0, 1, 1.0f, {worker, [](float) { Note("step")(); }},
                         CompletionOf(worker));
     },
     {}},
    {"ItsPreciseValueTween",
     [](LifetimeTest&, LateWorker& worker) {
         Tweens::PreciseValueTo(worker, 0, 1e9, 1.0f, {worker, [](double) { Note("step")(); }},
                                CompletionOf(worker));
     },
     {}},
    // The kept object moves on to its target; only the controller's completion is dropped.
    {"TheCompletionOfAKeptObjectsMove",
     [](LifetimeTest&, LateWorker& worker) {
         Tweens::MoveTo(Find("Kept"), {100, 0, 0}, 0.5f, CompletionOf(worker));
     },
     [] { EXPECT_EQ(Find("Kept")->localPosition.x, 100); }},
    {"ItsDelayedCall",
     [](LifetimeTest&, LateWorker& worker) { worker.Invoke("Later", 0.5f, Note("invoked")); },
     {}},
    {"ADelayedCallThatItsCompletionWouldMake",
     [](LifetimeTest&, LateWorker& worker) {
         TweenOptions options;
         // The lambda holds the worker by reference, which dangles once the worker is gone. Only
         // the owner given beside it keeps it from running then. Run in time, it would queue a
         // second call that notes "chain".
         options.onComplete = {worker, [&worker] { worker.Invoke("Later", 0.1f, Note("chain")); }};
         Tweens::ScaleTo(Find("Kept"), {2, 2, 1}, 0.2f, options);
     },
     {}},
    {"ItsSignInAnswer",
     [](LifetimeTest& test, LateWorker& worker) {
         test.games.SignIn({worker, [](bool) { Note("signed in")(); }});
     },
     {}},
    {"ItsAchievementList",
     [](LifetimeTest& test, LateWorker& worker) {
         test.games.LoadAchievements(
             {worker, [](const std::vector<AchievementState>&) { Note("list")(); }});
     },
     {}},
    {"ItsRewardedVideosEvents",
     [](LifetimeTest& test, LateWorker& worker) {
         AdvertisingSdk::RewardedEvents events;
         events.onLoaded = {worker, Note("loaded")};
         events.onRewarded = {worker, [](const std::string&, double) { Note("rewarded")(); }};
         events.onClosed = {worker, Note("closed")};
         test.ads.LoadRewardedVideo("unit", events);
         LifetimeTest::Frames(10);  // loaded
         test.ads.ShowRewardedVideo();
         // Drops the "loaded" note, which was rightly heard while the owner lived. What remains
         // due are the events of a video that is already showing.
         Heard().clear();
     },
     {}},
    {"ItsLocalSignInAnswer",
     [](LifetimeTest& test, LateWorker& worker) {
         test.local = std::make_unique<LocalGames>(test.File("games.txt"));
         test.local->SignIn({worker, [](bool) { Note("signed in locally")(); }});
     },
     {}},
};

// Nine kinds of work with two endings each give 18 tests.
INSTANTIATE_TEST_SUITE_P(Work, LateWorkTest,
                         ::testing::Combine(::testing::ValuesIn(kLateWork),
                                            ::testing::Values(Ending::ScreenReloaded,
                                                              Ending::ObjectDestroyed)),
                         [](const auto& param) {
                             // gtest needs these names to be unique and made of letters, digits
                             // and underscores, so a new row's name must keep to that.
                             return std::string(std::get<0>(param.param).name) +
                                    (std::get<1>(param.param) == Ending::ScreenReloaded
                                         ? "_ScreenReloaded"
                                         : "_ObjectDestroyed");
                         });

TEST_F(LifetimeTest, AnOwnerThatHasEndedStartsNothingAndHearsNothing) {
    LateWorker& worker = OpenScreen();
    Callback<void()> answer{worker, Note("answer")};
    // The reload destroys the worker at once, so the callback below is called directly with an
    // owner that has already ended.
    World::Get().LoadScene("LifetimeScene");
    answer();  // an answer a service kept past the screen
    EXPECT_TRUE(Heard().empty());

    // The same rule for an owner that is no component: a bare lifetime ended by hand. A timer
    // given such an owner is not queued, even with no delay, and starting a tween returns 0.
    Lifetime service;
    const Owner owner(service);
    service.End();
    EXPECT_FALSE(owner.Alive());
    World::Get().Timers().Invoke(owner, "Later", 0, Note("invoked"));
    EXPECT_FALSE(World::Get().Timers().IsPending(owner, "Later"));
    EXPECT_EQ(World::Get().Tweens().Start(owner, TweenDesc{}), 0u);
    Frames(1);
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(World::Get().Timers().Count(), 0u);
}

TEST_F(LifetimeTest, PauseAndStopStillWorkPerObject) {
    OpenScreen();
    GameObject* kept = Find("Kept");
    Tweens::MoveTo(kept, {60, 0, 0}, 1.0f, {});
    // Half of the one-second move. The position then reached is compared exactly after 30 paused
    // frames, so even a single step taken while paused would fail.
    Frames(30);
    Tweens::Pause(*kept);
    const float held = kept->localPosition.x;
    Frames(30);
    EXPECT_EQ(kept->localPosition.x, held);
    // A paused tween still counts as running. The check goes false only after the remaining 30
    // frames have brought the object to its target.
    EXPECT_TRUE(Tweens::IsTweening(*kept));
    Tweens::Resume(*kept);
    Frames(30);
    EXPECT_EQ(kept->localPosition.x, 60);
    EXPECT_FALSE(Tweens::IsTweening(*kept));
}

}  // namespace
}  // namespace eng
