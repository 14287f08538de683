// The world's contracts: screens built from layouts, start order per class, the life of a
// component, end-of-frame screen loading with kept objects, templates, destruction, draw order,
// and layouts that cannot be built.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/DeepXml.h"
#include "../support/TempFolder.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/os/Audio.h"
#include "platform/widgets/Widgets.h"

namespace eng {
namespace {

// Drives the one shared World frame by frame and checks what it built, started, updated and
// destroyed. Small probe components append what happens to them to a common event list, and the
// tests compare positions in that list to prove order. Every test begins with a cleared world, log
// and event list; layouts come from the fixture folder or, for the depth and size limits, are
// generated into a temporary one. A screen asked for between frames is loaded before LoadScene
// returns, while one asked for from inside a component waits for the end of a frame, so tests use
// Open for the first case and DuringNextFrame for the second.
constexpr float kFrame = 1.f / 60;

// What the test components did, in order: "start:Reader", "destroy:Shared", ...
std::vector<std::string>& Events() {
    // Built on first use and kept for the whole program, so events of one test would reach the
    // next if SetUp did not empty the list.
    static std::vector<std::string> events;
    return events;
}
// The object's name, not the class, follows the colon, so two components on one object are told
// apart only by WHAT: "fill:Filler" and "start:Filler" come from the same object.
void Note(const std::string& what, const Component& c) {
    Events().push_back(what + ":" + c.gameObject()->name);
}

// Shared state that one class fills in Start and another reads in its own Start.
int g_filled = 0;

class WorldTestFiller : public Component {
  public:
    const char* ClassName() const override { return "WorldTestFiller"; }
    void Start() override {
        g_filled = 42;
        Note("fill", *this);
    }
};

class WorldTestReader : public Component {
  public:
    const char* ClassName() const override { return "WorldTestReader"; }
    void Start() override {
        seen = g_filled;
        Note("read", *this);
    }
    // -1 means Start has not run, 0 that it ran before the filler, 42 that it ran after it.
    int seen = -1;
};

// Records its life; ON_UPDATE lets a test act from inside a frame.
class WorldTestProbe : public Component {
  public:
    const char* ClassName() const override { return "WorldTestProbe"; }
    void Awake() override {
        ++awakes;
        Note("awake", *this);
    }
    void Start() override {
        ++starts;
        // Reports the failure without stopping, so the test that owns the probe still runs its own
        // checks.
        if (updates != 0) ADD_FAILURE() << gameObject()->name << " updated before it started";
        Note("start", *this);
    }
    // Counts before it calls onUpdate, so a callback that reads updates sees the current frame
    // included.
    void Update(float) override {
        ++updates;
        if (onUpdate) onUpdate();
    }
    void OnDestroy() override { Note("destroy", *this); }
    int awakes = 0, starts = 0, updates = 0;
    // Tests capture their locals by reference here, so no frame may run once the test body has
    // returned.
    std::function<void()> onUpdate;
};

// Asks for the next screen as soon as it starts (a splash screen).
class WorldTestJumper : public Component {
  public:
    const char* ClassName() const override { return "WorldTestJumper"; }
    void Start() override {
        // Noted before the request, so the event is in the list whatever becomes of the screen.
        Note("start", *this);
        World::Get().LoadScene("NextScene");
    }
};

// Runs ACTION once, from PROBE's update in the next frame.
void DuringNextFrame(WorldTestProbe* probe, std::function<void()> action) {
    // std::function copies what it holds, so the action sits behind a shared pointer: each copy of
    // the callback sees the same "already run" state.
    auto pending = std::make_shared<std::function<void()>>(std::move(action));
    probe->onUpdate = [pending] {
        if (!*pending) return;
        // Moved to a local and cleared before the call. The action then cannot run twice, and it
        // stays alive even if it replaces the probe's callback. The explicit null is needed
        // because a moved-from std::function has no defined content.
        auto run = std::move(*pending);
        *pending = nullptr;
        run();
    };
}

// Runs before every test, so the same names are registered again with the same orders. Lower
// numbers start first: jumper (-20), filler (-10), probe (0), reader (10).
void RegisterWorldTestComponents() {
    // The layouts name the reader before the filler; the order per class must win.
    ComponentRegistry::Register<WorldTestFiller>("WorldTestFiller", -10);
    ComponentRegistry::Register<WorldTestReader>("WorldTestReader", 10);
    ComponentRegistry::Register<WorldTestProbe>("WorldTestProbe", 0);
    ComponentRegistry::Register<WorldTestJumper>("WorldTestJumper", -20);
}

// World, Log and Resources are global state, so this fixture sets them up for each test and puts
// the asset root and log output back afterwards.
class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterWorldTestComponents();
        // Comes before Events().clear(), because destroying objects left in the world can itself
        // add "destroy:" events.
        world.Clear();
        world.SetPointerHook(nullptr);
        Log::ClearRecent();
        // Quiet lines are still recorded: Logged finds them through Log::Recent().
        Log::SetQuiet(true);
        previousRoot_ = Resources::Root();
        Resources::SetRoot(KANA_SOURCE_DIR "/test/fixtures");
        Events().clear();
        // A 42 left by an earlier test would let a reader pass that started before its filler.
        g_filled = 0;
    }
    void TearDown() override {
        world.Clear();
        Resources::SetRoot(previousRoot_);
        Log::SetQuiet(false);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(kFrame);
    }
    // Searches all recent lines for a part of the text. A line from an earlier step would match as
    // well, so tests that repeat a step call Log::ClearRecent() first.
    static bool Logged(const std::string& part) {
        const auto& lines = Log::Recent();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    // Position of the first exact match, or -1 when the event never happened. Tests use >= 0 for
    // "happened" and compare two positions for order.
    static std::ptrdiff_t IndexOf(const std::string& event) {
        auto it = std::find(Events().begin(), Events().end(), event);
        return it == Events().end() ? -1 : it - Events().begin();
    }
    template <class T>
    T* ComponentOf(const std::string& objectName) {
        // Null when the object is missing and also when it has no such component.
        GameObject* o = world.Find(objectName);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Loads the first screen the way the app does, before any frame.
    void Open(const std::string& scene) {
        world.LoadScene(scene);
        ASSERT_EQ(world.ActiveSceneName(), scene);
    }

    World& world = World::Get();

  private:
    std::string previousRoot_;
};

TEST_F(WorldTest, LayoutBuildsObjectsWithTheirValuesWidgetsAndComponents) {
    Open("WorldScene");
    EXPECT_EQ(world.Background(), "#102030");

    GameObject* panel = world.Find("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->localPosition, (Vec3{10, 20, 1}));
    EXPECT_EQ(panel->localScale, (Vec3{0.5f, 0.5f, 1}));
    EXPECT_FLOAT_EQ(panel->localRotation, 30);
    EXPECT_EQ(panel->size, (Vec2{400, 300}));
    EXPECT_EQ(panel->sortOrder, 2);
    auto* image = panel->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    // The alpha is a byte of 128 scaled to the range 0 to 1, about 0.502, hence the comparison
    // with a tolerance.
    EXPECT_NEAR(image->color().a, 128 / 255.f, 1e-6);
    auto* text = panel->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "hello");
    EXPECT_EQ(text->fontSize(), 40);
    EXPECT_EQ(text->color(), (Color{0, 1, 0, 1}));

    // Children in file order; a template placed by the layout takes its name and position.
    ASSERT_EQ(panel->ChildCount(), 2u);
    GameObject* child = panel->Child(0);
    EXPECT_EQ(child->name, "Child");
    EXPECT_EQ(child->parent(), panel);
    EXPECT_EQ(child->localScale, (Vec3{2, 3, 1}));
    // An inactive object is still built in full: its component is there on the next line.
    EXPECT_FALSE(child->activeSelf());
    EXPECT_NE(child->GetComponent<WorldTestProbe>(), nullptr);
    GameObject* star = panel->Child(1);
    EXPECT_EQ(star->name, "PanelStar");
    EXPECT_EQ(star->localPosition, (Vec3{7, 8, 0}));
    ASSERT_NE(star->GetComponent<CircleCollider>(), nullptr);
    EXPECT_FLOAT_EQ(star->GetComponent<CircleCollider>()->radius, 25);
    EXPECT_NE(star->FindDescendant("Sparkle"), nullptr);

    EXPECT_TRUE(world.Find("Keeper")->KeepAcrossScenes());
    EXPECT_FALSE(world.Find("Shared")->KeepAcrossScenes());
    EXPECT_EQ(world.Find("Nobody"), nullptr);
}

TEST_F(WorldTest, FillersStartBeforeReadersWhateverTheLayoutOrder) {
    Open("WorldScene");
    // Guards the loop below, which would pass on an empty list.
    EXPECT_TRUE(Events().size() > 0);
    // rfind with position 0 can only match at the start of the string, so this is a prefix test.
    for (const auto& e : Events()) EXPECT_EQ(e.rfind("awake:", 0), 0u) << e;  // built: awake only

    Frames(1);
    EXPECT_EQ(ComponentOf<WorldTestReader>("Reader")->seen, 42);
    // Both events come from the object Filler, which carries a filler and a probe. Their class
    // orders, -10 and 0, decide which goes first, and the reader with 10 follows both.
    EXPECT_LT(IndexOf("fill:Filler"), IndexOf("start:Filler"));
    EXPECT_LT(IndexOf("start:Filler"), IndexOf("read:Reader"));
    // Every component was awake before the first one started.
    auto firstStart = std::find_if(Events().begin(), Events().end(),
                                   [](const std::string& e) { return e.rfind("awake:", 0) != 0; });
    // Looks from the first event that is not an awake to the end of the list; a single awake in
    // that stretch would mean a component started too early.
    EXPECT_TRUE(std::all_of(firstStart, Events().end(),
                            [](const std::string& e) { return e.rfind("awake:", 0) != 0; }));
}

TEST_F(WorldTest, ComponentsAddedAtRunTimeAlsoStartInTheirClassOrder) {
    // The reader is created first on purpose. Neither component starts until the frame runs, and
    // then class order decides, so it reads 42 and not 0.
    auto* reader = world.CreateObject("LateReader")->AddComponent<WorldTestReader>();
    world.CreateObject("LateFiller")->AddComponent<WorldTestFiller>();
    Frames(1);
    EXPECT_EQ(reader->seen, 42);
}

TEST_F(WorldTest, StartRunsOnceBeforeTheFirstUpdateAndOnlyWhileActive) {
    Open("WorldScene");
    auto* probe = ComponentOf<WorldTestProbe>("Filler");
    auto* hidden = world.Find("Child")->GetComponent<WorldTestProbe>();
    Frames(3);
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_EQ(probe->starts, 1);
    // Three frames give three updates, so the start and the first update fall in the same frame.
    EXPECT_EQ(probe->updates, 3);
    // Awake runs on an inactive object as well; Start and Update wait until it is active.
    EXPECT_EQ(hidden->awakes, 1);
    EXPECT_EQ(hidden->starts, 0);
    EXPECT_EQ(hidden->updates, 0);

    world.Find("Child")->SetActive(true);
    Frames(2);
    EXPECT_EQ(hidden->starts, 1);
    // Activated between frames, it starts and updates in the first of the two frames, then updates
    // once more.
    EXPECT_EQ(hidden->updates, 2);
    EXPECT_EQ(probe->updates, 5);

    // An inactive parent, an inactive object and a disabled component all stop updates.
    world.Find("Panel")->SetActive(false);
    world.Find("Filler")->SetActive(false);
    Frames(2);
    // Child is itself still active here; its inactive parent Panel is enough to stop it.
    EXPECT_EQ(hidden->updates, 2);
    EXPECT_EQ(probe->updates, 5);
    world.Find("Panel")->SetActive(true);
    world.Find("Filler")->SetActive(true);
    probe->enabled = false;
    Frames(1);
    // 2 + 1 = 3 for the child, while the disabled probe stays at 5. Becoming active again resumes
    // updates without a second Start, as the last two checks show.
    EXPECT_EQ(hidden->updates, 3);
    EXPECT_EQ(probe->updates, 5);
    EXPECT_EQ(hidden->starts, 1);
    EXPECT_EQ(probe->starts, 1);
}

TEST_F(WorldTest, ComponentAddedDuringAFrameStartsBeforeItsFirstUpdate) {
    Open("WorldScene");
    WorldTestProbe* late = nullptr;
    auto* probe = ComponentOf<WorldTestProbe>("Filler");
    probe->onUpdate = [&] {
        // Creates the object only once, although the callback runs in both frames.
        if (!late) late = world.CreateObject("Late")->AddComponent<WorldTestProbe>();
    };
    Frames(1);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->starts, 1);
    // A component added while a frame is running is started in that frame but gets its first
    // update in the next one. One added between frames gets both in the same frame.
    EXPECT_EQ(late->updates, 0);
    Frames(1);
    EXPECT_EQ(late->starts, 1);
    EXPECT_EQ(late->updates, 1);
}

TEST_F(WorldTest, ScreenLoadsAtTheEndOfTheFrameAndKeptObjectsSurvive) {
    Open("WorldScene");
    Frames(2);
    GameObject* keeper = world.Find("Keeper");
    auto* kept = keeper->GetComponent<WorldTestProbe>();
    auto* filler = ComponentOf<WorldTestProbe>("Filler");
    // -1 stays if the callback below never runs, which would fail the check after the frame.
    int sharedUpdatesInSwitchFrame = -1;
    auto* shared = ComponentOf<WorldTestProbe>("Shared");
    DuringNextFrame(filler, [&] {
        world.LoadScene("NextScene");
        EXPECT_EQ(world.ActiveSceneName(), "WorldScene");
        EXPECT_TRUE(world.HasPendingScene());
    });
    shared->onUpdate = [&] {
        // Updated in the same frame, after the request: the old screen is still whole.
        EXPECT_EQ(world.ActiveSceneName(), "WorldScene");
        sharedUpdatesInSwitchFrame = shared->updates;
    };
    Events().clear();
    // From here on filler and shared point to destroyed components. Only keeper and kept may still
    // be used.
    Frames(1);
    // Two frames before the request and the switching frame itself make three updates.
    EXPECT_EQ(sharedUpdatesInSwitchFrame, 3);
    EXPECT_EQ(world.ActiveSceneName(), "NextScene");
    EXPECT_FALSE(world.HasPendingScene());

    for (const char* gone : {"Filler", "Shared", "Child", "Sparkle"})
        EXPECT_GE(IndexOf(std::string("destroy:") + gone), 0) << gone;
    EXPECT_EQ(IndexOf("destroy:Keeper"), -1);
    EXPECT_EQ(world.Find("Reader"), nullptr);
    EXPECT_EQ(world.Find("Panel"), nullptr);

    // The kept object is the same one, with its state, and does not start again.
    EXPECT_TRUE(std::any_of(world.Roots().begin(), world.Roots().end(),
                            [&](auto& root) { return root.get() == keeper; }));
    EXPECT_EQ(kept->starts, 1);
    // The kept object was updated in the switching frame too, 2 + 1 = 3, and its count carries
    // over to the new screen.
    EXPECT_EQ(kept->updates, 3);
    // The new screen's components started at the end of the switching frame.
    auto* newShared = ComponentOf<WorldTestProbe>("Shared");
    ASSERT_NE(newShared, nullptr);
    EXPECT_EQ(world.Find("Shared")->localPosition.x, 1);
    EXPECT_EQ(newShared->starts, 1);
    // The new screen is built after the updates of the frame are done, so its components have
    // started but not yet updated.
    EXPECT_EQ(newShared->updates, 0);
    Frames(1);
    EXPECT_EQ(kept->updates, 4);
    EXPECT_EQ(newShared->updates, 1);
}

TEST_F(WorldTest, FindPrefersTheScreensObjectsToKeptOnes) {
    Open("WorldScene");
    GameObject* kept = world.Find("Keeper");
    world.LoadScene("NextScene");
    ASSERT_EQ(world.ActiveSceneName(), "NextScene");
    // NextScene has its own "Keeper"; the kept one is still there but found second.
    GameObject* found = world.Find("Keeper");
    ASSERT_NE(found, nullptr);
    // Both objects carry the same name, so only the pointer and the position of 99 tell which one
    // was found.
    EXPECT_NE(found, kept);
    EXPECT_FLOAT_EQ(found->localPosition.x, 99);
    EXPECT_EQ(std::count_if(world.Roots().begin(), world.Roots().end(),
                            [&](auto& root) { return root.get() == kept; }),
              1);
}

TEST_F(WorldTest, ScreenAskedForByAStartingComponentLoadsAfterTheNextFrame) {
    Open("WorldScene");
    Frames(1);
    auto* filler = ComponentOf<WorldTestProbe>("Filler");
    // Two switches in a row: this request loads JumpScene at the end of the frame, and the
    // jumper's own request, made while that screen starts, is still pending when the frame
    // returns.
    DuringNextFrame(filler, [&] { world.LoadScene("JumpScene"); });
    Events().clear();
    Frames(1);
    // JumpScene came up and its components started, the jumper first; its request waits for
    // the end of a frame instead of tearing the screen down while it starts.
    EXPECT_EQ(world.ActiveSceneName(), "JumpScene");
    EXPECT_GE(IndexOf("start:Jumper"), 0);
    EXPECT_GT(IndexOf("start:AfterJumper"), IndexOf("start:Jumper"));
    Frames(1);
    EXPECT_EQ(world.ActiveSceneName(), "NextScene");
    EXPECT_GE(IndexOf("destroy:AfterJumper"), 0);
}

TEST_F(WorldTest, ActiveScreenNameFollowsTheLoadedLayout) {
    // Clear in SetUp leaves no active screen, which shows as an empty name.
    EXPECT_EQ(world.ActiveSceneName(), "");
    Open("WorldScene");
    Open("NextScene");
    EXPECT_EQ(world.Find("Filler"), nullptr);
    EXPECT_NE(world.Find("NextOnly"), nullptr);
}

TEST_F(WorldTest, TemplatesInstantiateAwakeAndStartBeforeTheirFirstUpdate) {
    Open("WorldScene");
    Frames(1);
    GameObject* reader = world.Find("Reader");
    Events().clear();
    GameObject* a = world.Instantiate("Prefabs/Star", reader);
    GameObject* b = world.Instantiate("Prefabs/Star");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->parent(), reader);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(a->name, "Star");
    // With no position given by a caller, the template's own applies; the star placed by the
    // layout had (7, 8) instead.
    EXPECT_EQ(a->localPosition, (Vec3{1, 2, 0}));
    // Both awakes are already recorded when Instantiate returns, before any frame has run.
    EXPECT_EQ(Events(), (std::vector<std::string>{"awake:Sparkle", "awake:Sparkle"}));
    auto* sparkle = a->FindDescendant("Sparkle")->GetComponent<WorldTestProbe>();
    Frames(1);
    EXPECT_EQ(sparkle->starts, 1);
    EXPECT_EQ(sparkle->updates, 1);
    // A template's objects belong to the screen: they go with it.
    Events().clear();
    world.LoadScene("NextScene");
    // Three sparkles go: the one in the layout's PanelStar, the one under Reader and the one in
    // the star without a parent.
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "destroy:Sparkle"), 3);
}

