// The shared screen animations, frame by frame at 60 frames a second: the dim layer's five fades
// and their guard, the pop-up recipe, the press animation with its class-wide flag, and the
// loading indicator.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/widgets/Input.h"
#include "platform/widgets/PointerRouter.h"
#include "platform/widgets/Widgets.h"
#include "ui/CDialogAlphaAnimation.h"
#include "ui/CLoading.h"
#include "ui/CPressButton.h"
#include "ui/DialogAnimations.h"

namespace {

using eng::GameObject;
using eng::Vec2;
// Timings in the tests are counted in these frames: 0.1 s is 6 frames, 0.2 s is 12 and 0.3 s is
// 18. A recorded vector holds frame n at index n - 1, so a 0.2 s fade that starts at once must be
// complete at index 11.
constexpr float kFrame = 1.f / 60;
constexpr double kExact = 1e-4;  // what a frame clock's rounding leaves of an exact value

class AnimationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The world is one object shared by all tests of the process, so it is emptied before each
        // test as well as after it.
        world.Clear();
        eng::Log::ClearRecent();
        eng::Input::Reset();
        eng::Camera::SetWindowSize(720, 1280);
        // The hook captures the fixture, which the shared world outlives. TearDown must therefore
        // take it out again, or a later tick would call into a destroyed test.
        world.SetPointerHook([this] { router.Route(); });
    }
    void TearDown() override {
        world.Clear();
        world.SetPointerHook(nullptr);
        eng::Input::Reset();
    }
    // BeginFrame comes after the tick, so a press or release injected just before this call is
    // still pending when the tick routes the pointer.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Tick(kFrame);
            eng::Input::BeginFrame();
        }
    }
    // The values SAMPLE gives after each of N frames.
    template <class F>
    std::vector<float> Record(int n, F sample) {
        // SAMPLE runs once after each frame, so a sampler that also stores a second value, such as
        // the guard flag, gets both from the same frame.
        std::vector<float> values;
        for (int i = 0; i < n; ++i) {
            Frames(1);
            values.push_back(sample());
        }
        return values;
    }
    // Takes a world position, converts it to the screen position Input expects, and spends one
    // frame on delivering it. Tests that count frames must include that frame.
    void Press(Vec2 at) {
        eng::Input::Press(eng::Camera::WorldToScreen(at));
        Frames(1);
    }
    void Release(Vec2 at) {
        eng::Input::Release(eng::Camera::WorldToScreen(at));
        Frames(1);
    }

    eng::World& world = eng::World::Get();
    eng::PointerRouter router;
};

// ---- The dim layer

class DimLayerTest : public AnimationTest {
  protected:
    void SetUp() override {
        AnimationTest::SetUp();
        GameObject* layer = world.CreateObject("Dialog");
        layer->size = {720, 1280};
        layer->AddComponent<eng::Image>()->SetColor({0, 0, 0, 0});
        dim = layer->AddComponent<CDialogAlphaAnimation>();
        // This frame passes before the test body starts, so the frame counts in the tests do not
        // include it.
        Frames(1);
    }
    float Alpha() const { return dim->CurrentAlpha(); }
    std::vector<float> RecordAlpha(int n) {
        return Record(n, [this] { return Alpha(); });
    }
    // A failed ASSERT here returns from this helper only. The calling test still runs on, with the
    // layer in whatever state it reached.
    void Dimmed() {
        dim->StartOpenAnimation();
        Frames(12);
        ASSERT_NEAR(Alpha(), 0.8, kExact);
        ASSERT_FALSE(dim->m_bAnimation);
    }

    CDialogAlphaAnimation* dim = nullptr;
};

TEST_F(DimLayerTest, StartsTransparentWithItsDimLevel) {
    EXPECT_FALSE(dim->m_bAnimation);
    // m_fAlpha is the level a guarded open fades to, not the layer's present alpha, which is still
    // 0 here.
    EXPECT_FLOAT_EQ(dim->m_fAlpha, 0.8f);
    EXPECT_FLOAT_EQ(Alpha(), 0);
}

