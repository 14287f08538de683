// Widgets driven the way a user drives them, through the pointer: slider, drop-down list, scroll
// view, press area; and the settings of line, particle emitter and image read from layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PointerWorldTest.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/widgets/Input.h"
#include "platform/widgets/PointerRouter.h"
#include "platform/widgets/Widgets.h"

namespace eng {
namespace {

// Builds small objects from inline layout text, plays pointer gestures at them and checks the
// values, positions and callbacks that come of it. Build parses the text, has the world make the
// object and runs one frame, so a test starts with components that have already started. Tests
// then subscribe to the widget's events, send Press, Move, Release or Tap in world coordinates,
// and compare what their counters and lists collected. Those lists keep growing, so they are
// cleared wherever a new phase is to be judged alone. Timed widgets count in frames of a sixtieth
// of a second, and the frame spent inside Build counts for anything that plays from the start.
class WidgetsTest : public PointerWorldTest {
  protected:
    // An object built from a layout element, started by one frame.
    GameObject* Build(const std::string& xml) {
        XmlDocument doc;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so compiles
        // only in a void function.
        EXPECT_TRUE(ParseXml(doc, xml, "inline layout"));
        // Without a parent the layout's x and y are world positions, so a test can tap at the
        // numbers written in its layout.
        GameObject* o = world.BuildFromXml(doc.child("Object"), nullptr);
        Frames(1);
        return o;
    }
};

// ---- Slider

TEST_F(WidgetsTest, SliderClampsRoundsAndNotifiesOnlyRealChanges) {
    auto* slider =
        Build(R"(<Object w="200" h="40"><Slider min="0" max="10" whole="true"/></Object>)")
            ->GetComponent<Slider>();
    std::vector<float> heard;
    slider->AddOnValueChanged([&](float v) { heard.push_back(v); });
    struct Step {
        float set;
        float value;
        bool notified;
    };
    // Each step starts from the value the one before left, so the order belongs to the
    // expectation: 3.2 is silent only because 3.4 already settled on 3. 12 is clamped to 10 and -3
    // to 0; 0.49 rounds to the 0 already held, while the half in 0.5 goes up to 1.
    for (Step s :
         {Step{3.4f, 3, true}, Step{3.2f, 3, false}, Step{2.6f, 3, false}, Step{12, 10, true},
          Step{10, 10, false}, Step{-3, 0, true}, Step{0.49f, 0, false}, Step{0.5f, 1, true}}) {
        heard.clear();
        slider->SetValue(s.set);
        EXPECT_FLOAT_EQ(slider->value(), s.value) << s.set;
        EXPECT_EQ(heard.size(), s.notified ? 1u : 0u) << s.set;
        // The failed EXPECT above would not stop the test, so the emptiness check keeps heard[0]
        // from reading an empty vector.
        if (s.notified && !heard.empty()) {
            EXPECT_FLOAT_EQ(heard[0], s.value);
        }
    }
    heard.clear();
    // With false as second argument the value changes but no listener is called.
    slider->SetValue(7, false);
    EXPECT_FLOAT_EQ(slider->value(), 7);
    EXPECT_TRUE(heard.empty());
}

TEST_F(WidgetsTest, SliderReadFromALayoutHoldsAValueItCouldTakeByDragging) {
    struct Case {
        const char* attributes;
        float value;
    };
    // The whole slider rounds 2.6 to 3, the plain one keeps it, 9 is clamped to the maximum of 5,
    // and a layout without a value starts at its minimum, here 1.
    for (Case c : {Case{R"(min="0" max="10" whole="true" value="2.6")", 3},
                   Case{R"(min="0" max="10" value="2.6")", 2.6f},
                   Case{R"(min="1" max="5" value="9")", 5}, Case{R"(min="1" max="5")", 1}}) {
        auto* slider =
            Build(std::string(R"(<Object w="200" h="40"><Slider )") + c.attributes + "/></Object>")
                ->GetComponent<Slider>();
        EXPECT_FLOAT_EQ(slider->value(), c.value) << c.attributes;
    }
}

TEST_F(WidgetsTest, DraggingTheSliderStepsThroughWholeNumbersAndStopsAtRelease) {
    GameObject* o =
        Build(R"(<Object x="50" w="200" h="40"><Slider min="0" max="4" whole="true"/></Object>)");
    auto* slider = o->GetComponent<Slider>();
    std::vector<float> heard;
    slider->AddOnValueChanged([&](float v) { heard.push_back(v); });

    // The left end stands for 0, which the slider already holds, so the press itself reports
    // nothing. LocalToWorld is needed because the object stands at x 50.
    Press(o->LocalToWorld({-100, 0}));
    // Four steps over 200 units make one step 50 units wide. At x -70 the value is 30 / 50 = 0.6
    // and rounds to 1; 2, 3 and 4 follow at -20, 30 and 80. Past x 100 the value stays clamped at
    // 4, so the overshoot to 160 adds no further call.
    for (float x = -100; x <= 160; x += 10) Move(o->LocalToWorld({x, 5}));
    EXPECT_EQ(heard, (std::vector<float>{1, 2, 3, 4}));
    Release(o->LocalToWorld({160, 5}));
    EXPECT_FLOAT_EQ(slider->value(), 4);
    // Released: the pointer no longer moves it.
    Move(o->LocalToWorld({-100, 0}));
    EXPECT_FLOAT_EQ(slider->value(), 4);

    heard.clear();
    Press(o->LocalToWorld({100, 0}));
    // Steps of 25 land on the whole values and on the halves between them, yet each number is
    // heard once, because staying on the current value is not reported. The press at 100 found the
    // slider at 4 already, so the list begins with 3.
    for (float x = 100; x >= -300; x -= 25) Move(o->LocalToWorld({x, 0}));
    Release(o->LocalToWorld({-300, 0}));
    EXPECT_EQ(heard, (std::vector<float>{3, 2, 1, 0}));

    // A tap on the track jumps there; a slider that is not interactable ignores it.
    heard.clear();
    Tap(o->LocalToWorld({0, 0}));
    // The middle of the track is half of 4. The drag before it ended at 0, so the tap is one
    // change, straight to 2.
    EXPECT_EQ(heard, (std::vector<float>{2}));
    slider->interactable = false;
    Tap(o->LocalToWorld({100, 0}));
    // Had the tap been taken, the right end would have given 4.
    EXPECT_FLOAT_EQ(slider->value(), 2);
}

// A component after the slider on its object hears the release with the value where the finger
// let go, even when the finger jumped there without a move (the quick-move menu settles on it).
TEST_F(WidgetsTest, TheSliderTakesTheReleasePointBeforeLaterComponentsHearTheRelease) {
    struct ReleaseProbe : Component {
        const char* ClassName() const override { return "ReleaseProbe"; }
        void OnPointerUp() override { heard = gameObject()->GetComponent<Slider>()->value(); }
        // -1 lies outside the slider's range of 0 to 4, so a probe that never heard the release
        // cannot pass for a reading.
        float heard = -1;
    };
    GameObject* o =
        Build(R"(<Object w="200" h="40"><Slider min="0" max="4" whole="true"/></Object>)");
    // The probe is added after the layout built the slider, which makes it the later component on
    // the object; that order is what the test is about.
    auto* probe = o->AddComponent<ReleaseProbe>();
    // The press leaves the slider at 0 and no Move follows, so only the release point can bring it
    // to 4.
    Press(o->LocalToWorld({-100, 0}));
    Release(o->LocalToWorld({100, 0}));
    EXPECT_FLOAT_EQ(probe->heard, 4);
    EXPECT_FLOAT_EQ(o->GetComponent<Slider>()->value(), 4);
}

// ---- Dropdown

class DropdownTest : public WidgetsTest {
  protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        // The box is centred at y 200 and 60 high, so its lower edge is at 170. Three items of 50
        // take the open list from there down to 20, and the third covers 20 to 70, exactly the
        // span of the button built below.
        lang = Build(R"(<Object name="Lang" y="200" w="300" h="60">
                          <Dropdown value="1" itemHeight="50">
                            <Option text="English"/><Option text="日本語"/><Option text="한국어"/>
                          </Dropdown>
                        </Object>)");
        dropdown = lang->GetComponent<Dropdown>();
        // Subscribed after the build, so the value read from the layout is not among the changes
        // heard.
        dropdown->AddOnValueChanged([this](int v) { heard.push_back(v); });
        // A button that the open list covers (its third option lies over it).
        GameObject* button =
            Build(R"(<Object name="Under" y="45" w="300" h="50"><PressArea/></Object>)");
        button->GetComponent<PressArea>()->AddOnClick([this] { ++buttonClicks; });
    }
    Vec2 Option(int index) {
        Vec2 at;
        // The dropdown gives an option's position only while it is open, so callers open it first.
        // On failure the test is marked failed and the default point is returned.
        EXPECT_TRUE(dropdown->OptionWorldCenter(index, at)) << index;
        return at;
    }

