// The random user: what it counts as pressable, the faults it must catch (coins below zero, a
// key whose type changes, a screen that leads nowhere, a dim or a dialog flag with no dialog),
// that a screen which leads on and an app the user leaves and starts again pass, and that its
// replay file replays the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "platform/automation/Monkey.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/os/Device.h"
#include "platform/store/ProgressStore.h"
#include "platform/widgets/Input.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Shorthand for the process-wide store. The components below write through it during a run, while
// the replay test reads the saved files back through a separate ProgressStore.
ProgressStore& Store() {
    return ProgressStore::Instance();
}

// What a tap on each of these does to the store or the app.
class MonkeyTestSpender : public Component {
  public:
    const char* ClassName() const override { return "MonkeyTestSpender"; }
    // An absent Coins reads as 0, so the first tap already stores 0 - 7 = -7, the number the
    // Spender case looks for.
    void OnPointerUp() override { Store().SetInt("Coins", Store().GetInt("Coins", 0) - 7); }
};
class MonkeyTestRetyper : public Component {
  public:
    const char* ClassName() const override { return "MonkeyTestRetyper"; }
    // Coins is an int by the fixture's registeredType rule, so one tap is enough to break it. The
    // value itself does not matter, only that it is stored as a float.
    void OnPointerUp() override { Store().SetFloat("Coins", 3.5f); }
};
class MonkeyTestFlipper : public Component {
  public:
    const char* ClassName() const override { return "MonkeyTestFlipper"; }
    // Needs two taps: the first creates Loose as an int, the second overwrites it with a string.
    // Loose has no registered type, so the change shows only against the type the key held before.
    void OnPointerUp() override {
        if (Store().HasKey("Loose"))
            Store().SetString("Loose", "two");
        else
            Store().SetInt("Loose", 1);
    }
};
class MonkeyTestCounter : public Component {
  public:
    const char* ClassName() const override { return "MonkeyTestCounter"; }
    // Changes the store but nothing on the screen. The total lets two runs be compared tap for
    // tap.
    void OnPointerUp() override { Store().SetInt("Taps", Store().GetInt("Taps", 0) + 1); }
};
class MonkeyTestGoTo : public Component {
  public:
    const char* ClassName() const override { return "MonkeyTestGoTo"; }
    // The target comes from the scene attribute of the component's own XML element, so one class
    // can serve buttons leading to different screens.
    void Configure(const XmlNode& node) override { scene = node.attribute("scene").as_string(); }
    void OnPointerUp() override { World::Get().LoadScene(scene); }
    std::string scene;
};
class MonkeyTestQuitter : public Component {
  public:
    const char* ClassName() const override { return "MonkeyTestQuitter"; }
    void OnPointerUp() override { Device::Quit(); }
};
class MonkeyTestWritingBox : public Component {
  public:
    const char* ClassName() const override { return "MonkeyTestWritingBox"; }
    // Marks its object as a writing box through the class name listed in writingBoxClasses, and
    // publishes a guide of three points running from -100 through 0 to 100 on one line.
    void Publish(FieldWriter& out) const override { out.Field("guide", "-100,0 0,0 100,0"); }
};

// A dialog root, and a screen state that says a dialog is open.
class MonkeyTestDialog : public Component {
  public:
    // Does nothing by itself. It counts as a dialog because dialogClasses names it, and the scale
    // of its object decides whether it is open.
    const char* ClassName() const override { return "MonkeyTestDialog"; }
};
class MonkeyTestDialogFlag : public Component {
  public:
    const char* ClassName() const override { return "MonkeyTestDialogFlag"; }
    // The flag is constantly true, so whether it is a fault depends on the rest of the screen. The
    // field name must match the entry in dialogFlags.
    void Publish(FieldWriter& out) const override { out.Field("m_bDialogOpen", true); }
};