TEST_F(DimLayerTest, GuardedOpenReachesTheDimLevelInAFifthOfASecond) {
    dim->StartOpenAnimation();
    EXPECT_TRUE(dim->m_bAnimation);
    std::vector<bool> flag;
    auto alpha = Record(12, [&] {
        // Sampled together with the alpha, so the checks below can show that the guard falls on
        // the very frame the fade arrives, index 11, and not one earlier.
        flag.push_back(dim->m_bAnimation);
        return Alpha();
    });
    EXPECT_TRUE(std::is_sorted(alpha.begin(), alpha.end()));
    EXPECT_GT(alpha[5], 0.7f);  // ease-out: most of the way by half time
    EXPECT_LT(alpha[10], 0.8f);
    EXPECT_NEAR(alpha[11], 0.8, kExact);
    EXPECT_TRUE(flag[10]);
    EXPECT_FALSE(flag[11]);  // the end of the fade clears the guard
    EXPECT_NEAR(RecordAlpha(30).back(), 0.8, kExact);
}

TEST_F(DimLayerTest, GuardedOpenToAGivenLevel) {
    dim->StartOpenAnimation(0.95f);
    EXPECT_NEAR(RecordAlpha(12).back(), 0.95, kExact);
    EXPECT_FALSE(dim->m_bAnimation);
}

TEST_F(DimLayerTest, AGuardedRequestDuringAGuardedFadeIsIgnored) {
    dim->StartOpenAnimation();
    Frames(3);
    dim->StartOpenAnimation(0.95f);
    dim->StartCloseAnimation();
    // Three frames have already gone, so index 8 is frame 3 + 9 = 12. The run of 40 frames is long
    // enough to expose a request that was queued instead of dropped: a later close would break the
    // rising order, and a later open would end at 0.95.
    auto alpha = RecordAlpha(40);
    EXPECT_TRUE(std::is_sorted(alpha.begin(), alpha.end()));
    EXPECT_NEAR(alpha[8], 0.8, kExact);  // frame 12 of the first fade
    EXPECT_NEAR(alpha.back(), 0.8, kExact);
    EXPECT_FALSE(dim->m_bAnimation);
}

TEST_F(DimLayerTest, GuardedCloseWaitsATenthThenFadesOutInAFifth) {
    Dimmed();
    dim->StartCloseAnimation();
    EXPECT_TRUE(dim->m_bAnimation);
    std::vector<bool> flag;
    // The delay takes frames 1 to 6 and the fade the next 12, so the layer is clear at frame 18,
    // index 17. The guard stays up through the delay too.
    auto alpha = Record(20, [&] {
        flag.push_back(dim->m_bAnimation);
        return Alpha();
    });
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(alpha[i], 0.8, kExact) << "frame " << i + 1;
    // Sorted when read backwards means the alpha never rises from one frame to the next.
    EXPECT_TRUE(std::is_sorted(alpha.rbegin(), alpha.rend()));
    EXPECT_GT(alpha[16], 0);
    EXPECT_NEAR(alpha[17], 0, kExact);  // 0.3 s
    EXPECT_TRUE(flag[16]);
    EXPECT_FALSE(flag[17]);
}

TEST_F(DimLayerTest, TimedFadesNeitherTestNorSetTheGuardButTheirEndClearsIt) {
    // Two arguments select the timed form, duration and then delay, which fades to 0.5. A single
    // argument, as in the 0.95 tests, is the level of a guarded open.
    dim->StartOpenAnimation(0.2f, 0);
    EXPECT_FALSE(dim->m_bAnimation);
    EXPECT_NEAR(RecordAlpha(12).back(), 0.5, kExact);

    // Beside a guarded fade: the timed one runs anyway, and its end clears the guard.
    dim->StartOpenAnimation();
    // The guarded open needs 12 frames and this fade only 6. The guard therefore drops at frame 6,
    // while the guarded fade still has half its time to run.
    dim->StartCloseAnimation(0.1f, 0);
    EXPECT_TRUE(dim->m_bAnimation);
    Frames(5);
    EXPECT_TRUE(dim->m_bAnimation);
    Frames(1);
    EXPECT_FALSE(dim->m_bAnimation);

    // The timed close: 0.5 to 0 after its delay.
    Frames(30);
    // A 0.1 s delay and a 0.3 s fade make 6 + 18 = 24 frames, so the end falls at index 23. The
    // layer stands at 0.8 beforehand because the guarded open outlasted the short timed close.
    dim->StartCloseAnimation(0.3f, 0.1f);
    EXPECT_FALSE(dim->m_bAnimation);
    auto alpha = RecordAlpha(24);
    EXPECT_NEAR(alpha[4], 0.8, kExact);  // its delay holds the layer where it was...
    EXPECT_NEAR(alpha[5], 0.5, kExact);  // ...then it fades from 0.5
    EXPECT_LT(alpha[6], 0.5f);
    EXPECT_NEAR(alpha[23], 0, kExact);
}

