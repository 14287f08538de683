// The desktop's local advertising and game services: overlays driven frame by frame, records
// persisted in their own file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/services/LocalAds.h"
#include "platform/services/LocalGames.h"
#include "platform/services/LocalSdkText.h"
#include "platform/widgets/Input.h"
#include "platform/widgets/PointerRouter.h"
#include "platform/widgets/Widgets.h"

namespace {

using eng::AdvertisingSdk;
using eng::Find;
using eng::GameObject;
using eng::LocalAds;
using eng::LocalGames;

// Drives the world like the app does: frames of 1/60 s with the pointer routed.
class LocalSdkTest : public ::testing::Test {
  protected:
    // The root names two folders joined by a colon, the demo-screen fixture and the app's assets.
    // The input, log and world are shared by the whole process, so they are emptied here before
    // each test builds anything. The 720 by 1280 window fixes the coordinates that the banner and
    // touch tests rely on.
    void SetUp() override {
        eng::Resources::SetRoot(KANA_SOURCE_DIR "/test/fixtures/demo-screen:" KANA_SOURCE_DIR
                                                "/assets");
        eng::RegisterLocalSdkComponents();
        eng::Camera::SetWindowSize(720, 1280);
        eng::Input::Reset();
        eng::Log::SetQuiet(true);
        eng::Log::ClearRecent();
        eng::World::Get().Clear();
        // The hook runs the router as part of a tick, which is why a press made by a test has no
        // effect until the next Frame or Run. It captures this, so TearDown has to take it out
        // before the fixture is gone.
        eng::World::Get().SetPointerHook([this] { m_router.Route(); });
        ASSERT_FALSE(m_dir.path().empty());
    }
    // The translator goes first because a test may have installed one that refers to its own local
    // variables, which no longer exist here. The hook and the router follow once the world's
    // objects are gone, so nothing is routed to them any more.
    void TearDown() override {
        eng::SetLocalSdkTranslator({});
        eng::World::Get().Clear();
        eng::World::Get().SetPointerHook({});
        m_router.Reset();
        eng::Input::Reset();
        eng::Log::SetQuiet(false);
    }