TEST_F(WorldTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    Open("WorldScene");
    Frames(1);
    GameObject* panel = world.Find("Panel");
    auto* filler = ComponentOf<WorldTestProbe>("Filler");
    // Starts as true, so the check below also fails if the action never ran.
    bool destroyedYet = true;
    DuringNextFrame(filler, [&] {
        panel->Destroy();
        // Read inside the frame, right after the request: the objects must still be whole for the
        // rest of the updates.
        destroyedYet = IndexOf("destroy:Sparkle") >= 0;
    });
    Events().clear();
    Frames(1);
    EXPECT_FALSE(destroyedYet);
    EXPECT_GE(IndexOf("destroy:Sparkle"), 0);
    EXPECT_GE(IndexOf("destroy:Child"), 0);
    EXPECT_EQ(world.Find("Panel"), nullptr);
    EXPECT_EQ(world.Find("Sparkle"), nullptr);
    for (auto& root : world.Roots()) EXPECT_NE(root->name, "Panel");

    // A child alone: its parent stays.
    GameObject* keeper = world.Find("Keeper");
    GameObject* leaf = world.CreateObject("Leaf", keeper);
    leaf->AddComponent<WorldTestProbe>();
    Frames(1);
    // Called between frames this time; the object is gone once the next frame has ended.
    leaf->Destroy();
    Frames(1);
    EXPECT_EQ(keeper->ChildCount(), 0u);
    EXPECT_GE(IndexOf("destroy:Leaf"), 0);
    EXPECT_NE(world.Find("Keeper"), nullptr);
}