// Opening a dialog less than 0.3 s after another started closing: the open's fade is refused,
// so the new dialog stands over a transparent layer; later, it dims as usual.
struct Reopen {
    int framesAfterClose;
    // The alpha expected once everything has finished: 0 if the open was refused, 0.8 if it was
    // accepted.
    float settled;
};

class ReopenTest : public DimLayerTest, public ::testing::WithParamInterface<Reopen> {};

TEST_P(ReopenTest, OpeningDuringTheCloseLeavesTheLayerTransparent) {
    Dimmed();
    dim->StartCloseAnimation();
    Frames(GetParam().framesAfterClose);
    dim->StartOpenAnimation();
    // Longer than whatever can still be running: at most 18 frames of the close, or 12 of an
    // accepted open.
    Frames(60);
    EXPECT_NEAR(Alpha(), GetParam().settled, kExact);
    EXPECT_FALSE(dim->m_bAnimation);
}

// The pair 17 and 18 marks the boundary. The close ends on frame 18 and clears the guard there, so
// an open requested after 17 frames is refused and one after 18 is accepted.
INSTANTIATE_TEST_SUITE_P(Delays, ReopenTest,
                         ::testing::Values(Reopen{0, 0}, Reopen{6, 0}, Reopen{12, 0}, Reopen{17, 0},
                                           Reopen{18, 0.8f}, Reopen{30, 0.8f}),
                         [](const auto& c) {
                             // Test name suffixes may hold only letters, digits and underscores,
                             // hence a form such as After17Frames.
                             return "After" + std::to_string(c.param.framesAfterClose) + "Frames";
                         });

TEST_F(DimLayerTest, CloseAfterADeeperOpenJumpsToTheDimLevelThenFades) {
    dim->StartOpenAnimation(0.95f);
    Frames(30);
    // The level given to the open is not kept for the close, which always starts its fade from
    // m_fAlpha. That is why the alpha steps from 0.95 to 0.8 when the delay ends at frame 6.
    dim->StartCloseAnimation();
    auto alpha = RecordAlpha(20);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(alpha[i], 0.95, kExact) << "frame " << i + 1;
    EXPECT_NEAR(alpha[5], 0.8, 1e-3);  // the fade begins from the dim level, not from 0.95
    EXPECT_TRUE(std::is_sorted(alpha.begin() + 5, alpha.end(), std::greater<float>()));
    EXPECT_NEAR(alpha[17], 0, kExact);
}

TEST_F(DimLayerTest, TimedOpenThenTimedCloseFlashesTheLayer) {
    dim->StartOpenAnimation(0.2f, 0);
    // Neither timed fade tests the guard, so both are accepted at once. The close's 12-frame delay
    // equals the open's duration, and it starts from the same 0.5 the open ends on, so the two
    // join without a step.
    dim->StartCloseAnimation(0.2f, 0.2f);
    auto alpha = RecordAlpha(36);
    EXPECT_TRUE(std::is_sorted(alpha.begin(), alpha.begin() + 12));
    EXPECT_NEAR(alpha[11], 0.5, kExact);  // up to 0.5 in 0.2 s
    EXPECT_NEAR(*std::max_element(alpha.begin(), alpha.end()), 0.5, kExact);
    EXPECT_TRUE(std::is_sorted(alpha.begin() + 11, alpha.end(), std::greater<float>()));
    EXPECT_GT(alpha[22], 0);
    EXPECT_NEAR(alpha[23], 0, kExact);  // and back to 0 in the next 0.2 s
    EXPECT_NEAR(alpha.back(), 0, kExact);
    EXPECT_FALSE(dim->m_bAnimation);
}