    GameObject* lang = nullptr;
    Dropdown* dropdown = nullptr;
    std::vector<int> heard;
    int buttonClicks = 0;
};

TEST_F(DropdownTest, OpensOnATapAndChoosesTheTappedOption) {
    EXPECT_FALSE(dropdown->IsOpen());
    Vec2 closed;
    // A closed list has no place on screen for its options, so the query answers false.
    EXPECT_FALSE(dropdown->OptionWorldCenter(0, closed));
    Tap({0, 200});
    ASSERT_TRUE(dropdown->IsOpen());
    // The options hang below the box, one item high each, wherever the box stands.
    Vec2 third = Option(2);
    EXPECT_NEAR(third.x, 0, 1e-3);
    // From the box's centre at 200, down half its height (30), then two and a half items to the
    // middle of the third: 200 - 30 - 125 = 45.
    EXPECT_NEAR(third.y, 200 - 30 - 50 * 2.5f, 1e-3);

    Tap(third);
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(heard, (std::vector<int>{2}));
    // The open list took the press; the button under it heard nothing.
    EXPECT_EQ(buttonClicks, 0);

    // Closed, the button is reachable again.
    Tap({0, 45});
    // The same point that chose the third option now reaches the button, since the closed list no
    // longer takes the press.
    EXPECT_EQ(buttonClicks, 1);
}

TEST_F(DropdownTest, ATapElsewhereOrOnTheCurrentOptionClosesWithoutAChange) {
    Tap({0, 200});
    ASSERT_TRUE(dropdown->IsOpen());
    Tap({0, -500});
    EXPECT_FALSE(dropdown->IsOpen());
    Tap({0, 200});
    ASSERT_TRUE(dropdown->IsOpen());
    // Option 1 is the value the layout set, so choosing it closes the list but is no change to
    // report.
    Tap(Option(1));
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_TRUE(heard.empty());

    dropdown->interactable = false;
    Tap({0, 200});
    EXPECT_FALSE(dropdown->IsOpen());
}

TEST_F(DropdownTest, SetValueClampsToTheOptions) {
    dropdown->SetValue(9);
    EXPECT_EQ(dropdown->value(), 2);
    dropdown->SetValue(-4, false);
    EXPECT_EQ(dropdown->value(), 0);
    // 9 is clamped to the last index, 2, and reported; -4 is clamped to 0 but set silently, so it
    // leaves no entry.
    EXPECT_EQ(heard, (std::vector<int>{2}));
}

// A list longer than the room on either side of its box (eleven languages under a box near the
// canvas's middle, as on the title) still puts every option on the canvas, apart from the
// others, where a tap chooses it; wherever the box stands.
TEST_F(WidgetsTest, EveryOptionOfALongListLiesOnTheCanvasAndCanBeChosen) {
    struct Case {
        float x, y;
    };
    std::string xmlOptions;
    for (int i = 0; i < 11; ++i) xmlOptions += "<Option text=\"L" + std::to_string(i) + "\"/>";
    for (Case c : {Case{40, -22}, Case{0, 560}, Case{0, -560}, Case{300, 100}, Case{-300, -300}}) {
        SCOPED_TRACE("box at " + std::to_string(c.x) + ", " + std::to_string(c.y));
        GameObject* box = Build(
            "<Object x=\"" + std::to_string(c.x) + "\" y=\"" + std::to_string(c.y) +
            R"(" w="300" h="76"><Dropdown itemHeight="64">)" + xmlOptions + "</Dropdown></Object>");
        auto* list = box->GetComponent<Dropdown>();
        for (int i = 0; i < 11; ++i) {
            Tap(box->WorldPosition());
            ASSERT_TRUE(list->IsOpen());
            Vec2 at, cell = list->OptionSize();
            ASSERT_TRUE(list->OptionWorldCenter(i, at));
            EXPECT_GE(at.x - cell.x / 2, -360) << i;
            EXPECT_LE(at.x + cell.x / 2, 360) << i;
            EXPECT_GE(at.y - cell.y / 2, -640) << i;
            EXPECT_LE(at.y + cell.y / 2, 640) << i;
            for (int j = 0; j < i; ++j) {
                Vec2 other;
                list->OptionWorldCenter(j, other);
                EXPECT_TRUE(std::fabs(at.x - other.x) >= cell.x - 1e-3f ||
                            std::fabs(at.y - other.y) >= cell.y - 1e-3f)
                    << i << " overlaps " << j;
            }
            Tap(at);
            EXPECT_FALSE(list->IsOpen());
            EXPECT_EQ(list->value(), i);
        }
        box->Destroy();
        Frames(1);
    }
}

// ---- ScrollView

TEST_F(WidgetsTest, ScrollViewDragsItsContentWithinBoundsAndReportsBeginAndEnd) {
    // The content is 600 higher than the view and both are centred, so it can travel 300 up or
    // down before one of its edges meets the view's.
    GameObject* view = Build(R"(<Object w="400" h="400"><ScrollView/>
                                  <Object name="Content" w="400" h="1000"/></Object>)");
    auto* scroll = view->GetComponent<ScrollView>();
    GameObject* content = view->Child(0);
    int begins = 0, ends = 0;
    scroll->AddOnBeginDrag([&] { ++begins; });
    scroll->AddOnEndDrag([&] { ++ends; });

    Press({0, 0});
    Move({0, 5});  // a jitter is not a drag
    EXPECT_FALSE(scroll->IsDragging());
    EXPECT_EQ(begins, 0);
    Move({30, 100});
    EXPECT_TRUE(scroll->IsDragging());
    // The content moves by the whole way from the press point, 0 to 100, including the 5 units
    // that did not yet count as a drag.
    EXPECT_FLOAT_EQ(content->localPosition.y, 100);
    EXPECT_FLOAT_EQ(content->localPosition.x, 0);  // vertical only
    Move({0, 900});
    EXPECT_FLOAT_EQ(content->localPosition.y, 300);  // the content's bottom edge at the view's
    // Reversed within the same press: the content runs to its other bound, and the drag still
    // counts as one begin and one end.
    Move({0, -900});
    EXPECT_FLOAT_EQ(content->localPosition.y, -300);
    Release({0, -900});
    EXPECT_FALSE(scroll->IsDragging());
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    Move({0, 200});
    // After the release a moving pointer no longer carries the content along.
    EXPECT_FLOAT_EQ(content->localPosition.y, -300);

    // A tap is not a drag: neither begin nor end.
    Tap({0, 0});
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(WidgetsTest, ScrollViewKeepsSmallContentStillAndScrollsSidewaysWhenHorizontal) {
    // Content of 300 in a view of 400 has no room to travel, so a drag of 150 leaves it at 0. This
    // view covers x -300 to -100 and the wide one below 100 to 300, so neither gets the other's
    // gestures.
    GameObject* small = Build(R"(<Object x="-200" w="200" h="400"><ScrollView/>
                                   <Object w="200" h="300"/></Object>)");
    Press({-200, 0});
    Move({-200, 150});
    Release({-200, 150});
    EXPECT_FLOAT_EQ(small->Child(0)->localPosition.y, 0);

    // Content of 600 in a view of 200 can travel 200 to each side. Moving the pointer from x 200
    // to 150 shifts it by -50, and going on to -300 would make -500 but stops at -200. The 60
    // units of vertical movement are ignored.
    GameObject* wide = Build(R"(<Object x="200" w="200" h="200"><ScrollView horizontal="true"/>
                                  <Object w="600" h="200"/></Object>)");
    Press({200, 0});
    Move({150, 60});
    EXPECT_FLOAT_EQ(wide->Child(0)->localPosition.x, -50);
    EXPECT_FLOAT_EQ(wide->Child(0)->localPosition.y, 0);
    Move({-300, 60});
    EXPECT_FLOAT_EQ(wide->Child(0)->localPosition.x, -200);
    Release({-300, 60});
}

// A list of buttons in a scroll view, as a phone's list of rows: the finger may start a drag on
// any button.
class ScrollListTest : public WidgetsTest {
  protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        view = Build(R"(<Object w="400" h="300"><ScrollView/>
                          <Object name="Content" w="400" h="900">
                            <Object name="Row0" y="130" w="380" h="100"><PressArea/></Object>
                            <Object name="Row4" y="-350" w="380" h="100"><PressArea/></Object>
                          </Object></Object>)");
        content = view->Child(0);
        for (const char* name : {"Row0", "Row4"}) {
            auto* area = world.Find(name)->GetComponent<PressArea>();
            // The name is captured by value: it points to a string literal, which outlives the
            // loop variable, and is stored as a std::string at the click.
            area->AddOnClick([this, name] { clicks.push_back(name); });
        }
        view->GetComponent<ScrollView>()->AddOnBeginDrag([this] { ++begins; });
    }
    GameObject* view = nullptr;
    GameObject* content = nullptr;
    std::vector<std::string> clicks;
    int begins = 0;
};

TEST_F(ScrollListTest, ADragThatBeginsOnAButtonMovesTheListAndPressesNothing) {
    // Row0 sits across the view's top edge (y 80-180 of the view's 150).
    Press({0, 120});
    Move({0, 110});  // within the jitter allowance: still a press
    Move({0, 60});
    Move({0, 20});
    EXPECT_EQ(begins, 1);
    // The list follows the finger from the press at 120 to 20, so it lies 100 lower. Row0 is now
    // centred at y 30 and covers -20 to 80, which puts the release point and the later tap at 70
    // both on it.
    EXPECT_FLOAT_EQ(content->localPosition.y, -100);
    Release({0, 20});  // released over Row0 again: the drag still presses nothing
    EXPECT_TRUE(clicks.empty());
    EXPECT_FLOAT_EQ(content->localPosition.y, -100);

    // A tap presses, also after a drag.
    Tap({0, 70});
    EXPECT_EQ(clicks, std::vector<std::string>{"Row0"});
    EXPECT_EQ(begins, 1);
}

TEST_F(ScrollListTest, ContentOutsideTheViewCannotBeTouchedUntilScrolledIn) {
    // Row4 lies below the view (y -300 to -400 of the view's -150): a tap there misses it.
    Tap({0, -350});
    EXPECT_TRUE(clicks.empty());
    // Drag the list up as far as it goes (300): Row4 comes in at y -100 .. 0, Row0 leaves.
    Press({0, -140});
    // From -140 to the release at 360 the finger travels 500, well past the 300 the content can
    // move, so the list ends at its bound whatever the step.
    for (float y = -100; y <= 360; y += 40) Move({0, y});
    Release({0, 360});
    EXPECT_FLOAT_EQ(content->localPosition.y, 300);
    Tap({0, -50});
    Tap({0, 430});  // where Row0 now is, above the view
    // Row4, centred at -350 before the scroll, is now at -50 and takes the tap; Row0, moved from
    // 130 to 430, lies outside the view and gets none.
    EXPECT_EQ(clicks, std::vector<std::string>{"Row4"});
}

// ---- PressArea

struct Gesture {
    const char* name;
    std::vector<Vec2> path;  // pressed at the first point, released at the last
    bool interactable;
    int downs, clicks;
};

// Each Gesture becomes a test of its own, with a fresh fixture and a newly built area.
class PressAreaTest : public WidgetsTest, public ::testing::WithParamInterface<Gesture> {};

TEST_P(PressAreaTest, ClicksOnlyWhenPressedAndReleasedInside) {
    auto* area =
        Build(R"(<Object w="200" h="100"><PressArea/></Object>)")->GetComponent<PressArea>();
    area->interactable = GetParam().interactable;
    int downs = 0, clicks = 0;
    area->AddOnDown([&] { ++downs; });
    area->AddOnClick([&] { ++clicks; });
    const auto& path = GetParam().path;
    Press(path.front());
    // The first and last points belong to Press and Release, so only those between are moves; a
    // path of two points has none. Writing i + 1 < size() avoids subtracting from an unsigned
    // size.
    for (std::size_t i = 1; i + 1 < path.size(); ++i) Move(path[i]);
    Release(path.back());
    EXPECT_EQ(downs, GetParam().downs);
    EXPECT_EQ(clicks, GetParam().clicks);
}

// The area covers x -100 to 100 and y -50 to 50. Leaving and coming back still clicks, because the
// release point decides and not the way there, while a press that began outside never counts, even
// if it ends inside. The gesture's name becomes part of the test's name, so it must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Gestures, PressAreaTest,
    ::testing::Values(Gesture{"Tap", {{0, 0}, {0, 0}}, true, 1, 1},
                      Gesture{"SlideWithin", {{-90, 0}, {0, 40}, {90, -40}}, true, 1, 1},
                      Gesture{"SlideOff", {{0, 0}, {150, 0}, {300, 0}}, true, 1, 0},
                      Gesture{"OffAndBack", {{0, 0}, {300, 0}, {10, 0}}, true, 1, 1},
                      Gesture{"InFromOutside", {{300, 0}, {100, 0}, {0, 0}}, true, 0, 0},
                      Gesture{"Disabled", {{0, 0}, {0, 0}}, false, 0, 0}),
    [](const auto& c) { return std::string(c.param.name); });