TEST_F(WorldTest, SetAsLastSiblingMovesAnObjectToTheFrontOfTheDrawOrder) {
    Open("WorldScene");
    auto names = [&] {
        std::vector<std::string> out;
        // Visits objects in draw order and includes inactive ones, so Child is listed although the
        // layout leaves it inactive.
        world.ForEachObject([&](GameObject& o) { out.push_back(o.name); });
        return out;
    };
    using Names = std::vector<std::string>;
    // Roots by sort order (Panel has 2), then creation order; children after their parent.
    EXPECT_EQ(names(), (Names{"Reader", "Filler", "Keeper", "Shared", "Panel", "Child", "PanelStar",
                              "Sparkle"}));
    world.Find("Reader")->SetAsLastSibling();
    world.Find("Child")->SetAsLastSibling();
    // Reader moves behind its equals but stays ahead of Panel, whose sort order of 2 outranks
    // sibling order. Child moves past PanelStar together with that star's Sparkle.
    EXPECT_EQ(names(), (Names{"Filler", "Keeper", "Shared", "Reader", "Panel", "PanelStar",
                              "Sparkle", "Child"}));
    // Index 1 of two children, counted from 0 within the parent.
    EXPECT_EQ(world.Find("Child")->SiblingIndex(), 1);
    world.Find("Shared")->SetAsFirstSibling();
    EXPECT_EQ(names().front(), "Shared");
}