// ---- Pop-up dialogs

class PopupTest : public DimLayerTest {
  protected:
    void SetUp() override {
        DimLayerTest::SetUp();
        dialog = world.CreateObject("DemoDialog");
        dialog->localScale = {0, 0, 0};  // a hidden dialog rests at scale 0
    }
    float Scale() const { return dialog->localScale.x; }
    GameObject* dialog = nullptr;
    int completions = 0;
    // Stays at -1 until the completion callback has run.
    int completedAtFrame = -1;
};

TEST_F(PopupTest, OpenGrowsWithAnOvershootAfterTheDimLayerBegins) {
    dim->StartOpenAnimation();
    int frame = 0;
    // The callback reads the loop counter by reference. The counter is raised before each tick, so
    // the callback sees the number of the frame in progress, counted from 1.
    DialogAnimations::Open(dialog, {*dialog, [&] {
                                        ++completions;
                                        completedAtFrame = frame;
                                    }});
    std::vector<float> scale, alpha;
    for (frame = 1; frame <= 40; ++frame) {
        Frames(1);
        scale.push_back(Scale());
        alpha.push_back(Alpha());
        EXPECT_FLOAT_EQ(dialog->localScale.x, dialog->localScale.y);
    }
    // Growth takes 0.3 s after the delay, so the dialog is in place at frame 6 + 18 = 24.
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(scale[i], 0, 1e-3) << "frame " << i + 1;  // 0.1 s delay
    EXPECT_GT(scale[9], 0.3f);
    EXPECT_GT(*std::max_element(scale.begin(), scale.end()), 1.01f);  // the spring overshoots
    EXPECT_NEAR(alpha[11], 0.8, kExact);  // the layer is dimmed at 0.2 s...
    EXPECT_NE(scale[11], 1);              // ...while the dialog still grows
    EXPECT_NEAR(scale[23], 1, kExact);    // in place at 0.4 s
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedAtFrame, 24);
    EXPECT_NEAR(scale.back(), 1, kExact);
}

TEST_F(PopupTest, CloseShrinksLinearlyWhileTheDimmingLifts) {
    Dimmed();
    // The dialog was never opened in this test, so it is put at full size by hand for the close to
    // shrink from.
    dialog->localScale = {1, 1, 0};
    dim->StartCloseAnimation();
    int frame = 0;
    DialogAnimations::Close(dialog, {*dialog, [&] {
                                         ++completions;
                                         completedAtFrame = frame;
                                     }});
    std::vector<float> scale, alpha;
    for (frame = 1; frame <= 24; ++frame) {
        Frames(1);
        scale.push_back(Scale());
        alpha.push_back(Alpha());
    }
    // The close has no delay of its own: after n frames the scale is 1 - n / 18, which gives 0.5
    // at frame 9, index 8. The dim layer waits 6 frames and fades for 12, so both end on frame 18.
    EXPECT_NEAR(scale[5], 1 - 6 / 18.f, 1e-3);  // linear: a third gone at 0.1 s...
    EXPECT_NEAR(alpha[5], 0.8, 1e-3);           // ...while the dimming only begins to lift
    EXPECT_NEAR(scale[8], 0.5, 1e-3);
    EXPECT_NEAR(scale[17], 0, kExact);  // both done at 0.3 s
    EXPECT_NEAR(alpha[17], 0, kExact);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedAtFrame, 18);
}

// ---- Press animation

template <class Tag>
class PressProbe : public CPressButton<PressProbe<Tag>> {
  public:
    const char* ClassName() const override { return "PressProbe"; }
    // The animation starts on the press itself, not on the release. The action waits for
    // OnPressed, which comes when the animation ends.
    void OnPointerDown() override { this->StartPressAnimation(); }
    int actions = 0;
    bool flagDuringAction = false;