// ---- Line, particles, image

TEST_F(WidgetsTest, LineReadsItsPointsAndWidthAndIgnoresPositionsOutOfRange) {
    auto* line = Build(R"(<Object><Line points="0,0 10,20 30.5,-40" width="8" world="false"
                                          color="#112233"/></Object>)")
                     ->GetComponent<Line>();
    ASSERT_EQ(line->positionCount(), 3u);
    EXPECT_EQ(line->positions[2], (Vec3{30.5f, -40, 0}));
    EXPECT_FLOAT_EQ(line->startWidth, 8);
    EXPECT_FLOAT_EQ(line->endWidth, 8);
    EXPECT_FALSE(line->useWorldSpace);
    // Three points exist, so index 7 is ignored and does not lengthen the line. After the count is
    // cut to 2, index 1 is the last that can be set.
    line->SetPosition(7, {1, 1, 1});
    line->SetPositionCount(2);
    line->SetPosition(1, {5, 6, 0});
    ASSERT_EQ(line->positionCount(), 2u);
    EXPECT_EQ(line->positions[1], (Vec3{5, 6, 0}));
}

// A layout's bad point list is refused whole and logged, not drawn or hit-tested in part.
TEST_F(WidgetsTest, BadPointListsInALayoutGiveNoPointsAndALogLine) {
    // Cleared so that only lines logged by the two builds below are counted.
    Log::ClearRecent();
    auto* line = Build(R"(<Object name="Wire"><Line points="0,0 10,20 junk 30.5,-40"/></Object>)")
                     ->GetComponent<Line>();
    EXPECT_EQ(line->positionCount(), 0u);
    auto* shape = Build(R"(<Object name="Area"><PolygonCollider>
                             <Path>0,0 100,0 100,100 0,100</Path><Path>10,10 20,10 20,</Path>
                           </PolygonCollider></Object>)")
                      ->GetComponent<PolygonCollider>();
    // The refused path keeps its place as an empty one, so the number of paths still matches the
    // layout, and the good path goes on answering hits.
    ASSERT_EQ(shape->pathCount(), 2u);
    EXPECT_EQ(shape->paths[0].size(), 4u);
    EXPECT_TRUE(shape->paths[1].empty());
    EXPECT_TRUE(shape->ContainsLocal({50, 50}));
    int logged = 0;
    // Each entry adds at most one, so a total of 2 means one line for each object, naming the
    // object and the point that could not be read.
    for (const auto& entry : Log::Recent())
        logged += entry.find("of Wire: bad point junk") != std::string::npos ||
                  entry.find("of Area: bad point 20,") != std::string::npos;
    EXPECT_EQ(logged, 2);
}