// The strings are the names that class="..." in the scene XML refers to. The fixture calls this
// before each test, so the same names are registered repeatedly within one process.
void RegisterMonkeyTestComponents() {
    ComponentRegistry::Register<MonkeyTestDialog>("MonkeyTestDialog");
    ComponentRegistry::Register<MonkeyTestDialogFlag>("MonkeyTestDialogFlag");
    ComponentRegistry::Register<MonkeyTestSpender>("MonkeyTestSpender");
    ComponentRegistry::Register<MonkeyTestRetyper>("MonkeyTestRetyper");
    ComponentRegistry::Register<MonkeyTestFlipper>("MonkeyTestFlipper");
    ComponentRegistry::Register<MonkeyTestCounter>("MonkeyTestCounter");
    ComponentRegistry::Register<MonkeyTestGoTo>("MonkeyTestGoTo");
    ComponentRegistry::Register<MonkeyTestQuitter>("MonkeyTestQuitter");
    ComponentRegistry::Register<MonkeyTestWritingBox>("MonkeyTestWritingBox");
}

// A screen of one button carrying COMPONENT (none: a button that does nothing), plus a counter
// the monkey may press to no effect on the screen.
std::string OneButtonScene(const std::string& name, const std::string& component) {
    // With an empty component the object keeps its BoxCollider, so it still counts as pressable
    // but a tap has no effect. The strings go into the XML unescaped and must be free of quotes
    // and markup.
    return "<Scene name=\"" + name + "\">\n  <Object name=\"Button\" w=\"200\" h=\"100\">" +
           "<BoxCollider/>" +
           (component.empty() ? "" : "<Component class=\"" + component + "\"/>") +
           "</Object>\n</Scene>\n";
}

class MonkeyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterMonkeyTestComponents();
        ASSERT_FALSE(root_.path().empty());
        fs::create_directories(assets() / "Scenes");
        previousRoot_ = Resources::Root();
        // Only Coins has a registered type. Other keys, such as Loose and Taps, answer None and so
        // have no declared type to be held against.
        rules_.registeredType = [](const std::string& key) {
            return key == "Coins" ? ProgressStore::Type::Int : ProgressStore::Type::None;
        };
        rules_.coinKey = "Coins";
        rules_.writingBoxClasses = {"MonkeyTestWritingBox"};
        rules_.dimLayer = "Dim";
        rules_.dialogClasses = {"MonkeyTestDialog"};
        rules_.dimmingObjects = {"Spinner"};
        rules_.dialogFlags = {"m_bDialogOpen"};
    }
    // World, Input, the quit flag, the resource root and the clock are shared by the whole
    // process, so each is put back here. Otherwise a quit or a pointer hook left from one test
    // would carry into the next.
    void TearDown() override {
        World::Get().SetPointerHook(nullptr);
        Input::Reset();
        Device::ClearQuit();
        Resources::SetRoot(previousRoot_);
        Clock::UseSystem();
        Clock::UseSystemTimeZone();
    }

    void AddScene(const std::string& name, const std::string& xml) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a session can load it. The file name must equal the name given to
        // LoadScene.
        std::ofstream(assets() / "Scenes" / (name + ".xml")) << xml;
    }
    // Configs share the test's scenes but keep their progress in the folder named by data, so two
    // runs with different names do not see each other's store.
    AppConfig Config(const std::string& data) const {
        AppConfig config;
        config.headless = true;
        config.assetDir = assets().string();
        config.dataDir = (root_.path() / data).string();
        return config;
    }
    MonkeyResult Play(const std::string& scene, double minutes, unsigned seed = 3,
                      const std::string& replay = "") {
        MonkeyOptions options;
        options.seed = seed;
        options.minutes = minutes;
        options.firstScene = scene;
        options.replayPath = replay;
        // The counter is raised before use, so a test's first run writes to data-1, the name the
        // replay test reads back. The session is declared before the monkey that uses it and
        // therefore outlives it.
        ScriptSession session(Config("data-" + std::to_string(++runs_)));
        Monkey monkey(session, rules_, options);
        return monkey.Run();
    }
    fs::path assets() const { return root_.path() / "assets"; }
    fs::path root() const { return root_.path(); }

    MonkeyRules rules_;

  private:
    test_support::TempFolder root_{"monkey"};
    std::string previousRoot_;
    int runs_ = 0;
};