  protected:
    void OnPressed() override {
        ++actions;
        // Keeps the flag as it stood during the action, since it has already been cleared by the
        // time the test can look.
        flagDuringAction = this->m_bClickAnimation;
    }
};
// The tags carry nothing. They only make two distinct probe types, and since CPressButton is
// instantiated on the probe type, each gets its own static m_bClickAnimation.
struct ClassA {};
struct ClassB {};
using ButtonA = PressProbe<ClassA>;
using ButtonB = PressProbe<ClassB>;

class PressTest : public AnimationTest {
  protected:
    void SetUp() override {
        AnimationTest::SetUp();
        // The flags are static and survive from one test to the next, so a press left unfinished
        // by an earlier test would otherwise block the buttons here.
        ButtonA::m_bClickAnimation = false;
        ButtonB::m_bClickAnimation = false;
        a1 = Button<ButtonA>("A1", {-200, 0});
        a2 = Button<ButtonA>("A2", {0, 0});
        b1 = Button<ButtonB>("B1", {200, 0});
        Frames(1);
    }
    // The buttons are 150 wide and placed 200 apart, so a touch at one position cannot also land
    // on its neighbour.
    template <class T>
    T* Button(const std::string& name, Vec2 at) {
        GameObject* o = world.CreateObject(name);
        o->localPosition = {at.x, at.y, 0};
        o->size = {150, 100};
        o->AddComponent<eng::BoxCollider>();
        return o->AddComponent<T>();
    }
    static float Scale(eng::Component* c) { return c->gameObject()->localScale.x; }
    // Takes two frames, one for the press and one for the release, so the animation is already on
    // its second frame when this returns.
    void Touch(eng::Component* c) {
        Press(c->gameObject()->WorldPosition());
        Release(c->gameObject()->WorldPosition());
    }

    ButtonA* a1 = nullptr;
    ButtonA* a2 = nullptr;
    ButtonB* b1 = nullptr;
};

TEST_F(PressTest, ShrinksSpringsBackThenActsOnce) {
    Press(a1->gameObject()->WorldPosition());  // frame 1
    EXPECT_TRUE(ButtonA::m_bClickAnimation);
    Release(a1->gameObject()->WorldPosition());  // frame 2
    // Frames 3 to 6. The shrink to 0.9 still completes although the pointer was released on frame
    // 2.
    Frames(4);
    EXPECT_NEAR(Scale(a1), 0.9, kExact);  // 0.1 s
    Frames(17);
    EXPECT_EQ(a1->actions, 0);  // frame 23
    EXPECT_NE(Scale(a1), 0.9f);
    Frames(1);
    EXPECT_NEAR(Scale(a1), 1, kExact);  // 0.4 s
    EXPECT_EQ(a1->actions, 1);
    EXPECT_TRUE(a1->flagDuringAction);  // the action runs before the flag is cleared
    EXPECT_FALSE(ButtonA::m_bClickAnimation);
    Frames(30);
    EXPECT_EQ(a1->actions, 1);
}

TEST_F(PressTest, TheClassFlagBlocksEveryButtonOfTheClassButNoOther) {
    Touch(a1);  // frames 1-2
    Frames(2);
    Touch(a1);  // its own button again
    Touch(a2);  // another of its class
    Touch(b1);  // another class: not blocked (frames 9-10)
    // Covers frames 11 to 40. The press on b1 began at frame 9 and acts at frame 32, inside this
    // span. Had a2's press at frame 7 been accepted, its animation would run until frame 30 and
    // show here as a scale other than 1.
    std::vector<float> a2Scale = Record(30, [this] { return Scale(a2); });
    EXPECT_TRUE(std::all_of(a2Scale.begin(), a2Scale.end(), [](float s) { return s == 1; }));
    EXPECT_EQ(a1->actions, 1);
    EXPECT_EQ(a2->actions, 0);
    EXPECT_EQ(b1->actions, 1);
    EXPECT_FALSE(ButtonA::m_bClickAnimation);
    EXPECT_FALSE(ButtonB::m_bClickAnimation);

    // Free again: the other button of the class now plays and acts.
    Touch(a2);
    Frames(30);
    EXPECT_EQ(a2->actions, 1);
    EXPECT_EQ(a1->actions, 1);
}