// Adds a layout name as parameter to the ordinary fixture, so the test below runs once for each
// name in the list.
class WorldBadLayoutTest : public WorldTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WorldBadLayoutTest, IsLoggedByNameAndTheScreenStays) {
    Open("WorldScene");
    Frames(1);
    auto* filler = ComponentOf<WorldTestProbe>("Filler");
    const std::string bad = GetParam();
    DuringNextFrame(filler, [&] { world.LoadScene(bad); });
    Events().clear();
    Frames(1);
    EXPECT_EQ(world.ActiveSceneName(), "WorldScene");
    EXPECT_EQ(IndexOf("destroy:Filler"), -1);
    EXPECT_EQ(world.Find("Stray"), nullptr);
    EXPECT_NE(world.Find("Filler"), nullptr);
    EXPECT_TRUE(Logged("Scenes/" + bad)) << bad;
    // A failed request is dropped and not tried again in the following frames.
    EXPECT_FALSE(world.HasPendingScene());
    Frames(2);
    // One frame before the request, the frame with it and two after make four updates, all on the
    // same component: the old screen was never rebuilt.
    EXPECT_EQ(filler->updates, 4);
}

INSTANTIATE_TEST_SUITE_P(Layouts, WorldBadLayoutTest,
                         ::testing::Values("NoSuchScene", "Malformed", "NotAScene"));

