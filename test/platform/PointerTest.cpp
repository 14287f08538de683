// The single pointer: enter and leave on touch shapes, press to the topmost shape, release to
// the object that took the press, shapes that must never hear it, the colliders' point tests and
// the camera's letterbox mapping.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PointerWorldTest.h"
#include "platform/automation/PointerDevice.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/os/Device.h"
#include "platform/widgets/Input.h"
#include "platform/widgets/PointerRouter.h"
#include "platform/widgets/Widgets.h"

namespace eng {
namespace {

// Counts the pointer events its object hears.
class PointerProbe : public Component {
  public:
    const char* ClassName() const override { return "PointerProbe"; }
    void OnPointerEnter() override { ++enters; }
    void OnPointerExit() override { ++exits; }
    void OnPointerDown() override { ++downs; }
    void OnPointerUp() override { ++ups; }
    int enters = 0, exits = 0, downs = 0, ups = 0;
    int total() const { return enters + exits + downs + ups; }
};

class PointerTest : public PointerWorldTest {
  protected:
    // A box-shaped touch target of SIZE at AT, with a probe.
    PointerProbe* Box(const std::string& name, Vec2 at, Vec2 size, GameObject* parent = nullptr) {
        GameObject* o = world.CreateObject(name, parent);
        o->localPosition = {at.x, at.y, 0};
        o->size = size;
        o->AddComponent<BoxCollider>();
        return o->AddComponent<PointerProbe>();
    }
};

// A concave L: a 100-wide vertical arm and a 100-high horizontal arm meeting at the origin.
const std::vector<Vec2> kEll = {{0, 0}, {300, 0}, {300, 100}, {100, 100}, {100, 300}, {0, 300}};

struct Walk {
    const char* name;
    std::vector<Vec2> points;  // the shape's local units
    int crossings;             // enters, and as many leaves
};

// Straight steps of at most STEP units between the corners, so no edge is jumped over.
std::vector<Vec2> Dense(const std::vector<Vec2>& corners, float step) {
    std::vector<Vec2> out{corners.front()};
    for (std::size_t i = 1; i < corners.size(); ++i) {
        Vec2 a = corners[i - 1], b = corners[i];
        int n = std::max(1, static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / step)));
        for (int k = 1; k <= n; ++k) out.push_back(a + (b - a) * (static_cast<float>(k) / n));
    }
    return out;
}

class PolygonWalkTest : public PointerTest, public ::testing::WithParamInterface<Walk> {};