TEST_F(PressTest, APressCutShortByItsButtonsEndDoesNotLeaveTheClassBlocked) {
    Touch(a1);
    // Only two frames of the 24 have passed, so the animation can no longer reach the end that
    // normally clears the class flag.
    a1->gameObject()->Destroy();  // the screen goes away mid-press
    a2->gameObject()->Destroy();
    Frames(2);
    ASSERT_EQ(world.Find("A1"), nullptr);
    // No other button of this class is left in the world, so the new one can act only if the end
    // of a1 released the flag.
    auto* next = Button<ButtonA>("NextScreenButton", {0, 300});
    Frames(1);
    Touch(next);
    Frames(30);
    EXPECT_EQ(next->actions, 1);
}

// ---- Loading indicator

class LoadingTest : public AnimationTest {
  protected:
    void SetUp() override {
        AnimationTest::SetUp();
        GameObject* o = world.CreateObject("Loading");
        o->localScale = {0, 0, 0};
        // CLoading is not handed its spinner, so the child is created before the component is
        // added and before the first frame runs.
        spinner = world.CreateObject("Loading_Image", o);
        loading = o->AddComponent<CLoading>();
        Frames(1);
    }
    float Scale() const { return loading->gameObject()->localScale.x; }
    CLoading* loading = nullptr;
    GameObject* spinner = nullptr;
};

TEST_F(LoadingTest, PopsUpThenSpinsItsChildUntilStopped) {
    loading->LoadingAnimationStart();
    auto scale = Record(24, [this] { return Scale(); });
    EXPECT_NEAR(scale[5], 0, 1e-3);
    EXPECT_GT(*std::max_element(scale.begin(), scale.end()), 1.01f);  // spring
    EXPECT_NEAR(scale[23], 1, kExact);
    EXPECT_TRUE(loading->IsSpinning());
    // The spin starts only once the pop-up is done, at frame 6 + 18 = 24, so the child has not
    // turned yet.
    EXPECT_NEAR(spinner->localRotation, 0, kExact);
    Frames(30);
    EXPECT_NEAR(spinner->localRotation, -180, 0.01);  // -720 degrees in 2 s, linear
    // 120 frames are one whole 2 s round. A rotation that kept adding up would read -900 here,
    // while one that restarts from 0 reads -180 again.
    Frames(120);
    EXPECT_NEAR(spinner->localRotation, -180, 0.01);  // and again from the start
    float lowest = 0;
    // 150 frames are 2.5 s, more than one round, so the restart is bound to fall within the loop
    // and the lowest angle can be checked against -720.
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        lowest = std::min(lowest, spinner->localRotation);
        EXPECT_LE(spinner->localRotation, 0);
    }
    EXPECT_GE(lowest, -720.01f);

    loading->LoadingAnimationStop();
    scale = Record(18, [this] { return Scale(); });
    EXPECT_NEAR(scale[8], 0.5, 1e-3);  // linear, 0.3 s
    EXPECT_NEAR(scale[17], 0, kExact);
    EXPECT_FALSE(loading->IsSpinning());
    // Read after the indicator has shrunk away. The child keeps the angle it stopped at and is not
    // turned back to 0.
    float stoppedAt = spinner->localRotation;
    Frames(60);
    EXPECT_FLOAT_EQ(spinner->localRotation, stoppedAt);

    // It can start again.
    loading->LoadingAnimationStart();
    // 24 frames of pop-up and 30 of spinning. Reading -180 again shows that the new spin begins at
    // 0 and not at the angle where the last one stopped.
    Frames(54);
    EXPECT_TRUE(loading->IsSpinning());
    EXPECT_NEAR(spinner->localRotation, -180, 0.01);
}

}  // namespace
