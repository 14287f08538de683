/*
 * Runs the advertising manager against a fake SDK and a clock the tests can set. A test writes a
 * scene as XML, loads it, attaches doubles to the objects the manager calls by name, and waits for
 * the SDK's answers to arrive. It then reads the outcome from the doubles' records, the coins, the
 * progress store, the fake's counters and the current scene. The doubles can be attached after the
 * load and not before, because the load creates the objects they sit on. The fake and the store
 * are shared by the cases of a looping test, so such loops reset what an earlier case could leave
 * behind.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "ads/CKoukokuManager.h"
#include "ads/RewardVideoHooks.h"
#include "content/StoreKeys.h"
#include "platform/widgets/Tweens.h"
#include "platform/widgets/Widgets.h"
#include "quiz/RetryVideoHooks.h"

namespace {

using services_test::LogContains;
using services_test::ServicesTest;

// ---- doubles of the screens' components ----

class ScreenStateDouble : public eng::Component, public IRewardVideoScreenState {
  public:
    const char* ClassName() const override { return "ScreenStateDouble"; }
    // The value starts at true, so a later check for false passes only if the manager really made
    // this call.
    void SetMoviePlayButtonShow(bool bShow) override { m_IsMoviePlayButtonShow = bShow; }
    bool m_IsMoviePlayButtonShow = true;  // the button is up when a video is offered
};

class OfferDouble : public eng::Component, public IRewardVideoOffer {
  public:
    const char* ClassName() const override { return "OfferDouble"; }
    void RewardVideoLoad() override { ++calls; }
    int calls = 0;
};

class ResultDialogDouble : public eng::Component, public IRewardVideoResultDialog {
  public:
    const char* ClassName() const override { return "ResultDialogDouble"; }
    // Messages are kept in order, so comparing the whole vector catches a missing, repeated or
    // misplaced one.
    void ShowRewardVideoResult(const std::string& strNaiyou) override {
        messages.push_back(strNaiyou);
    }
    std::vector<std::string> messages;
};

class OfferDialogDouble : public eng::Component, public IRewardVideoOfferDialog {
  public:
    const char* ClassName() const override { return "OfferDialogDouble"; }
    void StartCloseDialogAnimation() override { ++closes; }
    int closes = 0;
};

class TestStateDouble : public eng::Component, public ITestRewardVideoState {
  public:
    const char* ClassName() const override { return "TestStateDouble"; }
    void SetSChallenge(bool b) override { m_IsSChallenge = b; }
    void SetAnswerLocks(bool b) override { locks = b; }
    bool m_IsSChallenge = false;
    bool locks = false;
};

class CounterDouble : public eng::Component, public IRetryStartCounter {
  public:
    const char* ClassName() const override { return "CounterDouble"; }
    void SetCount(int n) override { m_nCount = n; }
    // Stores the count in force at this moment: a start that came before SetCount would be
    // recorded as 0 instead of the expected 5.
    void CounterStart() override { starts.push_back(m_nCount); }
    int m_nCount = 0;
    std::vector<int> starts;  // the count at each start
};

class QuizDouble : public eng::Component, public IRetryQuestionList {
  public:
    const char* ClassName() const override { return "QuizDouble"; }
    void SetSaiChallenge() override { ++retries; }
    int retries = 0;
};

class ResultPageDouble : public eng::Component, public ITestResultPage {
  public:
    const char* ClassName() const override { return "ResultPageDouble"; }
    void ResultAnimationStart() override { ++starts; }
    int starts = 0;
};

// Counts the interstitial loads the manager asks for.
class CountingAds : public eng::FakeAds {
  public:
    // Counts first and then forwards to the fake, so the load still succeeds or fails by the state
    // the test has set.
    void LoadInterstitial(const std::string& unitId, InterstitialEvents events) override {
        ++interstitialLoads;
        FakeAds::LoadInterstitial(unitId, std::move(events));
    }
    int interstitialLoads = 0;
};

// ---- screens ----

struct PracticeSide {
    // A scene and the names of the two objects that carry its listeners: ScreenStateDouble goes on
    // eventController, OfferDouble on loadController. The names differ from screen to screen, so
    // the manager has to pick the right pair for the scene it runs in.
    const char* scene;
    const char* eventController;
    const char* loadController;
};
constexpr PracticeSide kWrite{"WritePracticeScene", "WritePracticeSceneEventManeger",
                              "LoadManeger"};
constexpr PracticeSide kMenu{"MainMenuScene", "MainMenuSceneEventManeger", "CLoadManeger"};
constexpr PracticeSide kCards{"PicturePracticeScene", "PicturePracticeSceneEventManeger",
                              "PicturePracticeSceneLoadManeger"};

// Builds the manager's object with its two request settings as attributes, so a test decides per
// screen whether a banner or an interstitial is asked for.
std::string AdsManagerXml(bool banner, bool interstitial) {
    return std::string(
               "<Object name=\"AdsManager\"><Component class=\"CKoukokuManager\" "
               "m_IsRequestBanner=\"") +
           (banner ? "true" : "false") + "\" m_IsRequestInterstitial=\"" +
           (interstitial ? "true" : "false") + "\"/></Object>";
}

// Opens the two kinds of screen the manager serves: the practice side, where a video pays coins,
// and the test screen, where it buys a retry. Both helpers return pointers into the loaded scene,
// which are good until the world is cleared or another scene is loaded.
class KoukokuManagerTest : public ServicesTest {
  protected:
    struct Practice {
        CKoukokuManager* ads = nullptr;
        ScreenStateDouble* state = nullptr;
        OfferDouble* offer = nullptr;
        ResultDialogDouble* dialog = nullptr;
    };

    // Opens a practice-side screen with its dim layer, dialog, coin display and controllers,
    // and lets the manager start and its video load.
    Practice OpenPractice(const PracticeSide& screen, bool banner = false,
                          bool interstitial = false) {
        WriteScene(screen.scene,
                   AdsManagerXml(banner, interstitial) +
                       "<Object name=\"Dialog\"><Image shape=\"rect\" color=\"#000000CC\"/>"
                       "<Component class=\"CDialogAlphaAnimation\"/></Object>"
                       "<Object name=\"DialogBox\"/><Object name=\"CoinPlusButton\"/>"
                       "<Object name=\"CoreStateBar_Text\"><Text text=\"0\"/></Object>"
                       "<Object name=\"" +
                       std::string(screen.eventController) + "\"/><Object name=\"" +
                       screen.loadController + "\"/>");
        eng::World::Get().LoadScene(screen.scene);
        Practice p;
        p.ads = ComponentOn<CKoukokuManager>("AdsManager");
        p.state = Attach<ScreenStateDouble>(screen.eventController);
        p.offer = Attach<OfferDouble>(screen.loadController);
        p.dialog = Attach<ResultDialogDouble>("DialogBox");
        // Lets the manager start and the first loads answer; the fake reports a failing
        // interstitial after 0.1 s, so 0.2 s is enough to see the result.
        Wait(0.2f);
        return p;
    }

    struct TestScreen {
        CKoukokuManager* ads = nullptr;
        OfferDialogDouble* offerDialog = nullptr;
        TestStateDouble* state = nullptr;
        CounterDouble* counter = nullptr;
        QuizDouble* quiz = nullptr;
        ResultPageDouble* result = nullptr;
    };

    TestScreen OpenTestScreen() {
        WriteScene("TestScene", AdsManagerXml(false, false) +
                                    "<Object name=\"DialogBox_Movie\"/><Object name=\"Test\"/>"
                                    "<Object name=\"SaiChallenge_Title_Text\"/>"
                                    "<Object name=\"StartCounter\"/><Object name=\"QuestionList\"/>"
                                    "<Object name=\"TestSceneEventManeger\"/>"
                                    "<Object name=\"Result\"/>");
        eng::World::Get().LoadScene("TestScene");
        TestScreen t;
        t.ads = ComponentOn<CKoukokuManager>("AdsManager");
        t.offerDialog = Attach<OfferDialogDouble>("DialogBox_Movie");
        t.state = Attach<TestStateDouble>("TestSceneEventManeger");
        t.counter = Attach<CounterDouble>("StartCounter");
        t.quiz = Attach<QuizDouble>("QuestionList");
        t.result = Attach<ResultPageDouble>("Result");
        // Both objects begin at scale 0, which is hidden, so finding them at 1 after the video
        // shows that the manager revealed them.
        eng::Find("SaiChallenge_Title_Text")->localScale = {0, 0, 0};
        eng::Find("StartCounter")->localScale = {0, 0, 0};
        Wait(0.2f);
        return t;
    }

    // Writes a payment time in the same text form that the paying test reads back. Callers do this
    // before opening a screen, so the manager starts with the time already in the store.
    static void StoreWatchedTime(eng::DateTime when) {
        store().SetString(StoreKeys::kVideoPointGetTime, when.ToStoredText());
    }
    static float ScaleOf(const std::string& objectName) {
        return eng::Find(objectName)->localScale.x;
    }
    // The day defaults to 5, so a test names one only when it has to cross days: day 7 is two days
    // later, day 9 four.
    static eng::DateTime At(int h, int m, int s, int day = 5) {
        return eng::DateTime::FromLocal(2026, 1, day, h, m, s);
    }
};

// ---- the offer ----

TEST_F(KoukokuManagerTest, ACoinVideoIsOfferedFiveMinutesAfterTheLastPaidOne) {
    struct Case {
        const char* what;
        std::optional<std::string> stored;  // "VideoPointGetTime"; nullopt: absent
        eng::DateTime now;
        bool offered;
    };
    const std::string paidAtTen = At(10, 0, 0).ToStoredText();
    const Case cases[] = {
        {"first run: the watched time is ten minutes ago", std::nullopt, At(10, 0, 0), true},
        {"paid at 10:00, now 10:04:59", paidAtTen, At(10, 4, 59), false},
        {"paid at 10:00, now 10:05:00", paidAtTen, At(10, 5, 0), true},
        {"paid at 10:00, two days later", paidAtTen, At(9, 0, 0, 7), true},
        {"a stored value that is no time reads as never", std::string("soon"), At(10, 0, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The world goes first and the store after it, so that neither a running manager nor a
        // stored time from the previous case reaches this one. The absent-key case depends on the
        // empty store.
        eng::World::Get().Clear();
        store().DeleteAll();
        if (c.stored) store().SetString(StoreKeys::kVideoPointGetTime, *c.stored);
        eng::Clock::SetVirtual(At(10, 0, 0));
        Practice p = OpenPractice(kWrite);
        // Sets the clock again because opening the screen took 0.2 s, and the limit is checked to
        // the second. Paid at 10:00:00, the offer is refused at 10:04:59 (299 s) and made at
        // 10:05:00 (300 s), so the limit itself counts as waited.
        eng::Clock::SetVirtual(c.now);
        EXPECT_EQ(p.ads->CheckRewardVideoOK(), c.offered);
    }
}

TEST_F(KoukokuManagerTest, NoLoadedVideoNoOfferAndTheTestScreenIgnoresTheWait) {
    StoreWatchedTime(At(9, 59, 0));  // paid a minute ago
    Practice write = OpenPractice(kWrite);
    EXPECT_FALSE(write.ads->CheckRewardVideoOK());

    // The payment of a minute ago is still stored here, and the offer stands all the same: on this
    // screen the video pays no coins, and the wait guards only those.
    TestScreen test = OpenTestScreen();
    EXPECT_TRUE(test.ads->CheckRewardVideoOK());

    // Changed before the screen is opened again, because the video is loaded as the screen starts.
    // With none ready, even a direct call to PlayRewardVideo must not reach the SDK.
    fakeAds->SetVideoReady(false);
    test = OpenTestScreen();
    EXPECT_FALSE(test.ads->CheckRewardVideoOK());
    test.ads->PlayRewardVideo();
    EXPECT_EQ(fakeAds->videoShows, 0);
}

TEST_F(KoukokuManagerTest, AClockSetBackWaitsFiveMinutesFromNowNotFromTheFuture) {
    StoreWatchedTime(At(10, 0, 0, 9));  // paid "four days from now" before the clock was fixed
    Practice p = OpenPractice(kWrite);
    EXPECT_FALSE(p.ads->CheckRewardVideoOK());
    // This adds 299 s, one short of the wait, and the next step completes it. Counted from the
    // stored time instead, the offer would stay refused for more than four days.
    eng::Clock::Advance(4 * 60 + 59);
    EXPECT_FALSE(p.ads->CheckRewardVideoOK());
    eng::Clock::Advance(1);
    EXPECT_TRUE(p.ads->CheckRewardVideoOK());
}

// ---- paying ----

TEST_F(KoukokuManagerTest, AWatchedVideoPays500CoinsOnceAndStartsTheWait) {
    Practice p = OpenPractice(kWrite);
    eng::GameObject* dim = eng::Find("Dialog");
    dim->GetComponent<eng::Image>()->SetAlpha(0.8f);
    eng::GameObject* coinButton = eng::Find("CoinPlusButton");
    eng::TweenOptions pulse;
    pulse.loop = eng::LoopType::PingPong;
    // A looping tween keeps writing the button's scale, so the 0 expected after the payment holds
    // only if the manager also stops this pulse.
    eng::Tweens::ScaleTo(coinButton, {1.25f, 1.25f, 1}, 0.5f, pulse);

    // The handle is kept because the next load replaces rewardedAd, and the repeated report
    // further down has to name the video that was already paid.
    const int video = p.ads->rewardedAd;
    p.ads->PlayRewardVideo();
    // The video's opening hides the offer at once.
    EXPECT_FLOAT_EQ(dim->GetComponent<eng::Image>()->color().a, 0);
    EXPECT_FLOAT_EQ(ScaleOf("DialogBox"), 0);
    // Taken before the wait, this is the lower bound for the stored payment time; the upper bound
    // is the 1.2 s waited, as the payment falls inside it.
    const eng::DateTime paidAt = eng::DateTime::Now();
    Wait(1.2f);  // the fake's video plays for a second

    EXPECT_EQ(CCoinManeger::getCoin(), 500);
    EXPECT_EQ(store().GetInt(StoreKeys::kGameCoin, 0), 500);
    auto stored =
        eng::DateTime::FromStoredText(store().GetString(StoreKeys::kVideoPointGetTime, ""));
    ASSERT_TRUE(stored);
    EXPECT_GE(*stored, paidAt);
    EXPECT_LE(*stored - paidAt, eng::TimeSpan::FromSeconds(1.2));
    EXPECT_EQ(ComponentOn<eng::Text>("CoreStateBar_Text")->text(), "500");
    EXPECT_FALSE(p.state->m_IsMoviePlayButtonShow);
    EXPECT_EQ(p.offer->calls, 1);
    EXPECT_FLOAT_EQ(ScaleOf("CoinPlusButton"), 0);
    EXPECT_EQ(p.dialog->messages, std::vector<std::string>{"+500 coins"});
    EXPECT_TRUE(p.ads->m_bRewarded);

    // The same video's reward reported twice pays once.
    p.ads->HandleUserEarnedReward(video);
    EXPECT_EQ(CCoinManeger::getCoin(), 500);

    // A new video is loaded, and offered five minutes after the payment.
    EXPECT_NE(p.ads->rewardedAd, video);
    EXPECT_FALSE(p.ads->CheckRewardVideoOK());
    // Counts from the stored time rather than from the press, so the check lands on exactly five
    // minutes after the payment.
    eng::Clock::SetVirtual(*stored + eng::TimeSpan::FromMinutes(5));
    EXPECT_TRUE(p.ads->CheckRewardVideoOK());
}

TEST_F(KoukokuManagerTest, ASkippedVideoPaysNothingSaysSoAndLoadsTheNext) {
    Practice p = OpenPractice(kWrite);
    fakeAds->SetVideoWatched(false);
    const int video = p.ads->rewardedAd;
    p.ads->PlayRewardVideo();
    Wait(1.2f);

    EXPECT_EQ(CCoinManeger::getCoin(), 0);
    // The key must be absent altogether: a time written on a skip would start the wait, and the
    // offer at the end of this test would be refused.
    EXPECT_FALSE(store().HasKey(StoreKeys::kVideoPointGetTime));
    EXPECT_EQ(p.dialog->messages, std::vector<std::string>{"skipped"});
    EXPECT_FALSE(p.state->m_IsMoviePlayButtonShow);
    EXPECT_EQ(p.offer->calls, 1);
    EXPECT_FLOAT_EQ(ScaleOf("CoinPlusButton"), 0);
    EXPECT_FALSE(p.ads->m_bRewarded);
    EXPECT_NE(p.ads->rewardedAd, video);
    // Gives the replacement video, requested once the skipped one was over, time to load before
    // the offer is checked.
    Wait(0.2f);
    EXPECT_TRUE(p.ads->CheckRewardVideoOK());  // nothing was paid: no wait
}

TEST_F(KoukokuManagerTest, AVideoSkippedAfterAPaidOneIsStillReported) {
    // Without the report the offer dialog would stay hidden but open, locking the screen.
    Practice p = OpenPractice(kWrite);
    p.ads->PlayRewardVideo();
    Wait(1.2f);
    // Passes the wait that the first payment started; without this step the second video would not
    // be on offer and the assertion below would end the test.
    eng::Clock::Advance(5 * 60);
    ASSERT_TRUE(p.ads->CheckRewardVideoOK());
    fakeAds->SetVideoWatched(false);
    p.ads->PlayRewardVideo();
    Wait(1.2f);
    EXPECT_EQ(CCoinManeger::getCoin(), 500);
    // The first video leaves m_bRewarded true. If that carried over into the second, the skip
    // could pass for a paid video and its message would be missing here.
    EXPECT_EQ(p.dialog->messages, (std::vector<std::string>{"+500 coins", "skipped"}));
    EXPECT_EQ(p.offer->calls, 2);
}

TEST_F(KoukokuManagerTest, EachPracticeSideScreenHearsThroughItsOwnObjects) {
    for (const PracticeSide* screen : {&kMenu, &kWrite, &kCards}) {
        SCOPED_TRACE(screen->scene);
        eng::World::Get().Clear();
        // Coins are also held in CCoinManeger beyond the life of a screen, so they are dropped
        // together with the store. A leftover 500 would make the next screen end at 1000.
        CCoinManeger::Unload();
        store().DeleteAll();
        Practice p = OpenPractice(*screen);
        p.ads->PlayRewardVideo();
        Wait(1.2f);
        EXPECT_EQ(CCoinManeger::getCoin(), 500);
        EXPECT_FALSE(p.state->m_IsMoviePlayButtonShow);
        EXPECT_EQ(p.offer->calls, 1);
        EXPECT_EQ(p.dialog->messages, std::vector<std::string>{"+500 coins"});
    }
}

TEST_F(KoukokuManagerTest, OnTheTestScreenAWatchedVideoStartsTheRetryPass) {
    TestScreen t = OpenTestScreen();
    t.ads->PlayRewardVideo();
    EXPECT_EQ(t.offerDialog->closes, 1);  // the opening closes the offer
    Wait(1.2f);
    // The reward here is another try at the questions, so the coin total must not move.
    EXPECT_EQ(CCoinManeger::getCoin(), 0);
    EXPECT_FLOAT_EQ(ScaleOf("Test"), 0);
    EXPECT_FLOAT_EQ(ScaleOf("SaiChallenge_Title_Text"), 1);
    EXPECT_FLOAT_EQ(ScaleOf("StartCounter"), 1);
    EXPECT_EQ(t.counter->starts, std::vector<int>{5});
    EXPECT_EQ(t.quiz->retries, 1);
    EXPECT_TRUE(t.state->m_IsSChallenge);
    // A skipped video brings up the result page half a second after closing. Waiting a full second
    // more shows that a watched one does not.
    Wait(1.0f);
    EXPECT_EQ(t.result->starts, 0);
}

TEST_F(KoukokuManagerTest, OnTheTestScreenASkippedVideoLeadsToTheResultHalfASecondLater) {
    TestScreen t = OpenTestScreen();
    fakeAds->SetVideoWatched(false);
    t.ads->PlayRewardVideo();
    Wait(1.2f);  // closed at 1.0 s
    // At 1.2 s the video has been closed for 0.2 s: the answers are already locked but the result
    // has not begun. The next 0.4 s brings it to 0.6 s after closing, past the half second.
    EXPECT_TRUE(t.state->locks);
    EXPECT_FALSE(t.state->m_IsSChallenge);
    EXPECT_EQ(t.result->starts, 0);
    Wait(0.4f);
    EXPECT_EQ(t.result->starts, 1);
    Wait(1.0f);
    EXPECT_FALSE(t.ads->CheckRewardVideoOK());  // no new video on the test screen
}

TEST_F(KoukokuManagerTest, AScreenWithoutTheListenersLogsAndGoesOn) {
    // The scene holds nothing but the manager, so its lookups of listeners and dialog objects
    // miss. The log must name a missing object, and play has to continue without it.
    WriteScene("TestScene", AdsManagerXml(false, false));
    eng::World::Get().LoadScene("TestScene");
    Wait(0.2f);
    ComponentOn<CKoukokuManager>("AdsManager")->PlayRewardVideo();
    Wait(2.0f);
    EXPECT_TRUE(LogContains("QuestionList"));

    WriteScene("WritePracticeScene", AdsManagerXml(false, false));
    eng::World::Get().LoadScene("WritePracticeScene");
    Wait(0.2f);
    ComponentOn<CKoukokuManager>("AdsManager")->PlayRewardVideo();
    Wait(1.2f);
    EXPECT_EQ(CCoinManeger::getCoin(), 500);  // the reward itself does not depend on them
    EXPECT_TRUE(LogContains("WritePracticeSceneEventManeger"));
}

TEST_F(KoukokuManagerTest, AnAnswerAfterTheScreenIsGoneIsDropped) {
    Practice p = OpenPractice(kWrite);
    p.ads->PlayRewardVideo();
    eng::World::Get().LoadScene("MainMenuScene");  // destroys the manager mid-video
    // Waits beyond the one second the video plays, so its answer comes due during this time; a
    // total of 0 then shows that nothing was paid for the destroyed manager.
    Wait(1.5f);
    EXPECT_EQ(CCoinManeger::getCoin(), 0);
    EXPECT_EQ(Scene(), "MainMenuScene");
}

// ---- banner ----

TEST_F(KoukokuManagerTest, TheBannerFollowsTheScreenSetting) {
    for (bool requested : {false, true}) {
        SCOPED_TRACE(requested);
        eng::World::Get().Clear();
        // Hidden by hand so that a visible banner can only come from the screen opened in this
        // round.
        fakeAds->HideBanner();
        Practice p = OpenPractice(kCards, requested);
        EXPECT_EQ(fakeAds->BannerVisible(), requested);
        p.ads->BannerHide();
        EXPECT_FALSE(fakeAds->BannerVisible());
        p.ads->BannerShow();
        // Showing after a hide brings back a banner the screen requested and does not create one
        // it never asked for.
        EXPECT_EQ(fakeAds->BannerVisible(), requested);
    }
    EXPECT_EQ(fakeAds->lastBannerUnit, CKoukokuManager::Units().banner);
    EXPECT_FALSE(CKoukokuManager::Units().banner.empty());
}

// The advertising SDK reports the failure itself; the manager then drops the banner for the
// visit, and showing it again after a dialog asks for nothing.
TEST_F(KoukokuManagerTest, ABannerTheSdkFailsToLoadIsGoneForTheVisit) {
    fakeAds->SetBannerFails(true);
    Practice p = OpenPractice(kCards, true);
    Wait(0.5f);
    EXPECT_FALSE(p.ads->m_IsRequestBanner);
    EXPECT_EQ(p.ads->bannerView, 0);
    // From here a new request would succeed, so a banner that stays invisible shows that
    // BannerShow made no request.
    fakeAds->SetBannerFails(false);
    p.ads->BannerShow();
    EXPECT_FALSE(fakeAds->BannerVisible());
}

// A failure that reaches a banner no longer shown (replaced, or dropped) changes nothing.
TEST_F(KoukokuManagerTest, AFailureOfAnEarlierBannerLeavesTheCurrentOne) {
    Practice p = OpenPractice(kCards, true);
    const int first = p.ads->bannerView;
    // A handle other than the current one must be ignored. The same call with the right handle
    // then drops the banner, which proves that the handle made the difference.
    p.ads->HandleOnAdFailedToLoad(first + 1);
    EXPECT_TRUE(p.ads->m_IsRequestBanner);
    EXPECT_TRUE(fakeAds->BannerVisible());
    p.ads->HandleOnAdFailedToLoad(first);
    EXPECT_FALSE(p.ads->m_IsRequestBanner);
    EXPECT_FALSE(fakeAds->BannerVisible());
}

// ---- leaving through the interstitial ----

TEST_F(KoukokuManagerTest, LeavingShowsAReadyInterstitialThenFlushesAndLoadsTheMenu) {
    Practice p = OpenPractice(kWrite, true, true);
    // Leaves an unwritten change in the store so the flush can be observed: the pending count is
    // above 0 now, still above 0 while the interstitial plays, and 0 once the menu is loaded.
    store().SetInt("NihongoHandWriteUnlock_0", 1);
    ASSERT_GT(store().PendingChanges(), 0u);
    p.ads->InterstitialShow();
    EXPECT_EQ(fakeAds->interstitialShows, 1);
    EXPECT_FALSE(fakeAds->BannerVisible());
    EXPECT_EQ(Scene(), "WritePracticeScene");  // until the interstitial closes
    EXPECT_GT(store().PendingChanges(), 0u);
    p.ads->InterstitialShow();  // a second press does not show a second one
    EXPECT_EQ(fakeAds->interstitialShows, 1);

    Wait(1.1f);
    EXPECT_EQ(Scene(), "MainMenuScene");
    EXPECT_EQ(store().PendingChanges(), 0u);
    // A second store opened on the same file sees what was written to disk, not what the first one
    // holds in memory.
    eng::ProgressStore reader;
    ASSERT_TRUE(reader.Open(StorePath()));
    EXPECT_EQ(reader.GetInt("NihongoHandWriteUnlock_0", 0), 1);
    reader.Close();
}

// The store is written on leaving every screen, whichever way the manager leads back.
TEST_F(KoukokuManagerTest, LeavingForTheMenuWritesTheStoreFromEveryScreen) {
    using State = eng::FakeAds::State;
    struct Case {
        const char* scene;
        bool requested;
        State state;
        bool shown;
        bool flushed;
    };
    // An interstitial is shown exactly in the rows where it is both requested and Ready; the store
    // is flushed in all of them, shown or not.
    const Case cases[] = {
        {"WritePracticeScene", true, State::Ready, true, true},
        {"WritePracticeScene", true, State::None, false, true},  // still loading
        {"WritePracticeScene", false, State::Ready, false, true},
        {"WritePracticeScene", true, State::Fail, false, true},  // retry pending
        {"PicturePracticeScene", true, State::Ready, true, true},
        {"PicturePracticeScene", false, State::Ready, false, true},
        {"MainMenuScene", false, State::Ready, false, true},
        {"TestScene", true, State::Ready, true, true},
        {"TestScene", true, State::None, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.requested ? " requested " : " not requested ") +
                     std::to_string(static_cast<int>(c.state)));
        eng::World::Get().Clear();
        fakeAds->interstitialShows = 0;
        // Has to be set before the scene loads, because the manager asks for its interstitial as
        // the screen starts.
        fakeAds->SetInterstitialState(c.state);
        WriteScene(c.scene, AdsManagerXml(false, c.requested));
        eng::World::Get().LoadScene(c.scene);
        Wait(0.2f);
        store().SetInt("Probe", 1);
        ComponentOn<CKoukokuManager>("AdsManager")->InterstitialShow();
        // Only a shown interstitial holds up the departure, for the second it plays. In the other
        // cases the menu must be there directly after the call, so no wait may hide a delay.
        if (c.shown) Wait(1.1f);
        EXPECT_EQ(fakeAds->interstitialShows, c.shown ? 1 : 0);
        EXPECT_EQ(Scene(), "MainMenuScene");
        EXPECT_EQ(store().PendingChanges() == 0, c.flushed);
    }
}

TEST_F(KoukokuManagerTest, AFailingInterstitialIsTriedTwiceThenGivenUp) {
    auto ads = std::make_unique<CountingAds>();
    // InstallSdk takes over the ownership, so a plain pointer is kept beforehand to read the count
    // later.
    CountingAds* counting = ads.get();
    InstallSdk(std::move(ads), nullptr);
    fakeAds->SetInterstitialState(eng::FakeAds::State::Fail);
    Practice p = OpenPractice(kWrite, false, true);  // the first load fails at 0.1 s
    EXPECT_EQ(p.ads->m_nInterstitialLoadRetryCount, 1);
    EXPECT_TRUE(p.ads->m_IsRequestInterstitial);
    // With the 0.2 s spent opening the screen this ends at 9.7 s, before the retry due ten seconds
    // after the first failure. The next wait ends at 10.7 s, when the second load has failed too,
    // and the final 20 s show that no third one follows.
    Wait(9.5f);
    EXPECT_EQ(counting->interstitialLoads, 1);
    Wait(1.0f);  // retried at 10.1 s, failed again
    EXPECT_EQ(counting->interstitialLoads, 2);
    EXPECT_FALSE(p.ads->m_IsRequestInterstitial);
    EXPECT_EQ(p.ads->m_nInterstitialLoadRetryCount, 0);
    Wait(20.0f);
    EXPECT_EQ(counting->interstitialLoads, 2);
}

TEST_F(KoukokuManagerTest, DroppingTheAdvertsCancelsAPendingRetry) {
    auto ads = std::make_unique<CountingAds>();
    CountingAds* counting = ads.get();
    InstallSdk(std::move(ads), nullptr);
    fakeAds->SetInterstitialState(eng::FakeAds::State::Fail);
    Practice p = OpenPractice(kMenu, true, true);
    p.ads->DestoryADS();
    EXPECT_FALSE(fakeAds->BannerVisible());
    EXPECT_FALSE(p.ads->rewardBasedEventHandlersSet);
    EXPECT_FALSE(p.ads->CheckRewardVideoOK());  // a video without handlers could not pay
    // Ends 11.2 s after the screen opened, well past the 10.1 s at which the retry was due, so a
    // count still at 1 means that it was cancelled.
    Wait(11.0f);
    EXPECT_EQ(counting->interstitialLoads, 1);
}

// ---- configuration ----

TEST_F(KoukokuManagerTest, WithoutTheAdUnitConfigurationNoAdvertIsRequested) {
    Remove("Config/ads.xml");
    // Units already read are held statically, across screens and tests, so removing the file is
    // not enough; they must be unloaded too for the manager to find none.
    CKoukokuManager::UnloadAdUnits();
    Practice p = OpenPractice(kWrite, true, true);
    EXPECT_TRUE(LogContains("no ad units"));
    EXPECT_FALSE(fakeAds->BannerVisible());
    EXPECT_FALSE(p.ads->CheckRewardVideoOK());
    // Leaving must work without any advert: the interstitial was requested by the screen but
    // cannot be loaded, so the call goes straight to the menu.
    p.ads->InterstitialShow();
    EXPECT_EQ(fakeAds->interstitialShows, 0);
    EXPECT_EQ(Scene(), "MainMenuScene");
}

TEST_F(KoukokuManagerTest, TheShippedConfigurationNamesThreeUnits) {
    // Loads the configuration directly, without a screen, and checks that the three entries are
    // filled in, not what they contain.
    EXPECT_TRUE(CKoukokuManager::LoadAdUnits());
    const auto& units = CKoukokuManager::Units();
    EXPECT_FALSE(units.banner.empty());
    EXPECT_FALSE(units.interstitial.empty());
    EXPECT_FALSE(units.rewardedVideo.empty());
}

}  // namespace
