// The automation driver: how it reads a line, what a failing script reports, how it feeds the
// pointer (one stroke point a frame; taps at the centre of each kind of touch shape), the fields
// and sounds it checks; and the real app run on scripts, bad input included.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "platform/automation/LiveDriver.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/os/Audio.h"
#include "platform/os/Device.h"
#include "platform/shell/App.h"
#include "platform/widgets/Input.h"
#include "platform/widgets/Widgets.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// ---- Reading a line

struct LineCase {
    const char* line;
    std::vector<std::string> words;
};

// Each case is a line of its own, so a failure in one leaves the others running. The message
// prints the input line, since a mismatch of word lists alone does not show which text was split.
class SplitScriptLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(SplitScriptLineTest, SplitsIntoWords) {
    EXPECT_EQ(SplitScriptLine(GetParam().line), GetParam().words) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SplitScriptLineTest,
    ::testing::Values(
        LineCase{"tap Button", {"tap", "Button"}}, LineCase{"  wait\t0.5  ", {"wait", "0.5"}},
        LineCase{"", {}}, LineCase{"# a comment", {}},
        LineCase{"wait 1 # trailing comment", {"wait", "1"}},
        LineCase{R"(expect.text Title "two words")", {"expect.text", "Title", "two words"}},
        LineCase{R"(store.set K string "# not a comment")",
                 {"store.set", "K", "string", "# not a comment"}},
        LineCase{R"(expect.text T "say \"hi\"")", {"expect.text", "T", R"(say "hi")"}},
        LineCase{R"(expect.text T "a\\b")", {"expect.text", "T", R"(a\b)"}},
        LineCase{R"(expect.text T "line\nbreak")", {"expect.text", "T", "line\nbreak"}},
        LineCase{R"(expect.text T "")", {"expect.text", "T", ""}},
        LineCase{R"(expect.text T "かな カナ")", {"expect.text", "T", "かな カナ"}},
        LineCase{R"(expect.text T "unterminated)", {"expect.text", "T", "unterminated"}},
        LineCase{"stroke Area 0,0 10,-5.5", {"stroke", "Area", "0,0", "10,-5.5"}}));

// ---- Components the driver's scene uses

// Where the pointer was, each frame, as this object's update saw it.
struct Sample {
    Vec2 world;
    bool held;
};
// The component that writes the samples is built by the scene, out of the test's reach, so the two
// share this list. It outlives a test, which is why SetUp empties it.
std::vector<Sample>& PointerSamples() {
    static std::vector<Sample> samples;
    return samples;
}

// Takes one sample per Update, so the length of the list is the number of frames this object has
// lived through. The stroke tests rely on that to check the pace of the driver as well as the
// places.
class DriverTestPointerLog : public Component {
  public:
    const char* ClassName() const override { return "DriverTestPointerLog"; }
    void Update(float) override {
        PointerSamples().push_back({Input::MouseWorld(), Input::GetMouseButton()});
    }
    void OnPointerDown() override { ++downs; }
    void OnPointerUp() override { ++ups; }
    // The names given here are the ones a script uses: "expect.field Pad downs 1" compares against
    // the value published as downs.
    void Publish(FieldWriter& out) const override {
        out.Field("downs", downs);
        out.Field("ups", ups);
    }
    int downs = 0, ups = 0;
};

// Publishes where, in its own units, it was pressed.
class DriverTestTapCounter : public Component {
  public:
    const char* ClassName() const override { return "DriverTestTapCounter"; }
    void OnPointerDown() override {
        ++downs;
        // The press is kept in the object's own units, so a test can state the centre of the touch
        // shape without working out where the scene has put, scaled or turned the object.
        gameObject()->WorldToLocal(Input::MouseWorld(), last);
    }
    void OnPointerUp() override { ++ups; }
    void Publish(FieldWriter& out) const override {
        out.Field("downs", downs);
        out.Field("ups", ups);
        out.Field("lastX", last.x);
        out.Field("lastY", last.y);
    }
    int downs = 0, ups = 0;
    // A place no tap in these tests lands on. Until the first press lastX and lastY publish it, so
    // a check of the expected centre cannot pass without a press.
    Vec2 last{-9999, -9999};
};

// Plays its clip on every press, at 0.4 and 0.7 in turn.
class DriverTestBeeper : public Component {
  public:
    const char* ClassName() const override { return "DriverTestBeeper"; }
    void Configure(const XmlNode& node) override { clip = node.attribute("clip").as_string(); }
    void OnPointerDown() override {
        // The counter goes up after it is read: press 1 sees 0 and plays at 0.4, press 2 sees 1
        // and plays at 0.7, press 3 is back at 0.4.
        // ExpectSoundSeesOnlyPlaysSinceThePreviousCheckOfThatClip depends on this order.
        Audio::PlayOneShot(AudioClip::Load(clip), presses++ % 2 == 0 ? 0.4f : 0.7f);
    }
    std::string clip;
    int presses = 0;
};