TEST_F(WorldTest, PartsThatCannotBeBuiltAreLoggedAndSkipped) {
    // Open asserts that the screen did load: a bad part costs only itself, unlike a bad layout,
    // which is refused as a whole.
    Open("BadParts");
    GameObject* holder = world.Find("Holder");
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(holder->GetComponent<Text>(), nullptr);
    EXPECT_EQ(holder->GetComponent<Text>()->text(), "still here");
    EXPECT_NE(world.Find("HolderChild"), nullptr);
    for (const char* ghost : {"GhostA", "GhostB", "GhostC", "Half"})
        EXPECT_EQ(world.Find(ghost), nullptr) << ghost;
    for (const char* name :
         {"NoSuchComponent", "NoSuchWidget", "Prefabs/Missing", "Prefabs/Broken", "Prefabs/Empty"})
        EXPECT_TRUE(Logged(name)) << name;
    Frames(3);
    EXPECT_EQ(world.ActiveSceneName(), "BadParts");
}

TEST_F(WorldTest, MissingOrMalformedTemplatesGiveNothingAndAreLogged) {
    Open("WorldScene");
    for (const char* name : {"Prefabs/Missing", "Prefabs/Broken", "Prefabs/Empty"}) {
        Log::ClearRecent();
        std::size_t roots = world.Roots().size();
        EXPECT_EQ(world.Instantiate(name), nullptr) << name;
        // The count of roots is unchanged, so a failed template leaves no half-built object in the
        // world.
        EXPECT_EQ(world.Roots().size(), roots);
        EXPECT_TRUE(Logged(name)) << name;
    }
}