    static void Run(float seconds) {
        // Rounding keeps the frame count exact where a float falls just short: 2.1f * 60 comes out
        // slightly under 126, and plain truncation would run 125 frames. The timings in the tests
        // below are counted on this, with 0.5 s being 30 frames.
        int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) eng::World::Get().Tick(1.f / 60);
    }
    static void Frame() { eng::World::Get().Tick(1.f / 60); }
    // Pointer down and up at the centre of the object.
    static void Tap(const std::string& name) {
        // A missing object fails the test but returns from Tap alone, so the caller goes on to its
        // next line. The object's place is in world coordinates while Input takes screen ones,
        // hence the conversion. A whole tap moves the world on by two frames, which counts towards
        // timers running in the overlays.
        GameObject* object = Find(name);
        ASSERT_NE(object, nullptr) << name;
        eng::Vec2 screen = eng::Camera::WorldToScreen(object->WorldPosition());
        eng::Input::Press(screen);
        Frame();
        // BeginFrame comes after the tick that routed the press, so that press and release belong
        // to different input frames, as they do for a real touch.
        eng::Input::BeginFrame();
        eng::Input::Release(screen);
        Frame();
        eng::Input::BeginFrame();
    }
    // An absent object or one without a Text yields a placeholder naming it, such as "(no text
    // SdkBanner_Kana)". A comparison then fails with a readable message instead of reading through
    // a null pointer.
    static std::string TextOf(const std::string& name) {
        GameObject* object = Find(name);
        auto* text = object ? object->GetComponent<eng::Text>() : nullptr;
        return text ? text->text() : "(no text " + name + ")";
    }
    // Looks for a part of a line among the recent log lines, which are still collected while SetUp
    // keeps the log quiet. Tests that care which step logged something clear the recent lines
    // first.
    static bool Logged(const std::string& part) {
        for (auto& line : eng::Log::Recent())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    std::string File(const std::string& name) const { return (m_dir / name).string(); }

    // The pointer hook uses this router by way of the fixture, and it must live until TearDown has
    // removed that hook.
    eng::PointerRouter m_router;
    // The test framework builds a new fixture for each test, so records written here do not reach
    // the next one.
    test_support::TempFolder m_dir{"local-sdk"};
};

// What the app hears from the advertising SDK, in order; the answers belong to LIFETIME.
struct AdEvents {
    std::vector<std::string> heard;
    eng::Lifetime lifetime;
    // Makes a callback that appends one word to heard, so a test can compare the full sequence of
    // answers at once. The lambda keeps the bare pointer, so pass string literals or text that
    // outlives the callback.
    eng::Callback<void()> Heard(const char* what) {
        return {lifetime, [this, what] { heard.push_back(what); }};
    }
    AdvertisingSdk::InterstitialEvents Interstitial() {
        // These are filled by position: loaded, failed, opened, closed. Another order in
        // InterstitialEvents would compile just as well and mislabel what the tests hear.
        return {Heard("loaded"), Heard("failed"), Heard("opened"), Heard("closed")};
    }
    AdvertisingSdk::RewardedEvents Video() {
        AdvertisingSdk::RewardedEvents events;
        events.onLoaded = Heard("loaded");
        events.onFailedToLoad = Heard("failed");
        events.onOpened = Heard("opened");
        events.onClosed = Heard("closed");
        // The reward is written with its type and its amount cut to a whole number, so one coin is
        // heard as "rewarded coins 1".
        events.onRewarded = {lifetime, [this](const std::string& type, double amount) {
                                 heard.push_back("rewarded " + type + " " +
                                                 std::to_string(static_cast<int>(amount)));
                             }};
        return events;
    }
    AdvertisingSdk::BannerEvents Banner() { return {Heard("failed")}; }
};

using Heard = std::vector<std::string>;

// What the app hands the adverts: a few tips, and lessons whose strokes come from a table.
eng::LocalAdsContent AdsContent() {
    eng::LocalAdsContent content;
    content.tips = {{"ぬ", "ぬ ends with a loop."},
                    {"さ", "さ opens to the right."},
                    {"は", "As a particle, は is read \"wa\"."}};
    // The first text of a lesson is its file, the key handed to strokesOf; it must match a name
    // the table below knows or the lesson has nothing to draw. The third is the kana shown,
    // followed further on by the example word, its reading and its meaning.
    content.lessons = {{"a", "a", "あ", "a", "あめ", "ame", "rain"},
                       {"ka", "ka", "か", "ka", "かさ", "kasa", "umbrella"}};
    // Each stroke is a list of points in drawing order, and the strokes themselves are in writing
    // order. An unknown file gives an empty list, which the tests of passed-over lessons depend
    // on. Both kana here have three strokes of two or more points.
    content.strokesOf = [](const std::string& file) -> eng::LocalStrokes {
        if (file == "a")
            return {{{-130, 95}, {10, 108}, {95, 121}},
                    {{-28, 178}, {-44, 20}, {-30, -158}},
                    {{52, 78}, {-80, -102}, {-124, -44}, {80, 6}, {-6, -196}}};
        if (file == "ka")
            return {{{-150, 60}, {40, 80}, {20, -150}},
                    {{-40, 160}, {-140, -120}},
                    {{90, 100}, {160, 0}}};
        return {};
    };
    return content;
}

// ---- Advertising

TEST_F(LocalSdkTest, AnswersArriveOnALaterFrameNotDuringTheCall) {
    LocalAds ads(AdsContent());
    AdEvents events;
    bool initialized = false;
    ads.Initialize({events.lifetime, [&] { initialized = true; }});
    ads.LoadInterstitial("unit", events.Interstitial());
    // No tick has run yet, so these two checks would catch an SDK that answers from inside
    // Initialize or LoadInterstitial. A caller may thus finish its own set-up after the call and
    // still hear the answer.
    EXPECT_FALSE(initialized);
    EXPECT_TRUE(events.heard.empty());
    Frame();
    EXPECT_TRUE(initialized);
    EXPECT_EQ(events.heard, Heard({"loaded"}));
    EXPECT_TRUE(ads.InterstitialReady());
}

TEST_F(LocalSdkTest, RewardedLessonWatchedToTheEndPaysOnceThenCloses) {
    LocalAds ads(AdsContent());
    AdEvents events;
    ads.LoadRewardedVideo("unit", events.Video());
    Frame();
    ASSERT_TRUE(ads.RewardedVideoReady());
    ads.ShowRewardedVideo();
    // Unlike "loaded", which needed a tick, "opened" is heard before ShowRewardedVideo returns.
    // Showing also uses up the loaded video, so readiness drops in the same call.
    EXPECT_EQ(events.heard, Heard({"loaded", "opened"}));
    EXPECT_FALSE(ads.RewardedVideoReady()) << "a shown video must be loaded again";
    ASSERT_NE(Find("SdkRewardedVideo"), nullptr);

    // With half a second left the countdown still reads 1, because the remaining time is rounded
    // up. The next second of frames crosses the end, where the reward has to be heard before the
    // close.
    Run(LocalAds::kLessonSeconds - 0.5f);
    EXPECT_EQ(events.heard, Heard({"loaded", "opened"})) << "nothing is paid before the end";
    EXPECT_EQ(TextOf("SdkRewardedVideo_Count"), "1");

    Run(1);
    EXPECT_EQ(events.heard, Heard({"loaded", "opened", "rewarded coins 1", "closed"}));
    EXPECT_EQ(Find("SdkRewardedVideo"), nullptr);
    // The extra 20 s would expose a timer that goes on paying after the overlay has gone.
    Run(20);
    EXPECT_EQ(events.heard.size(), 4u) << "paid exactly once";

    // The next video plays again once loaded.
    ads.LoadRewardedVideo("unit", events.Video());
    Frame();
    ads.ShowRewardedVideo();
    EXPECT_NE(Find("SdkRewardedVideo"), nullptr);
}

TEST_F(LocalSdkTest, SkippedLessonClosesWithoutPaying) {
    LocalAds ads(AdsContent());
    AdEvents events;
    ads.LoadRewardedVideo("unit", events.Video());
    Frame();
    ads.ShowRewardedVideo();
    Run(3);
    Tap("SdkRewardedVideo_Skip");
    EXPECT_EQ(events.heard, Heard({"loaded", "opened", "closed"}));
    EXPECT_EQ(Find("SdkRewardedVideo"), nullptr);
    // Runs past the lesson's full length after the skip: a lesson that only hid itself would reach
    // its end here and pay.
    Run(LocalAds::kLessonSeconds + 5);
    EXPECT_EQ(events.heard, Heard({"loaded", "opened", "closed"}));
}

TEST_F(LocalSdkTest, LessonDrawsItsStrokesInOrder) {
    LocalAds ads(AdsContent());
    AdEvents events;
    ads.LoadRewardedVideo("unit", events.Video());
    Frame();
    ads.ShowRewardedVideo();
    Frame();
    auto* lesson = Find("SdkRewardedVideo")->GetComponent<eng::LocalSdkRewardedVideo>();
    // The expected strokes are looked up by the file of the lesson on show, so the test holds
    // whichever lesson comes first.
    auto strokes = AdsContent().strokesOf(lesson->Lesson().file);
    ASSERT_GE(strokes.size(), 2u);
    // Strokes count from 0 here and from 1 in the object names, so stroke 0 is drawn by
    // SdkRewardedVideo_Stroke1.
    auto line = [](std::size_t stroke) {
        return Find("SdkRewardedVideo_Stroke" + std::to_string(stroke + 1))
            ->GetComponent<eng::Line>();
    };
    EXPECT_EQ(line(0)->positionCount(), 0u) << "the board starts empty";
    // Whenever a stroke has begun, the one before it is complete.
    bool allDrawn = false;
    for (int frame = 0; frame < 10 * 60 && !allDrawn; ++frame) {
        Frame();
        // Each frame checks neighbouring pairs. For あ, once the second line has its first point,
        // the first line must hold its 3 points and end at (95, 121). The end point is compared as
        // well as the count, since a stroke still growing towards its last point could already
        // have the full number.
        for (std::size_t k = 1; k < strokes.size(); ++k) {
            if (line(k)->positionCount() == 0) continue;
            ASSERT_EQ(line(k - 1)->positionCount(), strokes[k - 1].size()) << "stroke " << k + 1;
            EXPECT_EQ(line(k - 1)->positions.back().xy(), strokes[k - 1].back());
        }
        // Looking at the last stroke is enough, because the loop above has already required each
        // earlier one to be complete before its successor began.
        allDrawn = line(strokes.size() - 1)->positionCount() == strokes.back().size();
    }
    EXPECT_TRUE(allDrawn) << "the whole kana is drawn within 10 s";
}

// A kana is drawn whole or not at all: lessons whose strokes are missing or cannot be drawn are
// passed over for the next that can; with none left, the lesson shows without strokes.
TEST_F(LocalSdkTest, LessonsWithoutStrokesToDrawArePassedOver) {
    eng::LocalAdsContent content = AdsContent();
    content.lessons = {{"none", "a", "あ", "a", "あめ", "ame", "rain"},
                       {"dot", "a", "あ", "a", "あめ", "ame", "rain"},
                       {"ka", "ka", "か", "ka", "かさ", "kasa", "umbrella"}};
    // The table is copied out before strokesOf is replaced. The new function falls back on this
    // copy; if it called content.strokesOf it would end up calling itself.
    auto drawable = content.strokesOf;
    content.strokesOf = [drawable](const std::string& file) -> eng::LocalStrokes {
        if (file == "dot") return {{{0, 0}, {10, 10}}, {{5, 5}}};  // a stroke of one point
        return drawable(file);
    };
    AdEvents events;
    auto show = [&events](LocalAds& ads) -> eng::LocalSdkRewardedVideo* {
        ads.LoadRewardedVideo("unit", events.Video());
        Frame();
        ads.ShowRewardedVideo();
        Frame();
        GameObject* shown = Find("SdkRewardedVideo");
        return shown ? shown->GetComponent<eng::LocalSdkRewardedVideo>() : nullptr;
    };
    LocalAds ads(content);
    // There are as many rounds as lessons, so the choice is made from successive places in the
    // rotation, and each time it must move past "none" and "dot" to reach "ka". Stroke3 shows that
    // all three of its strokes have a line.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        auto* lesson = show(ads);
        ASSERT_NE(lesson, nullptr);
        EXPECT_EQ(lesson->Lesson().file, "ka");
        EXPECT_NE(Find("SdkRewardedVideo_Stroke3"), nullptr);
        // The lesson is skipped and given 12 frames to go away, so that the next round finds its
        // own overlay rather than this one.
        lesson->Skip();
        Run(0.2f);
    }