// Each object left out of the expected list has one reason: Asleep is inactive, Parked has its
// collider off, Locked is not interactable, Beyond spans x 850 to 950, off the screen, Covered
// lies wholly under the later and larger Veil, and Grouped inherits the block of its parent's
// CanvasGroup.
TEST_F(MonkeyTest, PressesOnlyWhatAFingerCouldReach) {
    AddScene("Targets", R"(<Scene name="Targets">
  <Object name="Open" x="-200" y="400" w="100" h="100"><BoxCollider/></Object>
  <Object name="Asleep" x="0" y="400" w="100" h="100" active="false"><BoxCollider/></Object>
  <Object name="Parked" x="200" y="400" w="100" h="100"><BoxCollider enabled="false"/></Object>
  <Object name="Locked" x="-200" y="200" w="100" h="100"><PressArea interactable="false"/></Object>
  <Object name="Beyond" x="900" y="0" w="100" h="100"><BoxCollider/></Object>
  <Object name="Twin" x="0" y="200" w="100" h="100"><BoxCollider/></Object>
  <Object name="Twin" x="200" y="200" w="100" h="100"><BoxCollider/></Object>
  <Object name="Box" x="0" y="-100" w="300" h="300"><BoxCollider/>
    <Component class="MonkeyTestWritingBox"/></Object>
  <Object name="Covered" x="0" y="-500" w="100" h="100"><BoxCollider/></Object>
  <Object name="Veil" x="0" y="-500" w="300" h="200"><BoxCollider/></Object>
  <Object name="Group" x="-250" y="-300" w="100" h="100">
    <CanvasGroup interactable="false"/>
    <Object name="Grouped" w="100" h="100"><BoxCollider/></Object>
  </Object>
</Scene>)");
    ScriptSession session(Config("data"));
    ASSERT_TRUE(session.Start());
    World::Get().LoadScene("Targets");
    // Holds just the fields under test. The defaulted comparison is what lets EXPECT_EQ compare
    // whole vectors.
    struct Seen {
        std::string name;
        bool unique;
        PressTarget::Kind kind;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    // The names are copied into Seen before the shutdown, so the comparison below does not depend
    // on the world still being there.
    for (const auto& t : PressTargets(rules_)) seen.push_back({t.name, t.uniqueName, t.kind});
    App::Get().Shutdown();
    using K = PressTarget::Kind;
    // Order counts and follows the scene file. Of two objects with one name, the first is marked
    // unique and the second is not, though both can be pressed. Box has a collider too, but its
    // writing component decides its kind.
    const std::vector<Seen> expected = {{"Open", true, K::Button},
                                        {"Twin", true, K::Button},
                                        {"Twin", false, K::Button},
                                        {"Box", true, K::WritingBox},
                                        {"Veil", true, K::Button}};
    EXPECT_EQ(seen, expected);
}

struct FaultCase {
    const char* component;  // on the screen's only button; "" for a button that does nothing
    const char* fault;      // what the report must say
};

// MonkeyTest is already a gtest fixture, so only the parameter interface is added.
class MonkeyFaultTest : public MonkeyTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(MonkeyFaultTest, IsReportedWithItsScreen) {
    AddScene("Trap", OneButtonScene("Trap", GetParam().component));
    const MonkeyResult result = Play("Trap", 30);
    EXPECT_FALSE(result.ok);
    // The cases give just a part of the message, so the search is for a substring and the full
    // text is printed on failure.
    EXPECT_NE(result.fault.find(GetParam().fault), std::string::npos) << result.fault;
    EXPECT_NE(result.fault.find("(on Trap)"), std::string::npos) << result.fault;
    // Found well before the 30 minutes were up.
    EXPECT_LT(result.virtualSeconds, 10 * 60);
}

// The last two cases expect the same verdict by different routes: one button changes nothing at
// all, the other raises Taps on each press. A changing store alone therefore does not count as
// getting anywhere.
INSTANTIATE_TEST_SUITE_P(
    Faults, MonkeyFaultTest,
    ::testing::Values(FaultCase{"MonkeyTestSpender", "Coins fell to -7"},
                      FaultCase{"MonkeyTestRetyper",
                                "key Coins holds a float, registered as an int"},
                      FaultCase{"MonkeyTestFlipper", "key Loose changed from an int to a string"},
                      FaultCase{"", "stuck: neither the back key nor any of its 1 pressable"},
                      FaultCase{"MonkeyTestCounter", "stuck"}));

struct DialogCase {
    const char* shown;  // what the screens show besides their dim and their button
    // Two hex digits, appended to the black of the dim's colour: "CC" is 204 of 255, or 0.8, and
    // "00" is fully transparent.
    const char* dimAlpha;
    const char* fault;  // what the report must say; "" for screens that pass
};

class MonkeyDialogTest : public MonkeyTest, public ::testing::WithParamInterface<DialogCase> {
  protected:
    // Two screens whose buttons lead to each other, each with a dim layer of DIMALPHA (two hex
    // digits) and the objects of EXTRA.
    void AddScreens(const std::string& dimAlpha, const std::string& extra) {
        // Ping leads to Pong and back, so the run is not stuck and a reported fault comes from the
        // dim or the flag. Both screens carry the same extra objects, so the condition persists
        // across screen changes. Go spans y -550 to -450, clear of the dialog box around the
        // centre.
        for (const auto& [name, other] : {std::pair{"Ping", "Pong"}, std::pair{"Pong", "Ping"}})
            AddScene(name,
                     std::string("<Scene name=\"") + name + "\">\n" +
                         "  <Object name=\"Dim\" w=\"720\" h=\"1280\"><Image color=\"#000000" +
                         dimAlpha + "\"/></Object>\n" + extra +
                         "  <Object name=\"Go\" y=\"-500\" w=\"200\" h=\"100\"><BoxCollider/>" +
                         "<Component class=\"MonkeyTestGoTo\" scene=\"" + other +
                         "\"/></Object>\n</Scene>\n");
    }
};

TEST_P(MonkeyDialogTest, DimsAndDialogFlagsAgreeWithTheOpenDialogs) {
    AddScreens(GetParam().dimAlpha, GetParam().shown);
    const MonkeyResult result = Play("Ping", 5);
    // An empty fault string marks a case that must pass, and the fault checks below are then
    // skipped.
    if (*GetParam().fault == '\0') {
        EXPECT_TRUE(result.ok) << result.fault;
        return;
    }
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.fault.find(GetParam().fault), std::string::npos) << result.fault;
    // Once it has lasted longer than any dialog's animation, not at the first sight of it.
    EXPECT_NE(result.fault.find(", for "), std::string::npos) << result.fault;
}