TEST_F(WorldTest, MissingOrMalformedResourcesAreLoggedByNameAndGiveNothing) {
    EXPECT_FALSE(Resources::ReadText("Text/nothing_here", ".xml").has_value());
    EXPECT_TRUE(Logged("Text/nothing_here"));

    XmlDocument doc;
    EXPECT_FALSE(LoadXmlResource(doc, "Scenes/Malformed"));
    EXPECT_TRUE(Logged("malformed XML in Scenes/Malformed"));
    // The closing tag does not match <b>. The last argument is the label that appears in the log
    // line, for text that has no file name.
    EXPECT_FALSE(ParseXml(doc, "<a><b></a>", "the inline text"));
    EXPECT_TRUE(Logged("the inline text"));
    EXPECT_FALSE(doc.first_child());  // nothing half-parsed is left to read

    AudioClip clip = AudioClip::Load("raw/no_such_sound");
    EXPECT_FALSE(clip.IsValid());
    EXPECT_TRUE(Logged("raw/no_such_sound"));
    // Emptied first, so that a sound played earlier cannot be mistaken for this clip.
    Audio::ClearHistory();
    Audio::PlayOneShot(clip, 1);
    EXPECT_TRUE(Audio::History().empty());

    // A name that climbs out of the asset folder is not read.
    EXPECT_FALSE(Resources::ReadText("../fixtures/Scenes/WorldScene", ".xml").has_value());
    // An absolute path is refused as well.
    EXPECT_FALSE(Resources::Exists("/etc/hostname", {""}));
}