// The scene names components as text, so these must be registered before a script loads it. SetUp
// calls this for each test, which means the same names are registered again within one process.
void RegisterDriverTestComponents() {
    ComponentRegistry::Register<DriverTestPointerLog>("DriverTestPointerLog");
    ComponentRegistry::Register<DriverTestTapCounter>("DriverTestTapCounter");
    ComponentRegistry::Register<DriverTestBeeper>("DriverTestBeeper");
}

// A silent mono PCM clip, a few milliseconds long.
void WriteSilentWav(const fs::path& path) {
    // 256 samples at 22050 a second last about 11.6 ms; at 2 bytes each they take 512 bytes.
    const std::uint32_t rate = 22050, samples = 256, dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Copies the bytes of the value as they lie in memory. WAV fields are little-endian, so the
    // header comes out right on a little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out the 8 bytes of the tag and of the size itself. The whole clip is 44
    // bytes of header and 512 of samples, 556 in all, so 548 is written here, which is 36 + 512.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // Length of the format block that follows: 2 + 2 + 4 + 4 + 2 + 2 bytes. Adding a field below
    // means changing this and the 36 above.
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    // Bytes per second, 44100 here, then the 2 bytes of one sample frame and the 16 bits of one
    // sample. All three follow from mono 16-bit sound and must change together.
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    // Samples of 16-bit PCM are signed, so zero bytes are silence.
    out.write(std::string(dataBytes, '\0').data(), dataBytes);
}

// Each test gets an asset folder (the fixtures plus two sounds) and a data folder of its own.
class DriverTest : public ::testing::Test {
  protected:
    // Sets up the folders first and the state shared by the whole process afterwards. Derived
    // fixtures must call this before they start the app, since the app is pointed at these
    // folders.
    void SetUp() override {
        RegisterDriverTestComponents();
        // With an empty root the paths below would become relative and land in the working folder.
        // A fatal failure here ends SetUp, and the test body is then skipped.
        ASSERT_FALSE(root_.path().empty());
        fs::create_directories(root_ / "data");
        // The tests work on a copy, so the sounds written below and whatever a script does to its
        // assets leave the source tree as it was.
        fs::copy(KANA_SOURCE_DIR "/test/fixtures", assets(), fs::copy_options::recursive);
        fs::create_directories(assets() / "raw");
        WriteSilentWav(assets() / "raw" / "beep.wav");
        WriteSilentWav(assets() / "raw" / "boop.wav");
        // The resource root belongs to the process, not to the test, so it is remembered here for
        // TearDown to put back.
        previousRoot_ = Resources::Root();
        // Samples, played sounds and log lines outlive a test. Left in place, they could satisfy
        // or break the counts, expect.sound and expect.log checks of the next one.
        PointerSamples().clear();
        Audio::ClearHistory();
        Log::ClearRecent();
    }
    void TearDown() override {
        // A script can end in the middle of its lines when one fails, so the pointer hook and the
        // input state are cleared here whatever the outcome was.
        World::Get().SetPointerHook(nullptr);
        Input::Reset();
        Resources::SetRoot(previousRoot_);
        // The driver sets a virtual clock and zone for its script; other tests see the real ones.
        Clock::UseSystem();
        Clock::UseSystemTimeZone();
    }

    fs::path root() const { return root_.path(); }
    fs::path assets() const { return root_ / "assets"; }
    fs::path data() const { return root_ / "data"; }