    // Whatever the file, the answer is now a single stroke of one point, which cannot be drawn as
    // a line. No lesson qualifies, and one is still shown, with its word but without stroke
    // objects.
    content.strokesOf = [](const std::string&) { return eng::LocalStrokes{{{1, 1}}}; };
    LocalAds strokeless(content);
    auto* lesson = show(strokeless);
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(Find("SdkRewardedVideo_Stroke1"), nullptr);
    EXPECT_EQ(TextOf("SdkRewardedVideo_Word"), lesson->Lesson().word)
        << "the rest of the lesson still shows";
}

// Without tips or lessons there is nothing to fill an advert with: it fails to load.
TEST_F(LocalSdkTest, WithoutContentTheAdvertsFailToLoad) {
    LocalAds ads({});
    AdEvents card, video, banner;
    ads.LoadInterstitial("unit", card.Interstitial());
    ads.LoadRewardedVideo("unit", video.Video());
    ads.ShowBanner("unit", AdvertisingSdk::BannerPosition::Bottom, banner.Banner());
    Frame();
    EXPECT_EQ(card.heard, Heard({"failed"}));
    EXPECT_EQ(video.heard, Heard({"failed"}));
    EXPECT_EQ(banner.heard, Heard({"failed"}));
    EXPECT_FALSE(ads.InterstitialReady());
    EXPECT_FALSE(ads.RewardedVideoReady());
    EXPECT_FALSE(ads.BannerVisible());
    // Showing an advert that failed to load must do nothing. The empty list of roots proves it for
    // both kinds, since an overlay of any name would be found there.
    ads.ShowInterstitial();
    ads.ShowRewardedVideo();
    Run(1);
    EXPECT_TRUE(eng::World::Get().Roots().empty());
}

TEST_F(LocalSdkTest, InterstitialCloseButtonUnlocksAfterTwoSeconds) {
    LocalAds ads(AdsContent());
    AdEvents events;
    ads.LoadInterstitial("unit", events.Interstitial());
    Frame();
    ads.ShowInterstitial();
    EXPECT_EQ(events.heard, Heard({"loaded", "opened"}));
    // These 72 frames leave 0.8 s of the 2 s wait, which the label rounds up to 1. The tap adds 2
    // frames and the next run 18, making 92 frames or about 1.53 s, still inside the wait.
    Run(1.2f);
    EXPECT_EQ(TextOf("SdkInterstitial_CloseText"), "Close in 1");
    Tap("SdkInterstitial_Close");
    Run(0.3f);
    EXPECT_NE(Find("SdkInterstitial"), nullptr) << "closed before the 2 s were up";
    EXPECT_EQ(events.heard, Heard({"loaded", "opened"}));

    // Another 30 frames bring the card to 122, about 2.03 s, and the button unlocks. The label can
    // still be read, so the early tap was dropped rather than kept to close the card once that
    // became possible.
    Run(0.5f);
    EXPECT_EQ(TextOf("SdkInterstitial_CloseText"), "Close  とじる");
    Tap("SdkInterstitial_Close");
    EXPECT_EQ(events.heard, Heard({"loaded", "opened", "closed"}));
    EXPECT_EQ(Find("SdkInterstitial"), nullptr);
    EXPECT_FALSE(ads.InterstitialReady());
    ads.ShowInterstitial();  // not loaded again: nothing opens
    EXPECT_EQ(Find("SdkInterstitial"), nullptr);
}