// Generated layouts and templates in an asset folder of the test's own.
class WorldDepthTest : public WorldTest {
  protected:
    void SetUp() override {
        // Must come first: it saves the previous root, which the inherited TearDown restores, and
        // sets the fixture root, which would otherwise overwrite the one set below.
        WorldTest::SetUp();
        ASSERT_FALSE(assets_.path().empty());
        Resources::SetRoot(assets_.string());
        Write("Scenes/Plain.xml", "<Scene><Object name=\"Plain\"/></Scene>");
    }
    void Write(const std::string& relativePath, const std::string& text) const {
        std::filesystem::create_directories((assets_ / relativePath).parent_path());
        // Replaces an existing file, so a loop can rewrite the same layout for each case. The
        // temporary stream closes at the end of the statement, so the text is on disk before the
        // world reads it.
        std::ofstream(assets_ / relativePath, std::ios::binary) << text;
    }
    // Levels of objects from OBJECT down its first children (the object itself is level 1).
    static int ChainLength(const GameObject* object) {
        int levels = 0;
        // A null object gives 0, so a failed Find shows up as a wrong length and not as a crash.
        for (; object; object = object->ChildCount() ? object->Child(0) : nullptr) ++levels;
        return levels;
    }

  private:
    // Destroyed with the fixture, after TearDown has cleared the world and moved the root away
    // from this folder.
    test_support::TempFolder assets_{"world-depth"};
};

TEST_F(WorldDepthTest, DocumentsNestedDeeperThanTheLimitAreRefusedWithALogLine) {
    struct Case {
        int depth;
        bool accepted;
    };
    // The limit is inclusive: a document exactly that deep is accepted and one level more is
    // refused. A million levels would overflow the stack of any walk that recursed once per level.
    for (const Case& c :
         {Case{kMaxNestingDepth, true}, Case{kMaxNestingDepth + 1, false}, Case{1000000, false}}) {
        SCOPED_TRACE(c.depth);
        Log::ClearRecent();
        XmlDocument doc;
        EXPECT_EQ(ParseXml(doc, test_support::NestedXml(c.depth), "the generated text"),
                  c.accepted);
        EXPECT_EQ(Logged("the generated text"), !c.accepted);
        EXPECT_EQ(static_cast<bool>(doc.first_child()), c.accepted);
    }
}

TEST_F(WorldDepthTest, ALayoutNestedTooDeepIsRefusedAndTheScreenStays) {
    struct Case {
        int objectLevels;
        bool loads;
    };
    // <Scene> is one level of the document, so the deepest layout that loads holds one object
    // level less than the limit.
    for (const Case& c : {Case{kMaxNestingDepth - 1, true}, Case{kMaxNestingDepth, false},
                          Case{30000, false}, Case{1000000, false}}) {
        SCOPED_TRACE(c.objectLevels);
        // Each case returns to Plain, so a refused layout has a known screen to leave in place.
        Open("Plain");
        Log::ClearRecent();
        Write("Scenes/Deep.xml", "<Scene>" + test_support::NestedXml(c.objectLevels) + "</Scene>");
        world.LoadScene("Deep");
        if (c.loads) {
            EXPECT_EQ(world.ActiveSceneName(), "Deep");
            // The object found is the outermost generated one, so the chain counts every level of
            // the layout.
            EXPECT_EQ(ChainLength(world.Find("Object")), c.objectLevels);
        } else {
            EXPECT_EQ(world.ActiveSceneName(), "Plain");
            EXPECT_NE(world.Find("Plain"), nullptr);
            EXPECT_TRUE(Logged("Scenes/Deep"));
        }
        Frames(1);
    }
}