TEST_F(WidgetsTest, ParticleBurstLivesItsLifetimeThenIsGone) {
    auto* emitter =
        Build(R"(<Object><ParticleEmitter burst="30" duration="0.5" lifetime="1"/></Object>)")
            ->GetComponent<ParticleEmitter>();
    EXPECT_EQ(emitter->LiveCount(), 0u);
    emitter->Play();
    // Play sends out the whole burst at once, before any frame has passed.
    EXPECT_EQ(emitter->LiveCount(), 30u);
    // 29 frames are 0.483 s, just short of the duration of 0.5; two more make 0.517 s, just past
    // it. The end of playing does not remove the pieces already out.
    Frames(29);
    EXPECT_TRUE(emitter->IsPlaying());
    Frames(2);
    EXPECT_FALSE(emitter->IsPlaying());
    Frames(8);  // 0.65 s: shorter than any piece's life
    EXPECT_EQ(emitter->LiveCount(), 30u);
    Frames(24);  // 1.05 s: longer than any
    EXPECT_EQ(emitter->LiveCount(), 0u);
}

TEST_F(WidgetsTest, LoopingEmitterBurstsAgainAndAStreamStopsOnStop) {
    auto* looping = Build(R"(<Object><ParticleEmitter burst="30" duration="0.5" lifetime="1"
                                       loop="true" playOnAwake="true"/></Object>)")
                        ->GetComponent<ParticleEmitter>();
    EXPECT_TRUE(looping->IsPlaying());
    // With the frame spent in Build this makes 32 frames, 0.533 s. The second burst came at 0.5 s,
    // while the first 30 pieces are still alive, hence 60.
    Frames(31);
    EXPECT_EQ(looping->LiveCount(), 60u);
    EXPECT_TRUE(looping->IsPlaying());

    auto* stream = Build(R"(<Object><ParticleEmitter burst="0" rate="60" duration="5"
                                      lifetime="1"/></Object>)")
                       ->GetComponent<ParticleEmitter>();
    stream->Play();
    Frames(30);
    // 60 pieces a second for 30 frames of a sixtieth make 30; the margin of one allows for
    // rounding in the summed frame times.
    EXPECT_NEAR(static_cast<double>(stream->LiveCount()), 30, 1);
    stream->Stop();
    std::size_t atStop = stream->LiveCount();
    Frames(10);
    // Stop ends the supply but leaves the living pieces alone. The oldest has lived at most 40
    // frames, 0.67 s, so none has run out yet; 60 frames later all have.
    EXPECT_EQ(stream->LiveCount(), atStop);
    Frames(60);
    EXPECT_EQ(stream->LiveCount(), 0u);
    stream->Play();
    stream->Clear();
    EXPECT_EQ(stream->LiveCount(), 0u);
}