// The scale must be a string literal, since it is joined to its neighbours at compile time. "1"
// gives an open dialog, "0" one that is present in the scene but closed.
#define MONKEY_DIALOG(scale)                                    \
    "  <Object name=\"Box\" w=\"300\" h=\"200\" scale=\"" scale \
    "\">"                                                       \
    "<Component class=\"MonkeyTestDialog\"/></Object>\n"
#define MONKEY_FLAG \
    "  <Object name=\"State\"><Component class=\"MonkeyTestDialogFlag\"/></Object>\n"

// The flag cases without an open dialog use alpha 00, so that the dim cannot be the fault
// reported. A dialog at scale 0 excuses neither dim nor flag, one at scale 1 excuses both, and
// Spinner excuses the dim through dimmingObjects. The last case shows that a closed dialog under
// an invisible dim is no fault.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, MonkeyDialogTest,
    ::testing::Values(
        DialogCase{"", "CC", "the dim layer Dim is up (alpha 0.8) with no dialog over it"},
        DialogCase{MONKEY_DIALOG("0"), "CC", "the dim layer Dim is up"},
        DialogCase{MONKEY_FLAG, "00", "State.m_bDialogOpen is set with no dialog open"},
        DialogCase{MONKEY_DIALOG("0") MONKEY_FLAG, "00", "State.m_bDialogOpen is set"},
        DialogCase{MONKEY_DIALOG("1") MONKEY_FLAG, "CC", ""},
        DialogCase{"  <Object name=\"Spinner\" w=\"50\" h=\"50\"/>\n", "CC", ""},
        DialogCase{MONKEY_DIALOG("0"), "00", ""}));