// The overlays ask the app's translator for every English text when they show it, so a language
// picked while the app runs applies to the next overlay; what it cannot translate stays English.
TEST_F(LocalSdkTest, OverlaysSpeakTheLanguageOfTheMoment) {
    std::string language = "fr";
    const std::map<std::string, std::map<std::string, std::string>> texts = {
        {"ぬ ends with a loop.", {{"fr", "ぬ finit par une boucle."}, {"ja", "ぬは輪で終わる。"}}},
        {"Kana tip  ヒント", {{"fr", "Astuce  ヒント"}, {"ja", "ヒント"}}},
        {"Close in {seconds}", {{"fr", "Fermer dans {seconds}"}, {"ja", "あと{seconds}秒"}}},
        {"Close  とじる", {{"fr", "Fermer  とじる"}}},
        {"Mini-lesson  ミニレッスン", {{"fr", "Mini-leçon  ミニレッスン"}}},
        {"rain", {{"fr", "pluie"}}},
        {"Signed in as {name}", {{"fr", "Connecté en tant que {name}"}}},
    };
    // The function reads language by reference, so assigning that variable changes the answers
    // from the next call on. An empty answer means there is no translation. The keys are the whole
    // English texts with their placeholders: "Close in {seconds}" becomes "Fermer dans {seconds}"
    // first, and the number is put in afterwards, giving "Fermer dans 2".
    eng::SetLocalSdkTranslator([&](const std::string& english) -> std::string {
        auto found = texts.find(english);
        if (found == texts.end() || !found->second.count(language)) return "";
        return found->second.at(language);
    });
    eng::LocalAdsContent content = AdsContent();
    // With one tip and one lesson left, the texts expected below do not depend on which would have
    // come first.
    content.tips.resize(1);     // ぬ
    content.lessons.resize(1);  // あめ
    LocalAds ads(content);
    AdEvents events;
    ads.LoadInterstitial("unit", events.Interstitial());
    Frame();
    ads.ShowInterstitial();
    Frame();
    EXPECT_EQ(TextOf("SdkInterstitial_Title"), "Astuce  ヒント");
    EXPECT_EQ(TextOf("SdkInterstitial_Tip"), "ぬ finit par une boucle.");
    // One frame after opening, about 1.98 s remain, which round up to 2.
    EXPECT_EQ(TextOf("SdkInterstitial_CloseText"), "Fermer dans 2");
    Run(2.2f);
    EXPECT_EQ(TextOf("SdkInterstitial_CloseText"), "Fermer  とじる");
    Tap("SdkInterstitial_Close");
    Run(0.5f);

    ads.LoadRewardedVideo("unit", events.Video());
    Frame();
    ads.ShowRewardedVideo();
    Frame();
    EXPECT_EQ(TextOf("SdkRewardedVideo_Title"), "Mini-leçon  ミニレッスン");
    // The meaning goes through the translator while the reading, having no entry in the table,
    // stays as it was: "ame" beside "pluie".
    EXPECT_EQ(TextOf("SdkRewardedVideo_WordReading"), "ame  ·  pluie");
    EXPECT_EQ(TextOf("SdkRewardedVideo_Caption"), "Stroke order  かきじゅん")
        << "untranslated, the English stays";
    Tap("SdkRewardedVideo_Skip");
    Run(0.5f);

    language = "ja";
    ads.LoadInterstitial("unit", events.Interstitial());
    Frame();
    ads.ShowInterstitial();
    Frame();
    EXPECT_EQ(TextOf("SdkInterstitial_Title"), "ヒント");
    EXPECT_EQ(TextOf("SdkInterstitial_CloseText"), "あと2秒");
    EXPECT_EQ(TextOf("SdkInterstitial_Tip"), "ぬは輪で終わる。");
    Run(2.2f);
    Tap("SdkInterstitial_Close");
    Run(0.5f);

    language = "fr";
    LocalGames games(File("games.txt"));
    games.SignIn({});
    Run(1);
    EXPECT_EQ(TextOf("SdkSignIn_Text"),
              std::string("Connecté en tant que ") + LocalGames::kPlayerName);
}

TEST_F(LocalSdkTest, OverlayStaysOverEveryScreenAndTakesTheTouches) {
    eng::World::Get().LoadScene("DemoScene");
    LocalAds ads(AdsContent());
    AdEvents events;
    ads.LoadInterstitial("unit", events.Interstitial());
    Frame();
    ads.ShowInterstitial();
    Frame();
    GameObject* screenButton = Find("DemoButton");
    ASSERT_NE(screenButton, nullptr);
    eng::Vec2 buttonAt = screenButton->WorldPosition();
    // TopmostAt is asked in world coordinates at the very place of the screen's button. The card's
    // dim layer must answer there, even where the card itself draws nothing to press.
    GameObject* top = eng::PointerRouter::TopmostAt(buttonAt.x, buttonAt.y);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->name, "SdkInterstitial_Dim") << "the screen below must not get touches";

    eng::World::Get().LoadScene("DemoScene");  // a screen change while the card is open
    Frame();
    // The overlay has to outlive the scene change, or the app would wait for a "closed" that never
    // comes. The close below shows that its button and its events also still work after the
    // change.
    ASSERT_NE(Find("SdkInterstitial"), nullptr);
    Run(2);
    Tap("SdkInterstitial_Close");
    EXPECT_EQ(events.heard, Heard({"loaded", "opened", "closed"}));
}

// The banner rotates the tips, on a timer and on a tap; a banner shown again goes on from there.
TEST_F(LocalSdkTest, BannerRotatesTheTipsAcrossBanners) {
    LocalAds ads(AdsContent());
    ads.ShowBanner("unit", AdvertisingSdk::BannerPosition::Bottom, {});
    Frame();
    EXPECT_EQ(TextOf("SdkBanner_Kana"), "ぬ");
    EXPECT_NE(TextOf("SdkBanner_Text").find("ぬ ends with a loop."), std::string::npos);
    // By now a little over 8 s have passed, enough for one turn of the timer and too little for a
    // second.
    Run(8.1f);
    EXPECT_EQ(TextOf("SdkBanner_Kana"), "さ");
    Tap("SdkBanner");
    EXPECT_EQ(TextOf("SdkBanner_Kana"), "は");
    // The place in the rotation belongs to ads and not to the strip, which is removed here. ぬ gave
    // way to さ by the timer and to は by the tap, so the next strip starts at the tip after は,
    // which wraps round to ぬ.
    ads.HideBanner();
    Frame();
    ads.ShowBanner("unit", AdvertisingSdk::BannerPosition::Bottom, {});
    Frame();
    EXPECT_EQ(TextOf("SdkBanner_Kana"), "ぬ") << "after the last tip, the first again";
}