TEST_F(WidgetsTest, ImageFillAmountStaysBetweenZeroAndOne) {
    struct Case {
        float fill, expected;
    };
    auto* image = Build(R"(<Object><Image/></Object>)")->GetComponent<Image>();
    for (Case c : {Case{-0.5f, 0}, Case{0, 0}, Case{0.3f, 0.3f}, Case{1, 1}, Case{1.7f, 1}}) {
        image->SetFillAmount(c.fill);
        EXPECT_FLOAT_EQ(image->fillAmount(), c.expected) << c.fill;
    }
    for (Case c : {Case{1.5f, 1}, Case{-2, 0}, Case{0.25f, 0.25f}}) {
        // The same limits hold for a value read from a layout as for one set by code.
        // std::to_string writes 1.5 as 1.500000, which the layout reads as a plain number.
        auto* fromLayout =
            Build("<Object><Image fill=\"" + std::to_string(c.fill) + "\"/></Object>")
                ->GetComponent<Image>();
        EXPECT_FLOAT_EQ(fromLayout->fillAmount(), c.expected) << c.fill;
    }
}

TEST_F(WidgetsTest, ImageSpriteAndAlphaFromTheLayout) {
    auto* image =
        Build(R"(<Object><Image sprite="Japanese/ka" color="#FF8000" alpha="0.25"/></Object>)")
            ->GetComponent<Image>();
    EXPECT_EQ(image->sprite(), "Japanese/ka");
    // Each pair of hex digits is one channel over 255: FF gives 1, 80 gives 128 / 255 and 00 gives
    // 0. The alpha comes from its own attribute.
    EXPECT_EQ(image->color(), (Color{1, 128 / 255.f, 0, 0.25f}));
    image->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(image->color().a, 0.5f);
    image->SetSprite("");
    EXPECT_EQ(image->sprite(), "");
}

}  // namespace
}  // namespace eng