    // What a run left behind, in a form shared by Run and RunApp so that tests check both alike.
    struct Outcome {
        int code;
        // From Run this holds stderr alone; from RunApp it holds stdout and stderr together, in
        // the order they reached the output file.
        std::string err;
    };
    // Runs SCRIPT in this process; the app starts on its first `scene` and stops at its end.
    Outcome Run(const std::string& script) {
        AppConfig config;
        config.headless = true;
        config.assetDir = assets().string();
        config.dataDir = data().string();
        config.shotsDir = (root_ / "shots").string();
        ScriptDriver driver(config);
        ::testing::internal::CaptureStderr();
        // The second argument is the name the driver puts in front of its messages, so the tests
        // look for "test.kana:LINE:". Scripts run through RunApp are reported as script.kana
        // instead.
        int code = driver.RunText(script, "test.kana");
        // Fetching the text also ends the capture, so it has to happen once for each run, failed
        // or not.
        return {code, ::testing::internal::GetCapturedStderr()};
    }
    // Runs SCRIPT through the built app, as CTest runs the e2e scripts.
    Outcome RunApp(const std::string& script) { return RunApp(script, assets().string()); }
    // ASSETFOLDERS may name several folders joined by colons, as
    // PublishedGuidesKeepLargeCoordinatesWhole does to lay one of its own over the built assets.
    Outcome RunApp(const std::string& script, const std::string& assetFolders) {
        fs::path file = root_ / "script.kana";
        // The stream is a temporary that closes at the end of this statement, so the whole script
        // is on disk before the app is started below.
        std::ofstream(file) << script;
        fs::path output = root_ / "output.txt";
        std::string command = std::string(KANA_APP_PATH) + " --headless --script " + file.string() +
                              " --assets " + assetFolders + " --data-dir " + data().string() +
                              " --shots " + (root_ / "shots").string() + " > " + output.string() +
                              " 2>&1";
        // Returns a wait status rather than an exit code, so it has to be unpacked with the macros
        // below.
        int status = std::system(command.c_str());
        std::stringstream text;
        text << std::ifstream(output).rdbuf();
        // An app killed by a signal has no exit code and is given -1. That equals neither the 0
        // nor the 1 the tests expect, so a crash cannot pass for a script that failed properly.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
    }

  private:
    test_support::TempFolder root_{"script-driver"};
    std::string previousRoot_;
};

// ---- One line at a time against the running app (the page's window.kanaDriver)

// The app started as its user starts it (no script session before it), on the driver's scene.
class LiveDriverTest : public DriverTest {
  protected:
    // The order matters: the base makes the folders, Init starts the app on them, and the scene
    // can be loaded once the app is up. Unlike Run, nothing here goes through ScriptDriver, which
    // would bring its own session.
    void SetUp() override {
        DriverTest::SetUp();
        Clock::UseSystem();
        AppConfig config;
        config.headless = true;
        config.assetDir = assets().string();
        config.dataDir = data().string();
        ASSERT_TRUE(App::Get().Init(config));
        World::Get().LoadScene("DriverScene");
    }
    void TearDown() override {
        // The app is stopped first, while its folders and the resource root are still the ones it
        // was started with. One test has already shut it down by then, so Shutdown must accept
        // being called twice.
        App::Get().Shutdown();
        DriverTest::TearDown();
    }
    // Takes no configuration: it acts on the app that SetUp has started. Each test has a new
    // driver and a freshly loaded scene, so counts such as downs begin at 0.
    LiveDriver driver;
};

struct LiveLine {
    const char* line;
    bool ok;
    // An empty string is found in every message, so the cases that hold check nothing about the
    // wording.
    const char* says;  // a part of the message
    // GoogleTest finds this by argument lookup and uses it to show the parameter. Without it a
    // failing case would be listed as the raw bytes of the struct.
    friend void PrintTo(const LiveLine& c, std::ostream* out) { *out << c.line; }
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would add a second Test base and make the class ambiguous.
class LiveDriverLineTest : public LiveDriverTest, public ::testing::WithParamInterface<LiveLine> {};

TEST_P(LiveDriverLineTest, AnswersWhetherTheLineHeld) {
    const DriverAnswer answer = driver.Run(GetParam().line);
    EXPECT_EQ(answer.ok, GetParam().ok) << GetParam().line << ": " << answer.message;
    EXPECT_NE(answer.message.find(GetParam().says), std::string::npos)
        << GetParam().line << ": " << answer.message;
    // Whatever the line, the app goes on running for its user.
    EXPECT_TRUE(App::Get().Initialized());
}

// Lines that hold come first, an empty line and a comment among them; then checks that fail,
// misspelt names and wrong forms. The ring has not been tapped when its case runs, hence "got 0".
INSTANTIATE_TEST_SUITE_P(
    Lines, LiveDriverLineTest,
    ::testing::Values(LiveLine{"expect.scene DriverScene", true, ""},
                      LiveLine{"expect.text Label \"Hello \\\"world\\\"\"", true, ""},
                      LiveLine{"tap Ring", true, ""}, LiveLine{"frames 3", true, ""},
                      LiveLine{"", true, ""}, LiveLine{"# a note", true, ""},
                      LiveLine{"expect.field Ring downs 7", false, "expected 7, got 0"},
                      LiveLine{"expect.scene Elsewhere", false, "Elsewhere"},
                      LiveLine{"tap Nowhere", false, "Nowhere"},
                      LiveLine{"no.such.command", false, "unknown command"},
                      LiveLine{"wait", false, "usage"},
                      // What only a headless script has: its SDK fakes, its restarts.
                      LiveLine{"sdk.video ready", false, "own adverts"},
                      LiveLine{"expect.interstitials 0", false, "own adverts"},
                      LiveLine{"restart", false, "not restarted"}));

// The four lines go through one driver and must see each other's effects: the tap is counted by
// the ring and the stored 5 is read back, just as lines typed one after another would be.
TEST_F(LiveDriverTest, LinesChangeTheRunningAppButNotItsClockOrDevice) {
    EXPECT_TRUE(driver.Run("store.set Live int 5").ok);
    EXPECT_TRUE(driver.Run("tap Ring").ok);
    const DriverAnswer counted = driver.Run("expect.field Ring downs 1");
    EXPECT_TRUE(counted.ok) << counted.message;
    EXPECT_TRUE(driver.Run("expect.store Live 5").ok);
    // A script's session would have frozen the clock and pretended to be a headless device.
    EXPECT_FALSE(Clock::IsVirtual());
}

TEST_F(LiveDriverTest, TellsWhenTheAppIsNotRunning) {
    // Stops the app behind the driver's back. The driver has to look at the app's state on each
    // Run rather than remember that it was up when the test began.
    App::Get().Shutdown();
    const DriverAnswer answer = driver.Run("expect.scene DriverScene");
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.message, "the app is not running");
}