#undef MONKEY_DIALOG
#undef MONKEY_FLAG

// Leave quits the app in the middle of the run, and the run must still reach its full 20 minutes,
// or 1200 virtual seconds. The restart count and the steps on There prove that both paths were
// really taken, so the pass is not an empty one.
TEST_F(MonkeyTest, AScreenThatLeadsOnAndAnAppLeftAndStartedAgainPass) {
    AddScene("Here", R"(<Scene name="Here">
  <Object name="ToThere" y="300" w="200" h="100"><BoxCollider/>
    <Component class="MonkeyTestGoTo" scene="There"/></Object>
  <Object name="Leave" y="-300" w="200" h="100"><BoxCollider/>
    <Component class="MonkeyTestQuitter"/></Object>
</Scene>)");
    AddScene("There", R"(<Scene name="There">
  <Object name="ToHere" w="200" h="100"><BoxCollider/>
    <Component class="MonkeyTestGoTo" scene="Here"/></Object>
  <Object name="Box" y="-400" w="300" h="300"><BoxCollider/>
    <Component class="MonkeyTestWritingBox"/></Object>
</Scene>)");
    const MonkeyResult result = Play("Here", 20);
    EXPECT_TRUE(result.ok) << result.fault;
    EXPECT_GE(result.virtualSeconds, 20 * 60);
    EXPECT_GT(result.restarts, 0);
    EXPECT_GT(result.stepsPerScreen.count("There"), 0u);
}

TEST_F(MonkeyTest, TheReplayFileReplaysTheRun) {
    // Count never changes the screen, so Away and Elsewhere are there to keep the run from being
    // judged stuck while the taps add up.
    AddScene("Counting", R"(<Scene name="Counting">
  <Object name="Count" y="300" w="200" h="100"><BoxCollider/>
    <Component class="MonkeyTestCounter"/></Object>
  <Object name="Away" y="-300" w="200" h="100"><BoxCollider/>
    <Component class="MonkeyTestGoTo" scene="Elsewhere"/></Object>
  <Object name="Leave" y="-500" w="200" h="100"><BoxCollider/>
    <Component class="MonkeyTestQuitter"/></Object>
</Scene>)");
    AddScene("Elsewhere", R"(<Scene name="Elsewhere">
  <Object name="Back" w="200" h="100"><BoxCollider/>
    <Component class="MonkeyTestGoTo" scene="Counting"/></Object>
</Scene>)");
    const fs::path replay = root() / "replay.kana";
    const MonkeyResult result = Play("Counting", 5, 11, replay.string());
    ASSERT_TRUE(result.ok) << result.fault;
    ASSERT_GT(result.restarts, 0);  // the replay goes on after the app quits
    std::ifstream in(replay);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string script((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    // The replay starts in a data folder of its own. On top of data-1 its taps would be added to
    // those of the first run: 40 taps would end as 80.
    ScriptDriver driver(Config("replayed"));
    EXPECT_EQ(driver.RunText(script, "replay.kana"), 0);

    // Both runs leave the same store behind.
    auto taps = [&](const std::string& data) {
        // Opens the saved file directly instead of using the shared instance, so it reads what
        // each run left on disk. A missing key gives -1, which no count of taps can be.
        ProgressStore store;
        EXPECT_TRUE(store.Open((root() / data / "progress.db").string()));
        return store.GetInt("Taps", -1);
    };
    // Guards the comparison below, which would also hold if neither run had stored a single tap.
    EXPECT_GT(taps("data-1"), 0);
    EXPECT_EQ(taps("replayed"), taps("data-1"));
}

}  // namespace
}  // namespace eng