TEST_F(WorldDepthTest, TemplatesThatIncludeThemselvesAreBuiltOnceAndLogged) {
    struct Case {
        const char* why;
        std::vector<std::pair<std::string, std::string>> templates;  // name, what it includes
    };
    const Case cases[] = {
        {"itself", {{"Loop", "Loop"}}},
        {"each other", {{"Ping", "Pong"}, {"Pong", "Ping"}}},
        {"twice itself", {{"Fork", "Fork\"/><Prefab resource=\"Prefabs/Fork"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // INCLUDES is pasted into a resource attribute. The "Fork" entry closes that attribute and
        // opens a second Prefab element, so the file includes itself twice.
        for (const auto& [name, includes] : c.templates)
            Write("Prefabs/" + name + ".xml", "<Prefab><Object name=\"" + name +
                                                  "\"><Prefab resource=\"Prefabs/" + includes +
                                                  "\"/></Object></Prefab>");
        const std::string first = c.templates.front().first;
        Write("Scenes/Includes.xml", "<Scene><Object name=\"Holder\"><Prefab resource=\"Prefabs/" +
                                         first + "\"/></Object><Object name=\"After\"/></Scene>");
        Open("Plain");
        Log::ClearRecent();
        world.LoadScene("Includes");
        EXPECT_EQ(world.ActiveSceneName(), "Includes");
        EXPECT_NE(world.Find("After"), nullptr);
        // Holder plus one object per template: 2 for a template that includes itself, 3 for Ping
        // and Pong. The include that would close the circle adds nothing.
        EXPECT_EQ(ChainLength(world.Find("Holder")), 1 + static_cast<int>(c.templates.size()));
        EXPECT_TRUE(Logged("Prefabs/" + first));
        // The same holds for a template instantiated by code.
        GameObject* instance = world.Instantiate("Prefabs/" + first);
        ASSERT_NE(instance, nullptr);
        // One less than above, as there is no Holder around the template.
        EXPECT_EQ(ChainLength(instance), static_cast<int>(c.templates.size()));
        Frames(1);
    }
}

TEST_F(WorldDepthTest, TemplatesNestedTogetherBeyondTheLimitStopAtIt) {
    // Each file alone is well within the limit; the objects they build together are not.
    Write("Prefabs/Inner.xml", "<Prefab>" + test_support::NestedXml(200) + "</Prefab>");
    // Outer places Inner inside its own nesting: Root is 1 level, Outer adds 200 and Inner would
    // add 200 more, 401 in all.
    Write("Prefabs/Outer.xml",
          "<Prefab>" + test_support::NestedXml(200, "<Prefab resource=\"Prefabs/Inner\"/>") +
              "</Prefab>");
    Write("Scenes/Stacked.xml",
          "<Scene><Object name=\"Root\"><Prefab resource=\"Prefabs/Outer\"/></Object>"
          "<Object name=\"After\"/></Scene>");
    Open("Stacked");
    // Reaching the limit ends only that branch; the sibling that follows it in the layout is still
    // built.
    EXPECT_NE(world.Find("After"), nullptr);
    EXPECT_EQ(ChainLength(world.Find("Root")), kMaxNestingDepth);
    EXPECT_TRUE(Logged("Prefabs/Inner"));
}

// Templates that each include the next ten times would build 10^7 objects: one build stops at
// its limit, logs it once, and the screen opens with what was built.
TEST_F(WorldDepthTest, TemplatesIncludedManyTimesOverStopAtTheObjectLimit) {
    constexpr int kLevels = 7;
    for (int level = 0; level < kLevels; ++level) {
        std::string includes;
        // The last level includes nothing, which ends the chain. Seven levels of ten would give 1
        // + 10 + ... + 1,000,000 = 1,111,111 objects.
        for (int i = 0; level + 1 < kLevels && i < 10; ++i)
            includes += "<Prefab resource=\"Prefabs/Level" + std::to_string(level + 1) + "\"/>";
        Write("Prefabs/Level" + std::to_string(level) + ".xml",
              "<Prefab><Object name=\"L" + std::to_string(level) + "\">" + includes +
                  "</Object></Prefab>");
    }
    Write("Scenes/Fanout.xml",
          "<Scene><Object name=\"Before\"/><Object name=\"Root\"><Prefab "
          "resource=\"Prefabs/Level0\"/></Object></Scene>");
    // The limit holds for a build started by a screen load and for one started by Instantiate.
    for (bool byCode : {false, true}) {
        SCOPED_TRACE(byCode ? "instantiated by code" : "in a screen's layout");
        Open("Plain");
        Log::ClearRecent();
        if (byCode)
            world.Instantiate("Prefabs/Level0");
        else
            world.LoadScene("Fanout");
        int objects = 0;
        world.ForEachObject([&objects](GameObject&) { ++objects; });
        // The extra one is Plain's single object, which belongs to an earlier build but is counted
        // here when the template is instantiated by code.
        EXPECT_LE(objects, World::kMaxObjectsPerBuild + 1);
        // The build keeps what it made up to the limit and does not throw it away.
        EXPECT_GE(objects, World::kMaxObjectsPerBuild / 2);
        EXPECT_EQ(world.ActiveSceneName(), byCode ? "Plain" : "Fanout");
        EXPECT_NE(world.Find(byCode ? "Plain" : "Before"), nullptr);
        int lines = 0;
        for (const std::string& line : Log::Recent())
            if (line.find("objects at once") != std::string::npos) ++lines;
        // Many includes are still waiting when the limit is reached, yet they do not each add a
        // line.
        EXPECT_EQ(lines, 1);
        Frames(1);
    }
}

}  // namespace
}  // namespace eng