TEST_P(PolygonWalkTest, EntersAndLeavesOncePerCrossing) {
    GameObject* ell = world.CreateObject("Ell");
    ell->localPosition = {-250, 100, 0};
    ell->localScale = {1.5f, 1.5f, 1};
    ell->AddComponent<PolygonCollider>()->paths = {kEll};
    auto* probe = ell->AddComponent<PointerProbe>();

    for (Vec2 p : GetParam().points) Move(ell->LocalToWorld(p));
    EXPECT_EQ(probe->enters, GetParam().crossings);
    EXPECT_EQ(probe->exits, GetParam().crossings);
    EXPECT_EQ(probe->downs, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ell, PolygonWalkTest,
    ::testing::Values(
        // In at the top of the vertical arm, down it, along the horizontal arm and out.
        Walk{"IntoAlongAndOut",
             {{-50, 250}, {50, 250}, {50, 150}, {50, 50}, {250, 50}, {350, 50}},
             1},
        Walk{"DenseAlongTheInnerCorner",
             Dense({{-50, 250}, {95, 250}, {95, 95}, {250, 95}, {250, -50}}, 4), 1},
        // Through the notch of the L: it leaves the shape and comes back.
        Walk{"AcrossTheNotch", Dense({{-50, 250}, {50, 250}, {200, 200}, {250, 50}, {350, 50}}, 5),
             2},
        Walk{"PastItInTheNotch", Dense({{400, 400}, {150, 150}, {400, 150}}, 5), 0}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(PointerTest, PressGoesToTheTopmostShapeAndFollowsTheSiblingOrder) {
    auto* below = Box("Below", {0, 0}, {200, 200});
    auto* above = Box("Above", {50, 0}, {200, 200});
    Tap({20, 0});
    EXPECT_EQ(above->downs, 1);
    EXPECT_EQ(above->ups, 1);
    EXPECT_EQ(below->downs, 0);
    // Both are under the pointer: both heard it come in.
    EXPECT_EQ(below->enters, 1);

    world.Find("Below")->SetAsLastSibling();
    EXPECT_EQ(PointerRouter::TopmostAt(20, 0), world.Find("Below"));
    Tap({20, 0});
    EXPECT_EQ(below->downs, 1);
    EXPECT_EQ(above->downs, 1);

    // A root with a higher sort order is drawn, and hit, above later roots.
    auto* sorted = Box("Sorted", {0, 0}, {50, 50});
    world.Find("Sorted")->sortOrder = -1;
    auto* child = Box("Child", {0, 0}, {50, 50}, world.Find("Above"));
    Tap({0, 0});
    EXPECT_EQ(sorted->downs, 0);
    EXPECT_EQ(child->downs, 0);
    EXPECT_EQ(below->downs, 2);
    world.Find("Sorted")->sortOrder = 5;
    Tap({0, 0});
    EXPECT_EQ(sorted->downs, 1);
}

TEST_F(PointerTest, ChildIsAboveItsParent) {
    auto* parent = Box("Parent", {0, 0}, {300, 300});
    auto* child = Box("Child", {0, 0}, {100, 100}, world.Find("Parent"));
    Tap({0, 0});
    EXPECT_EQ(child->downs, 1);
    EXPECT_EQ(parent->downs, 0);
    Tap({120, 0});
    EXPECT_EQ(parent->downs, 1);
}

TEST_F(PointerTest, ReleaseGoesToTheObjectThatTookThePress) {
    auto* a = Box("A", {-200, 0}, {100, 100});
    auto* b = Box("B", {200, 0}, {100, 100});
    Press({-200, 0});
    Move({0, 0});
    Move({200, 0});
    Release({200, 0});
    EXPECT_EQ(a->downs, 1);
    EXPECT_EQ(a->ups, 1);
    EXPECT_EQ(a->exits, 1);
    EXPECT_EQ(b->downs, 0);
    EXPECT_EQ(b->ups, 0);
    EXPECT_EQ(b->enters, 1);

    // A press over nothing is released to nothing.
    Press({0, 300});
    Move({200, 0});
    Release({200, 0});
    EXPECT_EQ(b->ups, 0);
    EXPECT_EQ(a->ups, 1);

    // The pressed object destroyed before the release: nobody hears the release, nothing breaks.
    Press({-200, 0});
    world.Find("A")->Destroy();
    Frame();
    Release({-200, 0});
    EXPECT_EQ(b->ups, 0);
}

struct Hidden {
    const char* name;
    void (*hide)(GameObject& shape, GameObject& parent);
};

class HiddenShapeTest : public PointerTest, public ::testing::WithParamInterface<Hidden> {};

TEST_P(HiddenShapeTest, NeverHearsThePointerAndDoesNotShadowWhatIsBelow) {
    auto* below = Box("Below", {0, 0}, {400, 400});
    GameObject* parent = world.CreateObject("Parent");
    auto* hidden = Box("Hidden", {0, 0}, {200, 200}, parent);
    GetParam().hide(*world.Find("Hidden"), *parent);

    Move({-300, 0});
    Move({0, 0});
    Tap({0, 0});
    Move({50, 50});
    Move({-300, 0});
    EXPECT_EQ(hidden->total(), 0);
    EXPECT_EQ(below->downs, 1);
    EXPECT_EQ(below->ups, 1);
    EXPECT_EQ(below->enters, 1);
    EXPECT_EQ(below->exits, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, HiddenShapeTest,
    ::testing::Values(
        Hidden{"Inactive", [](GameObject& s, GameObject&) { s.SetActive(false); }},
        Hidden{"ParentInactive", [](GameObject&, GameObject& p) { p.SetActive(false); }},
        Hidden{"ScaleZero",
               [](GameObject& s, GameObject&) {
                   s.localScale = {0, 0, 0};
               }},
        Hidden{"ParentFlatInX",
               [](GameObject&, GameObject& p) {
                   p.localScale = {0, 1, 1};
               }},
        Hidden{"ColliderDisabled",
               [](GameObject& s, GameObject&) { s.GetComponent<BoxCollider>()->enabled = false; }},
        Hidden{"GroupNotInteractable",
               [](GameObject&, GameObject& p) {
                   p.AddComponent<CanvasGroup>()->interactable = false;
               }}),
    [](const auto& c) { return std::string(c.param.name); });

struct PointCase {
    Vec2 local;
    bool inside;
};

// Each shape's point test, through an object that is moved, turned and scaled: the router's
// answer for the world point must be the shape's answer in its own units.
class ColliderPointTest : public PointerTest {
  protected:
    GameObject* Place(const std::string& name) {
        GameObject* o = world.CreateObject(name);
        o->localPosition = {120, -80, 0};
        o->localRotation = 90;
        o->localScale = {2, 0.5f, 1};
        o->size = {80, 40};
        return o;
    }
    void Check(GameObject* o, const std::vector<PointCase>& cases) {
        for (const auto& c : cases) {
            Vec2 world_point = o->LocalToWorld(c.local);
            EXPECT_EQ(PointerRouter::TopmostAt(world_point.x, world_point.y) == o, c.inside)
                << o->name << " at " << c.local.x << "," << c.local.y;
        }
    }
};

TEST_F(ColliderPointTest, CircleUsesRadiusAndOffset) {
    GameObject* o = Place("Circle");
    auto* circle = o->AddComponent<CircleCollider>();
    circle->radius = 30;
    circle->offset = {40, 20};
    Check(o, {{{40, 20}, true},
              {{69.9f, 20}, true},
              {{70.5f, 20}, false},
              {{40, 49.9f}, true},
              {{40, -10.5f}, false},
              {{0, 0}, false},
              {{61, 41}, true},
              {{62, 42}, false}});
    EXPECT_TRUE(circle->OverlapPoint(o->LocalToWorld({40, 20})));
    EXPECT_FALSE(circle->OverlapPoint(o->LocalToWorld({0, 0})));
}

TEST_F(ColliderPointTest, BoxUsesItsSizeAndOffsetOrTheObjectsRect) {
    GameObject* o = Place("Box");
    auto* box = o->AddComponent<BoxCollider>();
    // Without a size of its own: the object's 80 x 40 rect.
    Check(o, {{{0, 0}, true}, {{39.9f, 19.9f}, true}, {{40.5f, 0}, false}, {{0, 20.5f}, false}});
    box->boxSize = {100, 60};
    box->offset = {10, -10};
    Check(o, {{{10, -10}, true},
              {{59.9f, -10}, true},
              {{60.5f, -10}, false},
              {{-39.9f, 19.9f}, true},
              {{-40.5f, 0}, false},
              {{10, 20.5f}, false},
              {{10, -39.9f}, true}});
}

TEST_F(ColliderPointTest, PolygonIsEvenOddOverItsPaths) {
    GameObject* o = Place("Polygon");
    auto* polygon = o->AddComponent<PolygonCollider>();
    Check(o, {{{0, 0}, false}});  // no paths: nothing is inside
    polygon->paths = {kEll};
    Check(o, {{{50, 50}, true},
              {{50, 250}, true},
              {{250, 50}, true},
              {{200, 200}, false},
              {{-10, 50}, false},
              {{50, 310}, false}});
    // A square with a square hole: the second path cuts the ring's middle out.
    polygon->paths = {{{-100, -100}, {100, -100}, {100, 100}, {-100, 100}},
                      {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}}};
    Check(o, {{{0, 0}, false}, {{75, 0}, true}, {{0, -75}, true}, {{120, 0}, false}});
    EXPECT_TRUE(polygon->OverlapPoint(o->LocalToWorld({75, 75})));
}

// A fingertip's contact: a point within the margin of a shape counts as on it, also across an
// edge into a hole; farther out it does not.
TEST_F(ColliderPointTest, AMarginReachesPastTheShape) {
    GameObject* o = Place("Contact");
    auto* circle = o->AddComponent<CircleCollider>();
    circle->radius = 30;
    circle->margin = 5;
    Check(o, {{{34.5f, 0}, true}, {{0, -34.5f}, true}, {{35.5f, 0}, false}});
    circle->enabled = false;
    auto* polygon = o->AddComponent<PolygonCollider>();
    polygon->paths = {{{-100, -100}, {100, -100}, {100, 100}, {-100, 100}},
                      {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}}};
    polygon->margin = 5;
    Check(o, {{{104.5f, 0}, true},
              {{103, 103}, true},
              {{105.5f, 0}, false},
              {{45.5f, 0}, true},
              {{44.5f, 0}, false},
              {{0, 0}, false}});
    polygon->margin = 0;
    Check(o, {{{100.5f, 0}, false}, {{49.5f, 0}, false}});
}

// How many canvas units a millimetre of the glass is: a phone of 390 x 844 CSS pixels on 6.1
// inches shows the 720-unit canvas 65 mm wide; a mouse, or a screen of unknown pixel size,
// has none.
TEST(PointerDeviceTest, AFingerOnAPhoneKnowsItsMillimetres) {
    UsePointer(PointerKind::Touch);
    EXPECT_EQ(Input::Kind(), PointerKind::Touch);
    EXPECT_NEAR(720 / Camera::UnitsPerMillimetre(), 64.9, 0.2);
    UsePointer(PointerKind::Mouse);
    EXPECT_EQ(Input::Kind(), PointerKind::Mouse);
    EXPECT_EQ(Camera::UnitsPerMillimetre(), 0);
    EXPECT_EQ(Device::ScreenWidth(), 720);
}

struct Window {
    int width, height;
    float scale, offsetX, offsetY;  // the canvas's pixels per unit and top-left corner
};

class LetterboxTest : public ::testing::TestWithParam<Window> {
  protected:
    void TearDown() override { Camera::SetWindowSize(720, 1280); }
};

TEST_P(LetterboxTest, CanvasFitsTheWindowAndPointsRoundTrip) {
    const Window w = GetParam();
    Camera::SetWindowSize(w.width, w.height);
    auto expectScreen = [](Vec2 got, Vec2 want) {
        EXPECT_NEAR(got.x, want.x, 1e-3) << "x";
        EXPECT_NEAR(got.y, want.y, 1e-3) << "y";
    };
    expectScreen(Camera::WorldToScreen({0, 0}), {w.width / 2.f, w.height / 2.f});
    // The canvas's top-left and bottom-right corners (y up on the canvas, down on the screen).
    expectScreen(Camera::WorldToScreen({-360, 640}), {w.offsetX, w.offsetY});
    expectScreen(Camera::WorldToScreen({360, -640}),
                 {w.offsetX + 720 * w.scale, w.offsetY + 1280 * w.scale});
    for (Vec2 p : {Vec2{0, 0}, Vec2{-360, 640}, Vec2{123.5f, -456.25f}, Vec2{359, -639}}) {
        Vec2 back = Camera::ScreenToWorld(Camera::WorldToScreen(p));
        EXPECT_NEAR(back.x, p.x, 1e-2);
        EXPECT_NEAR(back.y, p.y, 1e-2);
    }
    // A click in a letterbox bar lies outside the canvas.
    if (w.offsetX > 1) {
        EXPECT_LT(Camera::ScreenToWorld({w.offsetX / 2, w.height / 2.f}).x, -360);
    }
    if (w.offsetY > 1) {
        EXPECT_GT(Camera::ScreenToWorld({w.width / 2.f, w.offsetY / 2}).y, 640);
    }
    // The pointer reads through the same camera.
    Input::Reset();
    Input::Move(Camera::WorldToScreen({100, 200}));
    EXPECT_NEAR(Input::MouseWorld().x, 100, 1e-2);
    EXPECT_NEAR(Input::MouseWorld().y, 200, 1e-2);
    Input::Reset();
}

INSTANTIATE_TEST_SUITE_P(Windows, LetterboxTest,
                         ::testing::Values(Window{720, 1280, 1, 0, 0},      // the canvas itself
                                           Window{450, 800, 0.625f, 0, 0},  // the desktop window
                                           Window{1080, 1280, 1, 180, 0},  // wide: bars left, right
                                           Window{720, 1600, 1, 0, 160},   // tall: bars top, bottom
                                           Window{1920, 1080, 0.84375f, 656.25f, 0},
                                           Window{1170, 2532, 1.625f, 0, 226}),
                         [](const auto& c) {
                             return std::to_string(c.param.width) + "x" +
                                    std::to_string(c.param.height);
                         });

TEST(CameraTest, DegenerateWindowSizesStayFinite) {
    for (auto [w, h] : {std::pair{0, 0}, std::pair{-5, 100}, std::pair{1, 1}}) {
        Camera::SetWindowSize(w, h);
        Vec2 p = Camera::ScreenToWorld({0, 0});
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << w << "x" << h;
    }
    Camera::SetWindowSize(720, 1280);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// A screen change replaces the object under a resting pointer with a new one, often at the same
// address: the new one must still hear its enter, or it never learns the pointer is over it.
TEST_F(PointerTest, ReplacementUnderTheRestingPointerHearsItsEnter) {
    for (int round = 0; round < 20; ++round) {
        PointerProbe* probe = Box("Area", {0, 0}, {200, 200});
        Move({10, 10});
        ASSERT_EQ(probe->enters, 1) << "round " << round;
        // Gone between two routings, as in a screen change at the end of a frame.
        probe->gameObject()->Destroy();
        world.SetPointerHook(nullptr);
        Frame();
        world.SetPointerHook([this] { router.Route(); });
    }
}

}  // namespace
}  // namespace eng