TEST_F(DriverTest, AScriptWhoseExpectationsHoldExitsZero) {
    // The script is a raw string, so \" reaches the driver as two characters and is turned into a
    // quote there. The indentation of the later lines is dropped when they are split into words.
    auto r = Run(R"(scene DriverScene
                    expect.scene DriverScene
                    expect.text Label "Hello \"world\""
                    expect.text.contains Label "world"
                    expect.field Ring downs 0
                    wait 0.25
                    expect.store.absent Nothing)");
    EXPECT_EQ(r.code, 0) << r.err;
}

struct Failing {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters, digits and underscores.
    const char* name;
    const char* script;
    int line;
    const char* message;
};

class FailingScriptTest : public DriverTest, public ::testing::WithParamInterface<Failing> {};

TEST_P(FailingScriptTest, ExitsOneAndNamesTheLineAndWhy) {
    auto r = Run(GetParam().script);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("test.kana:" + std::to_string(GetParam().line) + ":"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

// In WrongField the tap stands after the failing check, so "got 0" shows that lines are run in
// order and not looked ahead. NotStarted has no scene line, and an app that has not been started
// cannot be tapped.
INSTANTIATE_TEST_SUITE_P(
    Scripts, FailingScriptTest,
    ::testing::Values(
        Failing{"WrongField", "scene DriverScene\n\nexpect.field Ring downs 1\ntap Ring", 3,
                "expected 1, got 0"},
        Failing{"UnknownCommand", "# nothing yet\nfrobnicate 1", 2, "unknown command frobnicate"},
        Failing{"NotStarted", "tap Ring", 1, "has not started"},
        Failing{"MissingScreen", "scene NoSuchScene", 1, "NoSuchScene could not be loaded"},
        Failing{"NoObject", "scene DriverScene\ntap Nobody", 2, "no object named Nobody"},
        Failing{"NoSuchField", "scene DriverScene\nexpect.field Ring colour red", 2,
                "publishes no field colour"},
        Failing{"WrongText", "scene DriverScene\nexpect.text Label \"Hello\"", 2,
                "got \"Hello \"world\"\""},
        Failing{"BadPoint", "scene DriverScene\nstroke Pad 1,2 nowhere", 2,
                R"(stroke: "nowhere" is not a point x,y; usage: stroke NAME x,y x,y ...)"},
        Failing{"NotANumber", "scene DriverScene\nwait soon", 2, "wait soon"},
        Failing{"NotAnInteger", "scene DriverScene\nstore.set K int many", 2, "many"},
        Failing{"WrongScreen", "scene DriverScene\nexpect.scene Elsewhere", 2,
                "expected screen Elsewhere, got DriverScene"}),
    [](const auto& c) { return std::string(c.param.name); });

// Lines the driver must refuse rather than run as something else: each ends the script on
// its line with exit 1, and nothing is written outside the fixture's own folders. {root} stands
// for the fixture's folder.
struct Refused {
    const char* name;
    const char* line;
    // A part of the expected message. It is shortened where the full text would hold the path of
    // the temporary folder, as in ShotAbsolute.
    const char* message;
    // Most lines need a running scene, so this is the default. EmptyScene passes an empty string
    // instead, because the refused line is itself the one that would start the app.
    const char* before = "scene DriverScene\n";  // the script up to that line
};

class RefusedLineTest : public DriverTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedLineTest, EndsTheScriptOnThatLine) {
    std::string line = GetParam().line;
    // 6 is the length of "{root}". The search begins again from the start after each replacement,
    // which ends because the folder's path does not contain the marker.
    for (auto at = line.find("{root}"); at != std::string::npos; at = line.find("{root}"))
        line.replace(at, 6, root().string());
    std::string before = GetParam().before;
    // The line added at the end holds when DriverScene is up. If the driver let the tested line
    // pass, the script would therefore exit 0 and the check of the code would fail.
    auto r = Run(before + line + "\nexpect.scene DriverScene\n");
    EXPECT_EQ(r.code, 1) << r.err;
    auto number = std::count(before.begin(), before.end(), '\n') + 1;
    // The report repeats the script line after its number, with {root} already replaced, so the
    // comparison uses the local copy and not the parameter.
    EXPECT_NE(r.err.find("test.kana:" + std::to_string(number) + ": " + line), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
    // Looks at the top level of the fixture's folder, where "elsewhere" would appear if a
    // screenshot path had been followed out of shots. Run keeps the script in memory, so no script
    // file is expected here either.
    for (auto& entry : fs::directory_iterator(root())) {
        auto name = entry.path().filename().string();
        EXPECT_TRUE(name == "assets" || name == "data" || name == "shots") << name << " written";
    }
}

// The values sit just past a rule or slip round it. 5184000 frames are 86400 seconds at 60 a
// second; 3000000000 is over the largest 32-bit integer; 1e39 is over the largest float, about
// 3.4e38; 2026-02-30 has the right form but is no day. Comparisons with nan are false, so a check
// that fails when a difference exceeds a tolerance would not fail on it. "deeper/../../elsewhere"
// climbs out although it starts inside.
INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedLineTest,
    ::testing::Values(
        // Waits that ran no frame and passed.
        Refused{"WaitHuge", "wait 1e9", R"(wait: "1e9" is not a number from 0 to 86400)"},
        Refused{"WaitInfinite", "wait inf", R"(wait: "inf" is not a number from 0 to 86400)"},
        Refused{"WaitNan", "wait nan", R"(wait: "nan" is not a number from 0 to 86400)"},
        Refused{"WaitNegative", "wait -1", R"(wait: "-1" is not a number from 0 to 86400)"},
        Refused{"FramesNegative", "frames -5",
                R"(frames: "-5" is not a whole number from 0 to 5184000)"},
        // Expectations that always held.
        Refused{"ScaleNan", "expect.scale Ring nan 1", R"(expect.scale: "nan" is not a number)"},
        Refused{"PositionNan", "expect.position Ring 0 nan",
                R"(expect.position: "nan" is not a number)"},
        Refused{"AlphaNan", "expect.alpha Label nan", R"(expect.alpha: "nan" is not a number)"},
        Refused{"VolumeNan", "expect.sound raw/beep nan", R"(expect.sound: "nan" is not a number)"},
        // An empty screen name matched the empty name of no screen at all.
        Refused{"EmptyScene", R"(scene "")", R"(scene: "" is not a name)", ""},
        // A zone whose minutes overflowed.
        Refused{"ZoneHuge", "clock.tz +99999999:00",
                R"(clock.tz: "+99999999:00" is not a zone from -14:00 to +14:00)"},
        // Screenshots outside the shots folder, and the folders made for them.
        Refused{"ShotAbsolute", "screenshot {root}/elsewhere/shot.png",
                "is not a file inside the shots folder"},
        Refused{"ShotUp", "screenshot ../elsewhere/shot.png",
                R"(screenshot: "../elsewhere/shot.png" is not a file inside the shots folder)"},
        Refused{"ShotUpInside", "screenshot deeper/../../elsewhere/shot.png",
                "is not a file inside the shots folder"},
        // Lines that do not fit their command's form name the form.
        Refused{"WordTooMany", "tap Ring twice",
                R"(tap: "twice" is one word too many; usage: tap NAME)"},
        Refused{"ArgumentMissing", "expect.scale Ring 1",
                "expect.scale: Y is missing; usage: expect.scale NAME X Y"},
        Refused{
            "IntTooBig", "store.set K int 3000000000",
            R"(store.set: "3000000000" is not a whole number from -2147483648 to 2147483647; usage: store.set KEY int 5 / float 1.5 / string "x")"},
        Refused{"UnknownType", "store.set K bool 1",
                R"(store.set: "bool" is not one of int, float, string)"},
        Refused{"UnknownChoice", "sdk.signin maybe",
                R"(sdk.signin: "maybe" is not one of ok, fail; usage: sdk.signin ok / fail)"},
        Refused{"NotABool", "expect.active Ring yes", R"("yes" is not true or false)"},
        Refused{"NotADay", "clock.set 2026-02-30T10:00:00",
                R"("2026-02-30T10:00:00" is not a time like 2026-01-05T10:00:00)"},
        Refused{"ZoneWithoutSign", "clock.tz 09:00", R"("09:00" is not a zone)"},
        Refused{"NegativeSeed", "random.seed -1",
                R"("-1" is not a whole number from 0 to 4294967295)"},
        Refused{"OverflowingNumber", "press 1e39 0", R"(press: "1e39" is not a number)"},
        Refused{"PointOfNan", "stroke Pad 0,0 1,nan", R"(stroke: "1,nan" is not a point x,y)"},
        Refused{"PointInHex", "stroke Pad 0x10,0", R"(stroke: "0x10,0" is not a point x,y)"},
        Refused{"UnknownOption", "stroke.along Pad guide sideways",
                R"("sideways" is not one of reverse, shift, from, first, hold, then)"},
        Refused{"OptionShort", "stroke.along Pad guide shift 1",
                "stroke.along: shift: DY is missing"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(DriverTest, ScreenshotsLandInSubfoldersButNotThroughLinksOutOfTheShotsFolder) {
    fs::create_directories(root() / "shots");
    fs::create_directories(root() / "elsewhere");
    // The first path is the target and the second the link: shots/out leads to elsewhere. The name
    // "out/shot.png" has no ".." in it, so the driver can tell where it goes only by following the
    // link.
    fs::create_directory_symlink(root() / "elsewhere", root() / "shots" / "out");
    auto r = Run("scene DriverScene\nscreenshot deeper/shot.png\nscreenshot out/shot.png\n");
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("test.kana:3:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("leads outside the shots folder"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::exists(root() / "shots" / "deeper" / "shot.png"));
    EXPECT_TRUE(fs::is_empty(root() / "elsewhere"));
}

// The README's command table is the one the app prints from its command table.
TEST(ScriptHelpTest, TheReadmeTableIsTheOneTheAppPrints) {
    std::ifstream readme(KANA_SOURCE_DIR "/README.md");
    std::string line, documented;
    // Skips ahead to the table's heading. If the heading is not there, the stream ends in a failed
    // state, the loop below does not start and the assertion reports the missing table.
    while (std::getline(readme, line) && line != "| command | meaning |") {
    }
    // The first round adds the heading itself, which is still in LINE. rfind with position 0 looks
    // at the first character alone, so the table ends at the first line that does not begin with a
    // bar.
    for (; readme && line.rfind('|', 0) == 0; std::getline(readme, line)) documented += line + "\n";
    ASSERT_FALSE(documented.empty()) << "README.md has no command table";

    std::string printed;
    FILE* app = ::popen((std::string(KANA_APP_PATH) + " --script-help").c_str(), "r");
    ASSERT_NE(app, nullptr);
    char buffer[4096];
    // The output may come in pieces of any size, so reading goes on until fread returns 0 at the
    // end of the pipe.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, app)) > 0;)
        printed.append(buffer, n);
    // Closes the pipe and waits for the app. The result is a wait status, and 0 means that the app
    // exited normally with code 0.
    EXPECT_EQ(::pclose(app), 0);
    EXPECT_EQ(documented, printed)
        << "regenerate the README's table with: build/kana --script-help";
}

TEST_F(DriverTest, PublishedGuidesKeepLargeCoordinatesWhole) {
    // A one-stroke template over the built assets, its guide far outside the box.
    fs::create_directories(root() / "over" / "Kakujun");
    // Written under the same relative path as a template in the assets. The "over" folder is named
    // first in the list given to RunApp, and the test counts on it being the one that is read.
    std::ofstream(root() / "over" / "Kakujun" / "a.xml") << R"(<StrokeTemplate kana="a" file="a">
  <Stroke>
    <Region><Path>-150,60 150,60 150,140 -150,140</Path></Region>
    <StartMark x="-110" y="100" z="0" offsetX="0" offsetY="0" radius="40"/>
    <EndMark x="110" y="100" z="0" radius="40"/>
    <Guide>-110,100 1e15,-1e15 110,100</Guide>
  </Stroke>
</StrokeTemplate>)";
    // The coordinates are floats. Near 1e15 neighbouring floats are 67108864 apart, and the
    // nearest one is 999999986991104, so that is the number expected back, with all its digits and
    // one decimal.
    auto r = RunApp(R"(store.set PracticeIsHiragana int 1
store.set PracticeCategoryNumber int 1
store.set NihongoPracticeStartNumber int 0
scene WritePracticeScene
wait 0.2
expect.field WriteLineView guide "-110.0,100.0 999999986991104.0,-999999986991104.0 110.0,100.0"
)",
                    (root() / "over").string() + ":" + KANA_ASSET_DIR);
    EXPECT_EQ(r.code, 0) << r.err;
}

// A store that cannot write its file (here its write-ahead log's place is taken by a folder)
// keeps working in memory; a script's flush must not pass as if it had written.
TEST_F(DriverTest, AFlushThatWritesNothingFailsTheScript) {
    fs::create_directories(data() / "progress.db-wal");
    auto r = RunApp("store.set K int 1\nstore.flush\n");
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("script.kana:2:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("could not be written"), std::string::npos) << r.err;
}

TEST_F(DriverTest, StrokeFeedsOnePointAFrameInTheObjectsUnits) {
    // Pad sits at (100, 50) at scale 2: local (10, 0) is world (120, 50).
    auto r =
        Run("scene DriverScene\nstroke Pad 0,0 10,0 20,0 30,5\nexpect.field Pad downs 1\n"
            "expect.field Pad ups 1");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto& s = PointerSamples();
    // Four points take a frame each and the release takes one more. Loading the scene and checking
    // the fields add no sample, so the indices below match the frames of the stroke.
    ASSERT_EQ(s.size(), 5u);
    // Worked out from the pad's place and scale: (30, 5) becomes 100 + 60 and 50 + 10. The last
    // place appears twice because the pointer is let go where it stands.
    const Vec2 want[] = {{100, 50}, {120, 50}, {140, 50}, {160, 60}, {160, 60}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(s[i].world.x, want[i].x, 1e-3) << "frame " << i + 1;
        EXPECT_NEAR(s[i].world.y, want[i].y, 1e-3) << "frame " << i + 1;
        EXPECT_EQ(s[i].held, i < 4) << "frame " << i + 1;
    }
}

TEST_F(DriverTest, AOnePointStrokeIsATapWithoutMovement) {
    auto r =
        Run("scene DriverScene\nstroke Pad 5,5\nexpect.field Pad downs 1\nexpect.field Pad ups 1");
    ASSERT_EQ(r.code, 0) << r.err;
    // One frame with the pointer down and one with it up. Both are needed for the pad to count a
    // press and a release; the place is 100 + 2 * 5 and 50 + 2 * 5.
    ASSERT_EQ(PointerSamples().size(), 2u);
    EXPECT_NEAR(PointerSamples()[1].world.x, 110, 1e-3);
    EXPECT_NEAR(PointerSamples()[1].world.y, 60, 1e-3);
    EXPECT_TRUE(PointerSamples()[0].held);
    EXPECT_FALSE(PointerSamples()[1].held);
}

TEST_F(DriverTest, TapPressesTheCentreOfEachKindOfShape) {
    // The expected lastX and lastY are not zero, so a tap at the object's origin instead of the
    // shape's centre would be caught. The final check of the ring shows that the later taps went
    // to their own objects and did not reach it again.
    auto r = Run(R"(scene DriverScene
                    tap Ring
                    expect.field Ring downs 1
                    expect.field Ring ups 1
                    expect.field Ring lastX 40
                    expect.field Ring lastY 20
                    tap Crate
                    expect.field Crate downs 1
                    expect.field Crate lastX -15
                    expect.field Crate lastY 25
                    # The L's middle is outside it; the tap still lands inside.
                    tap Ell
                    expect.field Ell downs 1
                    expect.field Ell ups 1
                    expect.field Ring downs 1)");
    EXPECT_EQ(r.code, 0) << r.err;
}

TEST_F(DriverTest, ExpectSoundSeesOnlyPlaysSinceThePreviousCheckOfThatClip) {
    auto r = Run(R"(scene DriverScene
                    expect.nosound raw/beep
                    tap Beeper
                    expect.sound raw/beep 0.4
                    expect.nosound raw/beep
                    tap Beeper
                    tap Booper
                    tap Beeper
                    # Three plays since: one at 0.7 is among them; the other clip has its own cursor.
                    expect.sound raw/beep 0.7
                    expect.nosound raw/beep
                    expect.sound raw/boop 0.4
                    expect.sound raw/boop)");
    // The last line fails: raw/boop was checked just before.
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("test.kana:13:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("raw/boop was not played"), std::string::npos) << r.err;

    // A new run loads the scene again, so the beeper's press count starts over and its first sound
    // is at 0.4. The message must give the volume that was heard, not just say that 0.9 was not.
    auto volume = Run("scene DriverScene\ntap Beeper\nexpect.sound raw/beep 0.9");
    EXPECT_EQ(volume.code, 1);
    EXPECT_NE(volume.err.find("played at volume 0.4"), std::string::npos) << volume.err;
}

// What cannot be a script is refused with a reason, never run as one or read without end.
TEST_F(DriverTest, AFolderAFileTooLargeAndALineTooLongAreRefused) {
    fs::create_directories(root() / "a-folder");
    const fs::path longLine = root() / "long-line.kana";
    // The second line is the limit plus 7 bytes: six for the word echo, the blank and the opening
    // quote, one for the closing quote. With a limit of 1048576 that gives the 1048583 in the
    // expected message.
    std::ofstream(longLine) << "scene DriverScene\necho \""
                            << std::string(ScriptDriver::kMaxScriptLineBytes, 'x') << "\"\n";
    struct Case {
        const char* name;
        std::string path;
        const char* reason;
    };
    // /dev/zero gives bytes without end and without a line break, so the size limit has to be
    // applied while reading. If it were not, this case would not come back.
    const Case cases[] = {
        {"a folder", (root() / "a-folder").string(), "it is a folder, not a script file"},
        {"endless", "/dev/zero", "it is larger than 64 MB"},
        {"a line too long", longLine.string(), "long-line.kana:2: a line of 1048583 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppConfig config;
        config.headless = true;
        config.assetDir = assets().string();
        config.dataDir = data().string();
        ScriptDriver driver(config);
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        // Uses RunFile, unlike the fixture's Run, because the refusals concern opening and reading
        // a path. Each round has a new driver and the same folders.
        const int code = driver.RunFile(c.path);
        const std::string err = ::testing::internal::GetCapturedStderr();
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, 1);
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
        // The exit code and the reason could both be right while the closing line still claimed
        // success, so stdout is captured and checked as well.
        EXPECT_EQ(out.find("all expectations held"), std::string::npos) << out;
    }
}

// Without a data folder it can name, the app says so and does not start.
TEST_F(DriverTest, TheAppRefusesToStartWithoutAnAbsoluteDataFolder) {
    const fs::path file = root() / "script.kana";
    std::ofstream(file) << "scene DriverScene\n";
    const fs::path output = root() / "output.txt";
    // Leaves out --data-dir and empties both variables, so the app has nothing to build an
    // absolute path from. It is started inside the fixture's folder, so a store made at a relative
    // path would land where the last check looks.
    const std::string command = "cd " + root().string() +
                                " && XDG_DATA_HOME= HOME= " + std::string(KANA_APP_PATH) +
                                " --headless --script " + file.string() + " --assets " +
                                assets().string() + " > " + output.string() + " 2>&1";
    const int status = std::system(command.c_str());
    std::stringstream text;
    text << std::ifstream(output).rdbuf();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << text.str();
    EXPECT_NE(text.str().find("no folder for the progress"), std::string::npos) << text.str();
    EXPECT_FALSE(fs::exists(root() / "progress.db"));
}

TEST_F(DriverTest, TheAppReportsTheFailingLineAndExitsOne) {
    auto r = RunApp("scene DriverScene\nwait 0.1\nexpect.scene Elsewhere\nwait 1\n");
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find(":3: expect.scene Elsewhere"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("got DriverScene"), std::string::npos) << r.err;
}

TEST_F(DriverTest, TheAppSkipsBadInputAndKeepsRunning) {
    // A progress store that is not a database, a screen with parts that cannot be built, a
    // missing picture drawn for a screenshot: all logged, none fatal.
    std::ofstream(data() / "progress.db") << "this is not a database, just some text";
    // The order of the lines carries the test. Coins is set before the broken screen and read
    // after it, so the value must survive both the replaced store and the failed parts. The
    // missing picture is looked for in the log after the screenshot, because drawing is what
    // brings it up. The final scene and tap show that the app still works.
    auto r = RunApp(R"(store.set Coins int 7
scene BadParts
expect.store Coins 7
expect.log "moved it aside"
expect.log "unknown component NoSuchComponent"
expect.log "Prefabs/Broken"
expect.text Holder "still here"
wait 0.2
screenshot bad_parts.png
expect.log "missing picture: Pictures/missing_picture"
scene DriverScene
expect.scene DriverScene
tap Ring
)");
    EXPECT_EQ(r.code, 0) << r.err;
    bool movedAside = false;
    // The suffix after "progress.db.corrupt-" is left open, so the names are compared by their
    // beginning.
    for (auto& entry : fs::directory_iterator(data()))
        if (entry.path().filename().string().rfind("progress.db.corrupt-", 0) == 0)
            movedAside = true;
    EXPECT_TRUE(movedAside);
    // The old contents were moved away, so a file under this name is a new store made in its
    // place.
    EXPECT_TRUE(fs::exists(data() / "progress.db"));
}

}  // namespace
}  // namespace eng