TEST_F(LocalSdkTest, BannerTakesOnlyTouchesInsideItsStrip) {
    // An object the size of the window plays the app's screen: wherever the banner does not take a
    // touch, this one must be found.
    GameObject* screen = eng::World::Get().CreateObject("WholeScreen");
    screen->size = {720, 1280};
    screen->AddComponent<eng::BoxCollider>();
    LocalAds ads(AdsContent());
    ads.ShowBanner("unit", AdvertisingSdk::BannerPosition::Bottom, {});
    Frame();
    ASSERT_TRUE(ads.BannerVisible());
    GameObject* banner = Find("SdkBanner");
    ASSERT_NE(banner, nullptr);
    // World y grows upwards with 0 in the middle, so the bottom edge is at -640 and the strip's
    // centre lies 50 above it. The point -600 is 10 below that centre and inside; -530 is 60 above
    // it and outside.
    EXPECT_FLOAT_EQ(banner->localPosition.y, -590);
    EXPECT_EQ(eng::PointerRouter::TopmostAt(0, -600), banner);
    EXPECT_EQ(eng::PointerRouter::TopmostAt(0, -530), screen) << "just above the strip";
    EXPECT_EQ(eng::PointerRouter::TopmostAt(0, 0), screen);

    ads.HideBanner();
    // BannerVisible changes within the call, while the strip itself leaves the world on the next
    // tick. Code that asks right after hiding must rely on the former and not on finding the
    // object.
    EXPECT_FALSE(ads.BannerVisible());
    Frame();
    EXPECT_EQ(Find("SdkBanner"), nullptr);
    EXPECT_EQ(eng::PointerRouter::TopmostAt(0, -600), screen);

    // Hidden and shown again within one frame: the new strip stays.
    ads.ShowBanner("unit", AdvertisingSdk::BannerPosition::Bottom, {});
    ads.HideBanner();
    ads.ShowBanner("unit", AdvertisingSdk::BannerPosition::Top, {});
    // This tick clears away the bottom strip that was hidden a moment ago, and it must not take
    // the top one with it. The height of 590 tells which of the two is left.
    Frame();
    EXPECT_TRUE(ads.BannerVisible());
    banner = Find("SdkBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_FLOAT_EQ(banner->localPosition.y, 590);
    ads.HideBanner();
    Frame();
    EXPECT_EQ(Find("SdkBanner"), nullptr);
}

TEST_F(LocalSdkTest, MissingTemplatesBehaveAsClosedAtOnce) {
    // The folder does not exist, so the overlays have no template to be built from. The content is
    // still there, which is why loading succeeds and the trouble shows only on opening. SetUp puts
    // the root back for the next test.
    eng::Resources::SetRoot(File("no-assets"));
    LocalAds ads(AdsContent());
    AdEvents card, video;
    ads.LoadInterstitial("unit", card.Interstitial());
    ads.LoadRewardedVideo("unit", video.Video());
    Frame();
    ads.ShowInterstitial();
    ads.ShowRewardedVideo();
    ads.ShowBanner("unit", AdvertisingSdk::BannerPosition::Bottom, {});
    Run(0.1f);
    // An app that pauses on "opened" waits for "closed" to go on, so both must come even though
    // nothing could be shown.
    EXPECT_EQ(card.heard, Heard({"loaded", "opened", "closed"}));
    EXPECT_EQ(video.heard, Heard({"loaded", "opened", "closed"})) << "no lesson, no reward";
    EXPECT_FALSE(ads.BannerVisible());

    LocalGames games(File("games.txt"));
    games.ShowAchievementsUI();
    games.ShowLeaderboardUI("board");
    games.SignIn({});
    Run(1);
    EXPECT_TRUE(eng::World::Get().Roots().empty());
}

TEST_F(LocalSdkTest, AClearedWorldDoesNotLeaveTheSdkThinkingAnAdIsOpen) {
    LocalAds ads(AdsContent());
    AdEvents events;
    ads.LoadInterstitial("unit", events.Interstitial());
    ads.ShowBanner("unit", AdvertisingSdk::BannerPosition::Bottom, {});
    Frame();
    ads.ShowInterstitial();
    // Clearing the world removes the card and the strip without their closing in the usual way.
    // The SDK has to notice that they are gone; if it went on counting the card as open, the
    // second ShowInterstitial below would open nothing.
    eng::World::Get().Clear();
    EXPECT_FALSE(ads.BannerVisible());
    ads.LoadInterstitial("unit", events.Interstitial());
    Frame();
    ads.ShowInterstitial();
    EXPECT_NE(Find("SdkInterstitial"), nullptr);
    ads.ShowBanner("unit", AdvertisingSdk::BannerPosition::Bottom, {});
    EXPECT_TRUE(ads.BannerVisible());
}

// The tip card stays rare: once in three visits at most, and never twice within five minutes
// of the app's clock, however many visits come between.
TEST_F(LocalSdkTest, TipCardComesOnceInSoManyVisitsAndNeverTwiceWithinTheGap) {
    eng::Clock::SetVirtual(eng::DateTime::FromLocal(2026, 1, 5, 10));
    eng::LocalAdsContent content = AdsContent();
    content.cardEveryVisits = 3;
    content.cardGapSeconds = 300;
    LocalAds ads(std::move(content));
    AdEvents events;
    // Each visit loads the card and, leaving after SECONDS on the screen, asks to show it.
    const auto visit = [&](double seconds) {
        ads.LoadInterstitial("unit", events.Interstitial());
        Frame();
        eng::Clock::Advance(seconds);
        // Readiness is asked at the moment of leaving, after the clock has moved, and the check
        // below demands that ShowInterstitial agree with it: a card opens exactly when it was
        // announced as ready.
        const bool shown = ads.InterstitialReady();
        ads.ShowInterstitial();
        EXPECT_EQ(Find("SdkInterstitial") != nullptr, shown);
        if (shown) {
            Run(2.1f);
            Tap("SdkInterstitial_Close");
        }
        return shown;
    };
    // Both conditions must hold together. Visit 7 is the fourth since the card but comes 90 + 100
    // = 190 s after it, short of 300. Visit 8 adds 120 s and passes. Visit 9 has time enough and
    // fails on the number of visits, which started again with the last card.
    struct Step {
        double seconds;
        bool shown;
    } steps[] = {{30, false},  {30, false}, {30, true},   // the third visit
                 {30, false},  {30, false}, {30, false},  // three more, but 90 s after the card
                 {100, false}, {120, true},               // 310 s after it
                 {400, false}};                           // long enough ago, but one visit since
    for (std::size_t n = 0; n < std::size(steps); ++n)
        EXPECT_EQ(visit(steps[n].seconds), steps[n].shown) << "visit " << n + 1;
    // The clock is shared by the whole process, so later tests would otherwise read the frozen
    // time.
    eng::Clock::UseSystem();
}

// The card's tip and the lesson's kana follow what the learner just worked on, most telling
// first: an authored one about it, or else one the app makes for it.
TEST_F(LocalSdkTest, CardAndLessonFollowTheKanaJustPractised) {
    std::vector<std::string> focus;
    eng::LocalAdsContent content = AdsContent();
    // The list is captured by reference and asked for anew, so each case below sets its own focus
    // without building another LocalAds.
    content.focusKana = [&focus] { return focus; };
    // The app makes a tip and a lesson for き alone.
    content.tipOf = [](const std::string& kana) -> std::optional<eng::LocalTip> {
        if (kana != "き") return std::nullopt;
        return eng::LocalTip{"き", "き [ki]   きしゃ (kisha)"};
    };
    content.lessonOf = [](const std::string& kana) -> std::optional<eng::LocalLesson> {
        if (kana != "き") return std::nullopt;
        return eng::LocalLesson{"ki", "ki", "き", "ki", "きしゃ", "kisha", "steam train"};
    };
    // The earlier table is copied into the capture before being replaced. The lesson for き borrows
    // the strokes of か, because a lesson without strokes to draw would be passed over and never
    // reach the screen.
    content.strokesOf = [strokesOf = content.strokesOf](const std::string& file) {
        return file == "ki" ? strokesOf("ka") : strokesOf(file);
    };
    LocalAds ads(std::move(content));
    AdEvents events;
    // The order of the focus outranks where a text comes from: き gets the tip made for it although
    // さ has an authored one. A kana with neither is skipped, separately for tip and lesson: for ゐ,
    // さ, あ the tip comes from さ, but さ has no lesson, so the lesson is あ.
    struct Case {
        std::vector<std::string> focus;
        std::string tip, lesson;
    } cases[] = {
        {{"は", "あ"}, "As a particle, は is read \"wa\".", "あ"},
        {{"ぬ", "か"}, "ぬ ends with a loop.", "か"},
        {{"き", "さ", "あ"}, "き [ki]   きしゃ (kisha)", "き"},  // made for the first kana
        {{"ゐ", "さ", "あ"}, "さ opens to the right.", "あ"},
    };
    for (const Case& c : cases) {
        focus = c.focus;
        ads.LoadInterstitial("unit", events.Interstitial());
        Frame();
        ads.ShowInterstitial();
        Frame();
        EXPECT_EQ(TextOf("SdkInterstitial_Tip"), c.tip);
        Run(2.1f);
        Tap("SdkInterstitial_Close");
        ads.LoadRewardedVideo("unit", events.Video());
        Frame();
        ads.ShowRewardedVideo();
        Frame();
        EXPECT_EQ(TextOf("SdkRewardedVideo_Kana"), c.lesson);
        ads.CloseOverlayOnBackKey();
        Run(1);
        ASSERT_EQ(Find("SdkRewardedVideo"), nullptr);
    }
}

// ---- Game services

// Collects the asynchronous answers of the game services.
struct GamesAnswers {
    std::vector<eng::AchievementState> achievements;
    std::vector<eng::LeaderboardScore> top;
    eng::LeaderboardScore own;
    // Answers are collected in the order they arrive, one per report, while the lists above are
    // replaced as a whole by each load.
    std::vector<bool> oks;
    eng::Lifetime lifetime;
    eng::Callback<void(bool)> Ok() {
        return {lifetime, [this](bool ok) { oks.push_back(ok); }};
    }
    eng::GameServicesSdk::AchievementsCallback Achievements() {
        return {lifetime,
                [this](const std::vector<eng::AchievementState>& list) { achievements = list; }};
    }
    eng::GameServicesSdk::ScoresCallback Scores() {
        return {lifetime, [this](const std::vector<eng::LeaderboardScore>& board,
                                 const eng::LeaderboardScore& mine) {
                    top = board;
                    own = mine;
                }};
    }
};

void SignIn(LocalGames& games) {
    bool answered = false;
    eng::Lifetime caller;
    games.SignIn({caller, [&](bool ok) { answered = ok; }});
    // Ticks until the answer comes, for at most 60 frames or one second. The variable takes the
    // value of the answer itself, so a refused sign-in fails the check below just as silence does.
    // The note it puts on the screen may still be showing on return.
    for (int i = 0; i < 60 && !answered; ++i) eng::World::Get().Tick(1.f / 60);
    ASSERT_TRUE(answered);
}

TEST_F(LocalSdkTest, AchievementsAndBestTimesPersistInTheirOwnFile) {
    const std::string path = File("games.txt");
    {
        LocalGames games(path);
        EXPECT_FALSE(games.SignedIn());
        SignIn(games);
        EXPECT_EQ(games.PlayerName(), "Player");
        GamesAnswers answers;
        games.ReportProgress("achievement_row_a", 100, answers.Ok());
        games.ReportProgress("achievement_row_a", 100, answers.Ok());  // again: harmless
        games.IncrementAchievement("achievement_row_ka", 1, answers.Ok());
        // Partial progress is accepted and answered with true, yet it earns nothing: after
        // reopening, the list holds two achievements and this one is not among them.
        games.ReportProgress("achievement_half_done", 50, answers.Ok());
        for (long long ms : {70000LL, 65000LL, 80000LL})
            games.ReportScore("board_p", ms, answers.Ok());
        games.ReportScore("board_w", 123456, answers.Ok());
        Frame();
        // Eight reports were made: four on achievements, three times for board_p and one for
        // board_w. A slower time such as 80000 after 65000 is also answered with true, though the
        // best stays 65000.
        EXPECT_EQ(answers.oks, std::vector<bool>(8, true));
    }
    // The first LocalGames is gone by the end of the block above, so what this one knows can come
    // from nowhere but the file.
    LocalGames reopened(path);
    SignIn(reopened);
    GamesAnswers answers;
    reopened.LoadAchievements(answers.Achievements());
    reopened.LoadScores("board_p", 3, answers.Scores());
    Frame();
    ASSERT_EQ(answers.achievements.size(), 2u);
    EXPECT_EQ(answers.achievements[0].id, "achievement_row_a");
    EXPECT_EQ(answers.achievements[1].id, "achievement_row_ka");
    EXPECT_TRUE(answers.achievements[0].completed);
    EXPECT_EQ(answers.own.value, 65000) << "the lowest time wins";
    EXPECT_EQ(reopened.Records().Best("board_w"), 123456);
}

TEST_F(LocalSdkTest, ReportsAreRefusedWhenSignedOutOrUnsafe) {
    const std::string path = File("games.txt");
    LocalGames games(path);
    GamesAnswers answers;
    games.ReportProgress("achievement_row_a", 100, answers.Ok());
    games.ReportScore("board_p", 60000, answers.Ok());
    Frame();
    EXPECT_EQ(answers.oks, std::vector<bool>({false, false})) << "signed out";
    SignIn(games);
    answers.oks.clear();
    // Tabs separate the fields of the records file and newlines its lines, so an id holding either
    // would be read back as different fields or as another record. An empty id, a time that is not
    // above zero and an increment of zero are refused in the same way.
    games.ReportProgress("achievement\nforged", 100, answers.Ok());
    games.ReportProgress("tab\tid", 100, answers.Ok());
    games.ReportProgress("", 100, answers.Ok());
    games.ReportScore("board\np", 60000, answers.Ok());
    games.ReportScore("board_p", 0, answers.Ok());
    games.ReportScore("board_p", -5, answers.Ok());
    games.IncrementAchievement("achievement_row_a", 0, answers.Ok());
    Frame();
    EXPECT_EQ(answers.oks, std::vector<bool>(7, false));
    EXPECT_TRUE(games.Records().Completed().empty());
    EXPECT_TRUE(games.Records().Bests().empty());

    games.ReportProgress("achievement_row_a", 100, {});
    // No frame has run since the report, so finding the achievement here shows that the file is
    // written during the call and not when the answer is delivered.
    eng::LocalGameRecords reread;
    EXPECT_EQ(reread.Load(path), eng::LocalGameRecords::LoadResult::Loaded);
    EXPECT_EQ(reread.Completed(), std::vector<std::string>({"achievement_row_a"}));
}

struct DamagedCase {
    const char* name;
    const char* content;  // nullptr: no file at all
    std::vector<std::string> completed;
    std::map<std::string, long long> bests;
};

// Every line that parses is kept; the damaged file goes aside and a sound one takes its place.
TEST_F(LocalSdkTest, DamagedRecordsKeepEveryLineThatParsesWithALogLine) {
    // A sound file starts with a header line, then has one record per line: "a" with an
    // achievement, or "t" with a board and its milliseconds. Lines are judged one by one, so a bad
    // line or a missing header costs no other record. A time must be a number to its end: "12ab"
    // is dropped, not read as 12.
    const DamagedCase cases[] = {
        {"missing", nullptr, {}, {}},
        {"not ours", "hello world\n", {}, {}},
        {"empty", "", {}, {}},
        {"unknown line",
         "kana-local-games 1\na\tachievement_row_a\nx\ty\nt\tboard_w\t61000\n",
         {"achievement_row_a"},
         {{"board_w", 61000}}},
        {"no header", "t\tboard_w\t61000\nz\n", {}, {{"board_w", 61000}}},
        {"time not a number",
         "kana-local-games 1\nt\tboard_p\t12ab\nt\tboard_w\t9000\n",
         {},
         {{"board_w", 9000}}},
        {"negative time", "kana-local-games 1\nt\tboard_p\t-5\n", {}, {}},
        {"cut short",
         "kana-local-games 1\na\tachievement_row_a\nt\tboard_p\n",
         {"achievement_row_a"},
         {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = File(std::string("records-") + c.name + ".txt");
        // The pointer is tested, not the text: "" writes an empty file, which counts as damaged,
        // while nullptr leaves no file and so nothing to keep aside.
        if (c.content) std::ofstream(path, std::ios::binary) << c.content;
        eng::Log::ClearRecent();
        LocalGames games(path);
        EXPECT_EQ(games.Records().Completed(), c.completed);
        EXPECT_EQ(games.Records().Bests(), c.bests);
        EXPECT_TRUE(Logged(path)) << "the log names the file";
        if (c.content) {
            EXPECT_TRUE(std::filesystem::exists(path + ".damaged")) << "kept aside";
            eng::LocalGameRecords rewritten;
            // Nothing has been reported yet, so the sound file read here was already written when
            // LocalGames opened the damaged one.
            EXPECT_EQ(rewritten.Load(path), eng::LocalGameRecords::LoadResult::Loaded);
            EXPECT_EQ(rewritten.Bests(), c.bests);
        }

        // The next record writes a sound file again.
        SignIn(games);
        games.ReportScore("board_p", 61000, {});
        eng::LocalGameRecords reread;
        EXPECT_EQ(reread.Load(path), eng::LocalGameRecords::LoadResult::Loaded);
        EXPECT_EQ(reread.Best("board_p"), 61000);
    }
}

// A second damage goes aside under a name of its own: the first copy, with its times, stays.
TEST_F(LocalSdkTest, EachDamagedFileIsKeptUnderANameOfItsOwn) {
    const std::string path = File("records.txt");
    for (const char* best : {"61000", "59000"}) {
        // Opening for writing empties the file first, so the second round replaces the sound file
        // left by the first with a damaged one of its own. The lone "?" is the line that does not
        // parse.
        std::ofstream(path, std::ios::binary)
            << "kana-local-games 1\nt\tboard_w\t" << best << "\n?\n";
        LocalGames games(path);
    }
    std::ifstream first(path + ".damaged"), second(path + ".damaged-2");
    const std::string a((std::istreambuf_iterator<char>(first)), {});
    const std::string b((std::istreambuf_iterator<char>(second)), {});
    EXPECT_NE(a.find("61000"), std::string::npos);
    EXPECT_NE(b.find("59000"), std::string::npos);
}

struct RankCase {
    long long own;  // 0: no time of the player's
    int count;
    int expectedRank;
    std::size_t expectedTop;
};

TEST_F(LocalSdkTest, LoadScoresRanksThePlayerAmongTheRivals) {
    // The rivals' fixed times: 74200, 98650, 131900.
    const RankCase cases[] = {
        {60000, 3, 1, 3},  {80000, 3, 2, 3},   {74200, 3, 1, 3},  // a tie goes to the player
        {200000, 3, 4, 3}, {200000, 10, 4, 4}, {0, 3, 0, 3},     {80000, 0, 2, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.own) + " top " + std::to_string(c.count));
        // The records outlive LocalGames and the lowest time wins, so the 60000 of the first case
        // would otherwise stay the best in those after it.
        std::filesystem::remove(File("games.txt"));
        LocalGames games(File("games.txt"));
        SignIn(games);
        if (c.own) games.ReportScore("board_p", c.own, {});
        GamesAnswers answers;
        games.LoadScores("board_p", c.count, answers.Scores());
        Frame();
        EXPECT_EQ(answers.own.rank, c.expectedRank);
        if (c.own) {
            EXPECT_EQ(answers.own.value, c.own);
        }
        ASSERT_EQ(answers.top.size(), c.expectedTop);
        for (std::size_t i = 0; i < answers.top.size(); ++i) {
            EXPECT_EQ(answers.top[i].rank, static_cast<int>(i + 1));
            if (i) {
                EXPECT_LE(answers.top[i - 1].value, answers.top[i].value);
            }
        }
        // Looks for the player's own row when the rank falls inside the list. Rank 0 and rank 4 of
        // 3 have no such row, and the condition also keeps the index within the vector.
        if (c.expectedRank >= 1 && c.expectedRank <= static_cast<int>(c.expectedTop)) {
            EXPECT_EQ(answers.top[c.expectedRank - 1].playerName, "Player");
        }
    }
}

// The names the app gives the list screens; an id it does not name is shown as it is.
eng::LocalGamesContent GameNames() {
    // The first text is the group and the second the name within it. An empty group leaves out the
    // detail line, and a name that is wholly empty makes the screen fall back on the id.
    return {[](const std::string& id) -> eng::LocalGameName {
                if (id == "ach_row_ka") return {"Hiragana handwriting", "か row cleared"};
                if (id == "ach_open") return {"", "World record open"};
                return {};
            },
            [](const std::string& id) -> eng::LocalGameName {
                if (id == "lb_p") return {"Hiragana", "Pronunciation test"};
                if (id == "lb_w") return {"", "Word test"};
                return {};
            }};
}

TEST_F(LocalSdkTest, AchievementAndLeaderboardScreensListTheRecordsAndClose) {
    LocalGames games(File("games.txt"), GameNames());
    SignIn(games);
    games.ReportProgress("ach_row_ka", 100, {});
    games.ReportProgress("ach_open", 100, {});
    games.ReportProgress("CgkIq8nR9ZIeEAIQAQ", 100, {});
    games.ReportScore("lb_p", 80000, {});
    games.ReportScore("lb_w", 90000, {});
    games.ReportScore("lb_unnamed", 100000, {});
    Run(3);  // the sign-in note has gone

    games.ShowAchievementsUI();
    Frame();
    EXPECT_EQ(TextOf("SdkAchievements_Subtitle"), "3 achievements earned");
    // The screen turns the order round: LoadAchievements lists the earliest first, while here the
    // last one reported is at the top.
    EXPECT_EQ(TextOf("SdkAchievements_List_Row0_Title"), "CgkIq8nR9ZIeEAIQAQ") << "newest first";
    EXPECT_EQ(Find("SdkAchievements_List_Row0_Detail"), nullptr) << "no group, no detail line";
    EXPECT_EQ(TextOf("SdkAchievements_List_Row1_Title"), "World record open");
    EXPECT_EQ(Find("SdkAchievements_List_Row1_Detail"), nullptr);
    EXPECT_EQ(TextOf("SdkAchievements_List_Row2_Title"), "か row cleared");
    EXPECT_EQ(TextOf("SdkAchievements_List_Row2_Detail"), "Hiragana handwriting");
    Run(0.5f);
    Tap("SdkAchievements_Close");
    Frame();
    EXPECT_EQ(Find("SdkAchievements"), nullptr);

    games.ShowLeaderboardUI("lb_p");
    Frame();
    // Group and name are joined into one phrase, with the name's first letter made small.
    EXPECT_EQ(TextOf("SdkLeaderboard_Subtitle"), "Hiragana pronunciation test");
    // The 80000 ms reported above lie behind the fastest rival's 74200, so the player stands in
    // the second row, called "You" there rather than by name. They read as 1 minute and 20
    // seconds.
    EXPECT_EQ(TextOf("SdkLeaderboard_List_Row1_Title"), "You");
    EXPECT_EQ(TextOf("SdkLeaderboard_List_Row1_Value"), "01 : 20 : 000");
    Run(0.5f);
    Tap("SdkLeaderboard_Close");
    Frame();

    games.ShowLeaderboardUI("");  // every board with a time, in the order of their ids
    Frame();
    // A board with a group puts it in the title and moves the name down to the detail, before
    // "your best". Without a group the name is the title, and without any name the id is.
    const std::pair<const char*, const char*> boards[] = {
        {"Hiragana", "Pronunciation test · your best"},
        {"lb_unnamed", "Your best"},
        {"Word test", "Your best"},
    };
    for (std::size_t i = 0; i < std::size(boards); ++i) {
        std::string row = "SdkLeaderboard_List_Row" + std::to_string(i);
        EXPECT_EQ(TextOf(row + "_Title"), boards[i].first);
        EXPECT_EQ(TextOf(row + "_Detail"), boards[i].second);
    }
    EXPECT_EQ(TextOf("SdkLeaderboard_List_Row0_Value"), "01 : 20 : 000");
    Run(0.5f);
    Tap("SdkLeaderboard_Close");
    Frame();
    EXPECT_EQ(Find("SdkLeaderboard"), nullptr);
}

// Written as the menu's time-challenge page writes them; past an hour the minutes go on.
TEST(LocalSdkNames, TimesReadAsMinutesSecondsAndMilliseconds) {
    // Minutes are not split into hours: 3723004 is 62 * 60000 + 3 * 1000 + 4, written "62 : 03 :
    // 004". The parts are padded with zeros to two, two and three digits.
    const std::pair<long long, const char*> cases[] = {
        {62345, "01 : 02 : 345"},  {0, "00 : 00 : 000"},     {59999, "00 : 59 : 999"},
        {600000, "10 : 00 : 000"}, {74200, "01 : 14 : 200"}, {3723004, "62 : 03 : 004"},
    };
    for (auto& [ms, text] : cases) EXPECT_EQ(eng::FormatBoardTime(ms), text) << ms;
}

}  // namespace

// ---- The back key over the SDKs' own screens

TEST_F(LocalSdkTest, TheBackKeyClosesOnlyWhatTheSdksHaveOpen) {
    LocalAds ads(AdsContent());
    LocalGames games(File("games.txt"), GameNames());
    // The answer tells whether the key was used up. With nothing open both say no, which leaves
    // the key to the app's own screens.
    EXPECT_FALSE(ads.CloseOverlayOnBackKey());
    EXPECT_FALSE(games.CloseOverlayOnBackKey());

    // The interstitial keeps the key until it may be closed, then closes.
    AdEvents advert;
    ads.LoadInterstitial("unit", advert.Interstitial());
    Frame();
    ads.ShowInterstitial();
    Run(0.5f);
    // Half a second in, the card may not close yet, but the key is still taken; answering false
    // would let the screen underneath act on it while covered.
    EXPECT_TRUE(ads.CloseOverlayOnBackKey());
    Frame();
    EXPECT_NE(Find("SdkInterstitial"), nullptr);
    Run(2);
    EXPECT_TRUE(ads.CloseOverlayOnBackKey());
    Run(0.5f);
    EXPECT_EQ(Find("SdkInterstitial"), nullptr);
    EXPECT_EQ(advert.heard, Heard({"loaded", "opened", "closed"}));
    EXPECT_FALSE(ads.CloseOverlayOnBackKey());

    // The lesson is skipped: it closes without its reward.
    AdEvents lesson;
    ads.LoadRewardedVideo("unit", lesson.Video());
    Frame();
    ads.ShowRewardedVideo();
    Run(1);
    EXPECT_TRUE(ads.CloseOverlayOnBackKey());
    // Runs beyond the lesson's full length, so a reward still due after the skip would be heard.
    Run(LocalAds::kLessonSeconds + 1);
    EXPECT_EQ(Find("SdkRewardedVideo"), nullptr);
    EXPECT_EQ(lesson.heard, Heard({"loaded", "opened", "closed"}));

    // Two lists open: the key closes the one on top first.
    SignIn(games);
    Run(3);
    games.ShowLeaderboardUI("");
    Frame();
    games.ShowAchievementsUI();
    Frame();
    // The achievements were opened last and lie on top, so one press must close them and leave the
    // leaderboard standing. A press takes down a single list, and the third finds nothing left to
    // close.
    EXPECT_TRUE(games.CloseOverlayOnBackKey());
    Run(0.5f);
    EXPECT_EQ(Find("SdkAchievements"), nullptr);
    EXPECT_NE(Find("SdkLeaderboard"), nullptr);
    EXPECT_TRUE(games.CloseOverlayOnBackKey());
    Run(0.5f);
    EXPECT_EQ(Find("SdkLeaderboard"), nullptr);
    EXPECT_FALSE(games.CloseOverlayOnBackKey());
}
