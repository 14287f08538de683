/*
 * Drives one CTsunaguObject, the game-service client, through whole screens and checks what it
 * does to everything around it. Small scenes are written out and loaded, and doubles are attached
 * to the objects the client looks for. A test then makes a call, lets time pass with Wait and
 * reads the doubles, the fake service, the store and the coin total. Most expectations depend on
 * time, because a sign-in is answered after 0.5 s and later steps follow at fixed delays. What a
 * test prepares, such as the stored first-load key or another service, therefore has to be in
 * place before the sign-in.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "../ads/ServicesTestSupport.h"
#include "content/StoreKeys.h"
#include "platform/widgets/Widgets.h"
#include "title/CTsunaguConstants.h"
#include "title/CTsunaguObject.h"
#include "title/CUserCloudData.h"
#include "title/TsunaguHooks.h"

namespace {

using services_test::LogContains;
using services_test::ServicesTest;

// ---- doubles of the screens' components ----

// Records the title controller's calls in order.
class TitleDouble : public eng::Component, public ITsunaguLoginScene {
  public:
    const char* ClassName() const override { return "TitleDouble"; }
    // All three callbacks append to one list, so comparing that list checks their order as well as
    // their arguments; true becomes "first:1" and false "first:0".
    void SetFirstLoad(bool b) override { events.push_back(b ? "first:1" : "first:0"); }
    void CheckNextScene() override { events.push_back("next"); }
    void FirstLoadAchievementLoad(const std::string& strID) override {
        events.push_back("restore:" + strID);
    }
    std::vector<std::string> events;
};

class DialogDouble : public eng::Component, public ITsunaguDialog {
  public:
    const char* ClassName() const override { return "DialogDouble"; }
    void StartOpenDialogAnimation() override { ++opens; }
    int opens = 0;
};

// Keeps every icon argument instead of the last one, so a test can tell a single call with true
// from several calls.
class MenuDouble : public eng::Component, public ITsunaguMainMenu {
  public:
    const char* ClassName() const override { return "MenuDouble"; }
    void SetAchievement() override { ++reposts; }
    void TsunaguShowUIIconAnimationStart(bool bShow) override { icons.push_back(bShow); }
    int reposts = 0;
    std::vector<bool> icons;
};

// Holds the three arguments of each opening as one tuple, so type, text and button flag are
// compared together and a second opening shows in the size.
class CommonDialogDouble : public eng::Component, public ITsunaguCommonDialog {
  public:
    const char* ClassName() const override { return "CommonDialogDouble"; }
    void StartOpenDialogAnimation(int nDialogType, const std::string& strMessage,
                                  bool IsSingleButton) override {
        opened.emplace_back(nDialogType, strMessage, IsSingleButton);
    }
    std::vector<std::tuple<int, std::string, bool>> opened;
};

// A service that never answers the achievement list.
class SilentListGames : public eng::FakeGames {
  public:
    // The callback is dropped without being called, so a client that waits for the list can go on
    // only by its own timeout.
    void LoadAchievements(AchievementsCallback) override {}
};

// A service that refuses every score.
class RefusingGames : public eng::FakeGames {
  public:
    // The refusal arrives 0.1 s later through the world's timers and not inside the call, so the
    // caller has returned before it hears the answer. Nothing is added to reportedScores, which is
    // why that list stays empty after a refused score.
    void ReportScore(const std::string&, long long, eng::Callback<void(bool)> onResult) override {
        eng::World::Get().Timers().Invoke(m_refusals, "sdk", 0.1f, [onResult] { onResult(false); });
    }

  private:
    eng::Lifetime m_refusals;
};

// Shared by the title and the menu scene. The dim layer starts with alpha 00, so a test that wants
// to see it fade must first set a higher value.
const char* kDimAndLoading =
    "<Object name=\"Dialog\"><Image shape=\"rect\" color=\"#00000000\"/>"
    "<Component class=\"CDialogAlphaAnimation\"/></Object>"
    "<Object name=\"Loading\"><Component class=\"CLoading\"/><Object name=\"Spinner\"/></Object>";

class TsunaguObjectTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // TsunaguObject stands only in this scene. A test that needs a client on another screen
        // has to open the title first and rely on the client being kept when the scene changes.
        WriteScene("LoginScene",
                   "<Object name=\"TsunaguObject\"><Component class=\"CTsunaguObject\"/></Object>"
                   "<Object name=\"LoginSceneEventManeger\"/><Object name=\"DialogLoginFailed\"/>" +
                       std::string(kDimAndLoading));
        WriteScene("MainMenuScene",
                   "<Object name=\"MainMenuSceneEventManeger\"/><Object name=\"DialogBox\"/>" +
                       std::string(kDimAndLoading));
        WriteScene("TestScene",
                   "<Object name=\"ResultWorldRecord_ModoruButton\"/>"
                   "<Object name=\"ResultWorldRecord_RankButton\"/>");
        // An empty screen, used for answers that arrive where there is neither a title nor a menu.
        WriteScene("WritePracticeScene", "");
    }

    // The title screen with its client; returns the client.
    CTsunaguObject* OpenTitle() {
        // The doubles are attached to objects of the scene, so the load has to come first. One
        // frame then passes before the client is looked up.
        eng::World::Get().LoadScene("LoginScene");
        title = Attach<TitleDouble>("LoginSceneEventManeger");
        failedDialog = Attach<DialogDouble>("DialogLoginFailed");
        Wait(services_test::kFrame);
        return CTsunaguObject::Find();
    }
    // Brings no client of its own, so call OpenTitle before it.
    void OpenMenu() {
        eng::World::Get().LoadScene("MainMenuScene");
        menu = Attach<MenuDouble>("MainMenuSceneEventManeger");
        commonDialog = Attach<CommonDialogDouble>("DialogBox");
        Wait(services_test::kFrame);
    }
    void OpenResultPage() {
        eng::World::Get().LoadScene("TestScene");
        // Shown() takes a scale of 1 as visible. Starting from 0 makes sure that a button found
        // visible later was made so during the test.
        for (const char* button :
             {"ResultWorldRecord_ModoruButton", "ResultWorldRecord_RankButton"})
            eng::Find(button)->localScale = {0, 0, 0};
        Wait(services_test::kFrame);
    }
    // A client signed in on the title of a device that has had its first sign-in.
    CTsunaguObject* SignedInClient() {
        // With the key already set, the sign-in below is not a first one: no coins are paid and
        // nothing is restored, so tests built on this start from a plain signed-in state.
        store().SetInt(StoreKeys::kFirstLoad, 1);
        CTsunaguObject* client = OpenTitle();
        client->Login();
        // Just past the answer at 0.5 s. The check after it is an EXPECT because gtest's ASSERT
        // macros need a function returning void.
        Wait(0.6f);
        EXPECT_TRUE(client->m_bLogin);
        return client;
    }
    static float DimAlpha() { return ComponentOn<CDialogAlphaAnimation>("Dialog")->CurrentAlpha(); }
    // Compares with exactly 1, so a button still growing counts as not shown. The object must
    // exist in the current scene, as the pointer is used unchecked.
    static bool Shown(const char* objectName) { return eng::Find(objectName)->localScale.x == 1; }

    // These stay null until OpenTitle or OpenMenu has attached the doubles, and each later call
    // replaces them with new doubles whose records are empty.
    TitleDouble* title = nullptr;
    DialogDouble* failedDialog = nullptr;
    MenuDouble* menu = nullptr;
    CommonDialogDouble* commonDialog = nullptr;
};

// ---- sign-in ----

TEST_F(TsunaguObjectTest, TheFirstSignInOnTheTitlePaysOnceAndRestoresTheAccount) {
    const std::string ya = CTsunaguConstants::achievement_hiragana_handwrite_yasound_clear();
    const std::string all = CTsunaguConstants::achievement_test_all_clear();
    // What the account already holds before the sign-in. It comes back as one "restore:" event for
    // each id, in this order.
    fakeGames->SetAccountAchievements({ya, all});
    CTsunaguObject* client = OpenTitle();
    ASSERT_NE(client, nullptr);
    EXPECT_FALSE(client->m_bLogin);
    client->Login();
    Wait(0.8f);  // answer at 0.5 s, the list 0.1 s later

    EXPECT_TRUE(client->m_bLogin);
    EXPECT_EQ(CCoinManeger::getCoin(), 100);
    EXPECT_EQ(store().GetInt(StoreKeys::kFirstLoad, 0), 1);
    // The order matters: the first-load flag goes up before the title moves on, the restores come
    // in between, and the flag goes down last.
    EXPECT_EQ(title->events, (std::vector<std::string>{"first:1", "next", "restore:" + ya,
                                                       "restore:" + all, "first:0"}));

    // The next sign-in on this device neither pays nor restores.
    CCoinManeger::Unload();
    eng::World::Get().Clear();
    client = OpenTitle();
    client->Login();
    Wait(0.8f);
    EXPECT_TRUE(client->m_bLogin);
    // Still 100 and not 200: the total has outlived Unload and the cleared world, and the second
    // sign-in has added nothing.
    EXPECT_EQ(CCoinManeger::getCoin(), 100);
    EXPECT_EQ(title->events, std::vector<std::string>{"next"});
}

// With nothing to restore, "first:0" must still come, or the title would be left in its first-load
// state.
TEST_F(TsunaguObjectTest, AnEmptyAccountStillLetsTheTitleGoOn) {
    CTsunaguObject* client = OpenTitle();
    client->Login();
    Wait(0.8f);
    EXPECT_EQ(title->events, (std::vector<std::string>{"first:1", "next", "first:0"}));
}

TEST_F(TsunaguObjectTest, AnAchievementListThatNeverComesIsGivenUp) {
    // Replaced before the title opens, so the client deals with the silent service from its start.
    InstallSdk(nullptr, std::make_unique<SilentListGames>());
    CTsunaguObject* client = OpenTitle();
    client->Login();
    Wait(1.0f);
    // A list that came at all would have been here by about 0.6 s, so at 1.0 s the missing
    // "first:0" shows that the client is still waiting.
    EXPECT_EQ(title->events, (std::vector<std::string>{"first:1", "next"}));
    // Adds the whole timeout to the 1.0 s already gone, so it has run out whether it is counted
    // from the request or from the answer.
    Wait(CTsunaguObject::kAchievementListTimeout);
    EXPECT_EQ(title->events, (std::vector<std::string>{"first:1", "next", "first:0"}));
    EXPECT_TRUE(LogContains("did not come"));
}

TEST_F(TsunaguObjectTest, AFailedSignInOnTheTitleOpensTheFailureDialog) {
    fakeGames->SetNextSignIn(false);
    CTsunaguObject* client = OpenTitle();
    auto* loading = ComponentOn<CLoading>("Loading");
    // Started by the test itself so that the failure has a running spinner to stop; the ASSERT
    // below makes the later "not spinning" mean a change.
    loading->LoadingAnimationStart();
    Wait(0.5f);
    ASSERT_TRUE(loading->IsSpinning());
    client->Login();  // answered at 0.5 s, the message 0.3 s later
    // The dialog is due at 0.5 + 0.3 = 0.8 s after Login. It is checked at 0.7 s, when it must be
    // closed, and at 0.9 s, when it must have opened once.
    Wait(0.7f);
    EXPECT_EQ(failedDialog->opens, 0);
    Wait(0.2f);
    EXPECT_EQ(failedDialog->opens, 1);
    Wait(0.5f);
    EXPECT_FALSE(loading->IsSpinning());
    EXPECT_FALSE(client->m_bLogin);
    EXPECT_EQ(CCoinManeger::getCoin(), 0);
    // The key must stay absent after a failure, since its absence is what makes a later title
    // sign-in count as the first and pay.
    EXPECT_FALSE(store().HasKey(StoreKeys::kFirstLoad));
    EXPECT_TRUE(title->events.empty());
}

// The first-load key is left unset on purpose: the bonus is still open here, so zero coins shows
// that the menu's path does not pay it.
TEST_F(TsunaguObjectTest, ASignInFromTheMenuNeverPaysTheFirstSignInBonus) {
    CTsunaguObject* client = OpenTitle();
    OpenMenu();
    ASSERT_EQ(CTsunaguObject::Find(), client);  // kept across the change
    ComponentOn<CDialogAlphaAnimation>("Dialog")->SetValue(0.8f);
    client->Login();
    Wait(0.6f);
    EXPECT_TRUE(client->m_bLogin);
    EXPECT_EQ(menu->reposts, 1);
    EXPECT_EQ(menu->icons, std::vector<bool>{true});
    EXPECT_EQ(CCoinManeger::getCoin(), 0);
    // Leaving the key unset keeps the bonus for a first sign-in on the title.
    EXPECT_FALSE(store().HasKey(StoreKeys::kFirstLoad));
    Wait(0.5f);
    EXPECT_FLOAT_EQ(DimAlpha(), 0);
}

TEST_F(TsunaguObjectTest, AFailedSignInFromTheMenuShowsDialogTypeTenAfterTheDimLayer) {
    CTsunaguObject* client = OpenTitle();
    OpenMenu();
    // Raised by hand so that the 0 found below is the result of a fade and not the layer's
    // starting value.
    ComponentOn<CDialogAlphaAnimation>("Dialog")->SetValue(0.8f);
    fakeGames->SetNextSignIn(false);
    client->Login();
    Wait(1.2f);  // answer 0.5 s, message 0.8 s, dim layer faded
    EXPECT_FLOAT_EQ(DimAlpha(), 0);
    EXPECT_TRUE(commonDialog->opened.empty());
    // The dialog is due at 0.5 + 0.3 + 0.5 = 1.3 s: nothing may have opened at 1.2 s, and one
    // opening is there at 1.4 s.
    Wait(0.2f);  // 0.5 s after the message
    ASSERT_EQ(commonDialog->opened.size(), 1u);
    EXPECT_EQ(commonDialog->opened[0], std::make_tuple(10, std::string("sign-in failed"), true));
    EXPECT_FALSE(client->m_bLogin);
}

// What counts is the screen shown when the answer arrives. The client leaves m_bLogin false there,
// even though the service itself may be signed in.
TEST_F(TsunaguObjectTest, ASignInAnsweredOnAnotherScreenChangesNothing) {
    CTsunaguObject* client = OpenTitle();
    eng::World::Get().LoadScene("WritePracticeScene");
    client->Login();
    Wait(0.8f);
    EXPECT_FALSE(client->m_bLogin);
    EXPECT_EQ(CCoinManeger::getCoin(), 0);
}

// A second answer would show as another "next" in the title's events or as 200 coins.
TEST_F(TsunaguObjectTest, ASecondSignInRequestWaitsForTheFirstAnswer) {
    CTsunaguObject* client = OpenTitle();
    client->Login();
    client->Login();
    Wait(0.8f);
    EXPECT_EQ(title->events, (std::vector<std::string>{"first:1", "next", "first:0"}));
    EXPECT_EQ(CCoinManeger::getCoin(), 100);
}

TEST_F(TsunaguObjectTest, OneClientLivesForTheWholeRun) {
    CTsunaguObject* client = SignedInClient();
    OpenMenu();
    eng::World::Get().LoadScene("WritePracticeScene");
    Wait(services_test::kFrame);
    EXPECT_EQ(CTsunaguObject::Find(), client);
    EXPECT_TRUE(client->m_bLogin);
    // A title screen built again brings a second client, which gives way to the first.
    eng::World::Get().LoadScene("LoginScene");
    // Gives the new scene's own client time to start and to give way. The login flag is checked
    // too, because a fresh client starts with it false; the one that remains must be the signed-in
    // one.
    Wait(2 * services_test::kFrame);
    EXPECT_EQ(CTsunaguObject::Find(), client);
    EXPECT_TRUE(CTsunaguObject::Find()->m_bLogin);
}

// ---- achievements ----

TEST_F(TsunaguObjectTest, ReportsGoOutOnlyWhileSignedIn) {
    const std::string ya = CTsunaguConstants::achievement_hiragana_handwrite_yasound_clear();
    // The service is signed in, but the answer came where the client does not take it.
    CTsunaguObject* client = OpenTitle();
    eng::World::Get().LoadScene("WritePracticeScene");
    client->Login();
    Wait(0.8f);
    // Without this the empty lists below would prove little, since the service might have turned
    // the calls down itself. Here only the client's own flag can hold them back.
    ASSERT_TRUE(fakeGames->SignedIn());
    client->IncremnetAchievement(ya);
    client->IncremnetAchievementWritePractice(7);
    client->ShowAchievements();
    client->ShowALLLeaderBoardUI();
    EXPECT_TRUE(fakeGames->reportedAchievements.empty());
    EXPECT_EQ(fakeGames->achievementScreens, 0);
    EXPECT_TRUE(fakeGames->leaderboardScreens.empty());
}

TEST_F(TsunaguObjectTest, RowNumbersReportTheirRowsAchievement) {
    CTsunaguObject* client = SignedInClient();
    // Row 7 gives the hiragana ya achievement and row 25 the katakana dakuon ga one, while 30 and
    // -1 lie outside the rows and report nothing. With the empty id also dropped, seven calls
    // leave four reports.
    for (int row : {7, 25, 30, -1}) client->IncremnetAchievementWritePractice(row);
    client->IncremnetAchievement("");
    client->IncremnetAchievement(CTsunaguConstants::achievement_match_tab_open());
    // The client does not filter repeats, so the same id reaches the service twice.
    client->IncremnetAchievement(CTsunaguConstants::achievement_match_tab_open());  // harmless
    EXPECT_EQ(fakeGames->reportedAchievements,
              (std::vector<std::string>{
                  CTsunaguConstants::achievement_hiragana_handwrite_yasound_clear(),
                  CTsunaguConstants::achievement_katakanadakuon_handwrite_gasound_clear(),
                  CTsunaguConstants::achievement_match_tab_open(),
                  CTsunaguConstants::achievement_match_tab_open()}));
}

TEST_F(TsunaguObjectTest, RowsClearedWhileSignedOutArePostedOnceAtTheNextTitleSignIn) {
    const std::string rowA = CTsunaguConstants::RowClearAchievement(0);
    const std::string rowSa = CTsunaguConstants::RowClearAchievement(2);
    const std::string rowGa = CTsunaguConstants::RowClearAchievement(25);
    // firstLoad 0 means the key is left absent, not stored as 0. Each wait covers the slowest step
    // of its case: the list at about 0.6 s, or the full timeout and a second more.
    struct Case {
        const char* what;
        int firstLoad;
        bool listComes;
        float wait;
    };
    const Case cases[] = {
        {"a later sign-in on this device", 1, true, 0.8f},
        {"the first sign-in, after the restore", 0, true, 0.8f},
        {"the first sign-in whose list never comes", 0, false,
         CTsunaguObject::kAchievementListTimeout + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without the client, the stored keys or the service records of the one
        // before.
        eng::World::Get().Clear();
        store().DeleteAll();
        InstallSdk(nullptr, c.listComes ? std::make_unique<eng::FakeGames>()
                                        : std::make_unique<SilentListGames>());
        // The account holds a row that the device has not cleared, so the restore has something to
        // bring back that cannot be mistaken for rows 0 and 2.
        fakeGames->SetAccountAchievements({rowGa});
        if (c.firstLoad) store().SetInt(StoreKeys::kFirstLoad, 1);
        // Rows 0 and 2 cleared while signed out, row 1 already posted, row 3 not cleared.
        for (int row : {0, 1, 2}) store().SetInt(StoreKeys::HandWriteUnlock(row), 1);
        store().SetInt(StoreKeys::HandWriteUnlockSet(1), 1);
        // Two keys describe a row: HandWriteUnlock says it is cleared, HandWriteUnlockSet that it
        // has been posted. Row 3 is stored as 0 and not left out, which checks that the value is
        // read and not merely the key's presence.
        store().SetInt(StoreKeys::HandWriteUnlock(3), 0);

        CTsunaguObject* client = OpenTitle();
        client->PostRowsNotYetPosted();  // signed out: the rows wait
        // The posted mark may be written only when a report goes out. Marking the rows while
        // signed out would lose them, as the next sign-in would skip them.
        EXPECT_FALSE(store().HasKey(StoreKeys::HandWriteUnlockSet(0)));
        client->Login();
        Wait(c.wait);
        // Row 1 is missing because its posted mark was set beforehand; the others go out in row
        // order, once each.
        EXPECT_EQ(fakeGames->reportedAchievements, (std::vector<std::string>{rowA, rowSa}));
        for (int row : {0, 1, 2})
            EXPECT_EQ(store().GetInt(StoreKeys::HandWriteUnlockSet(row), 0), 1);
        EXPECT_FALSE(store().HasKey(StoreKeys::HandWriteUnlockSet(3)));
        // The restore saw the account as it was: the device's own rows are not restored (and
        // paid) back to it.
        for (const std::string& event : title->events)
            EXPECT_TRUE(event.find(rowA) == std::string::npos &&
                        event.find(rowSa) == std::string::npos)
                << event;

        // The next run's sign-in has nothing left to post.
        fakeGames->reportedAchievements.clear();
        // Clears the world but not the store, so the posted marks are what keeps the second
        // sign-in from reporting again.
        eng::World::Get().Clear();
        OpenTitle()->Login();
        Wait(0.8f);
        EXPECT_TRUE(fakeGames->reportedAchievements.empty());
    }
}

TEST_F(TsunaguObjectTest, WithoutTheIdConfigurationNothingIsReported) {
    Remove("Config/game_services.xml");
    // Follows the removal so that ids loaded earlier are not used in place of the missing file.
    CTsunaguConstants::Unload();
    CTsunaguObject* client = SignedInClient();
    client->IncremnetAchievementWritePractice(7);
    client->IncremnetAchievement(CTsunaguConstants::achievement_test_all_clear());
    client->PostingScore(CTsunaguConstants::leaderboard_hiragana_word_bestrecord(),
                         eng::TimeSpan::FromSeconds(60));
    Wait(0.5f);
    EXPECT_TRUE(fakeGames->reportedAchievements.empty());
    EXPECT_TRUE(fakeGames->reportedScores.empty());
    EXPECT_TRUE(LogContains("no game-services ids"));
}

TEST_F(TsunaguObjectTest, TheServiceScreensOpenWhileSignedIn) {
    CTsunaguObject* client = SignedInClient();
    const std::string board = CTsunaguConstants::leaderboard_katakana_word_bestrecord();
    client->ShowAchievements();
    client->ShowALLLeaderBoardUI();
    client->ShowLeaderBoard(board);
    client->ShowLeaderBoard("");
    EXPECT_EQ(fakeGames->achievementScreens, 1);
    // Three board calls leave two entries: "" comes from the call for all boards, and the empty id
    // passed to ShowLeaderBoard opens nothing instead of falling back to that screen.
    EXPECT_EQ(fakeGames->leaderboardScreens, (std::vector<std::string>{"", board}));
}

// ---- scores ----

TEST_F(TsunaguObjectTest, ATimeIsPostedInWholeMillisecondsAndTheButtonsFollow) {
    const std::string board = CTsunaguConstants::leaderboard_hiragana_pronunciation_bestrecord();
    CTsunaguObject* client = SignedInClient();
    OpenResultPage();
    // 1 min 2.345 s and a little: its total milliseconds, not its 2.345 s.
    client->PostingScore(board, eng::TimeSpan::FromMinutes(1) + eng::TimeSpan::FromSeconds(2.3459));
    ASSERT_EQ(fakeGames->reportedScores.size(), 1u);
    EXPECT_EQ(fakeGames->reportedScores[0], std::make_pair(board, 62345LL));
    // The buttons are due at 0.1 + 5.4 = 5.5 s after posting, so they are looked for at 5.3 s and
    // again at 5.6 s.
    Wait(5.3f);  // answered at 0.1 s; the buttons come 5.4 s later
    EXPECT_FALSE(Shown("ResultWorldRecord_ModoruButton"));
    Wait(0.3f);
    EXPECT_TRUE(Shown("ResultWorldRecord_ModoruButton"));
    EXPECT_TRUE(Shown("ResultWorldRecord_RankButton"));
}

// Whatever keeps a time from being posted, the return button must still appear, or the player
// could not leave the result page by it. The rank button stays hidden because there is no posted
// time to rank.
TEST_F(TsunaguObjectTest, ATimeNotPostedShowsOnlyTheReturnButton) {
    const std::string board = CTsunaguConstants::leaderboard_katakana_word_bestrecord();
    struct Case {
        const char* what;
        bool signedIn;
        bool refusingService;
        std::string board;
        eng::TimeSpan time;
    };
    const Case cases[] = {
        {"signed out", false, false, board, eng::TimeSpan::FromSeconds(70)},
        {"refused by the service", true, true, board, eng::TimeSpan::FromSeconds(70)},
        {"no board id", true, false, "", eng::TimeSpan::FromSeconds(70)},
        {"a negative time", true, false, board, eng::TimeSpan::FromSeconds(-3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::World::Get().Clear();
        InstallSdk(nullptr, c.refusingService ? std::make_unique<RefusingGames>()
                                              : std::make_unique<eng::FakeGames>());
        // The signed-out case opens the title without calling Login, so the client exists but
        // holds no sign-in.
        CTsunaguObject* client = c.signedIn ? SignedInClient() : OpenTitle();
        OpenResultPage();
        client->PostingScore(c.board, c.time);
        Wait(5.6f);
        EXPECT_TRUE(fakeGames->reportedScores.empty());
        EXPECT_TRUE(Shown("ResultWorldRecord_ModoruButton"));
        EXPECT_FALSE(Shown("ResultWorldRecord_RankButton"));
    }
}

// ---- the leaderboard cache ----

TEST_F(TsunaguObjectTest, LoadingASetsBoardsFillsTheCacheAndCountsTwoAnswers) {
    CTsunaguObject* client = SignedInClient();
    // Put straight into the fake's list, which also serves as the board's entries. Only the
    // pronunciation board gets one, so the two boards of the set can be told apart.
    fakeGames->reportedScores.emplace_back(
        CTsunaguConstants::leaderboard_katakana_pronunciation_bestrecord(), 70123);
    CUserCloudData& cache = client->m_UserCloudData;

    // The test zeroes the count before each load; the set's two boards then bring it to 2, which
    // means both have been answered.
    cache.m_nDataLoadCount = 0;
    client->LoadLeaderboard(false, 1);
    Wait(0.2f);
    EXPECT_EQ(cache.m_nDataLoadCount, 2);
    // The members are named for hiragana but here hold the katakana boards: the arguments of the
    // latest load decide what the pair contains.
    EXPECT_EQ(cache.m_LBSHiraganaP.GetRank(), 1);
    EXPECT_EQ(cache.m_LBSHiraganaP.GetBestRecordTime(), eng::TimeSpan::FromMilliseconds(70123));
    // The only entry is both the user's own and the leading one, so best and top are equal.
    EXPECT_EQ(cache.m_LBSHiraganaP.GetTopRecordTime(), eng::TimeSpan::FromMilliseconds(70123));
    EXPECT_EQ(cache.m_LBSHiraganaW.GetRank(), -1);
    EXPECT_EQ(cache.m_LBSHiraganaW.GetBestRecordTime(), eng::TimeSpan{});

    // Katakana youon with no entries: no rank, no best; the top time is kept.
    cache.m_nDataLoadCount = 0;
    client->LoadLeaderboard(false, 3);
    Wait(0.2f);
    EXPECT_EQ(cache.m_nDataLoadCount, 2);
    EXPECT_EQ(cache.m_LBSHiraganaP.GetRank(), -1);
    EXPECT_EQ(cache.m_LBSHiraganaW.GetRank(), -1);
    EXPECT_EQ(cache.m_LBSHiraganaP.GetBestRecordTime(), eng::TimeSpan{});
    EXPECT_EQ(cache.m_LBSHiraganaW.GetBestRecordTime(), eng::TimeSpan{});
    // 70123 is left over from the load of category 1, so a top time alone does not show that the
    // current board has entries; the rank does.
    EXPECT_EQ(cache.m_LBSHiraganaP.GetTopRecordTime(), eng::TimeSpan::FromMilliseconds(70123));
}

TEST_F(TsunaguObjectTest, OnlyTheLatestLoadCounts) {
    // The menu waits for exactly 2; answers of an earlier load must not push the count past it.
    CTsunaguObject* client = SignedInClient();
    fakeGames->reportedScores.emplace_back(
        CTsunaguConstants::leaderboard_katakana_pronunciation_bestrecord(), 70123);
    CUserCloudData& cache = client->m_UserCloudData;
    cache.m_nDataLoadCount = 0;
    // Still unanswered when the second load starts. If its answers were counted as well, the total
    // would reach 4 and a menu waiting for exactly 2 could miss it.
    client->LoadLeaderboard(true, 1);
    cache.m_nDataLoadCount = 0;
    client->LoadLeaderboard(false, 1);
    Wait(0.5f);
    EXPECT_EQ(cache.m_nDataLoadCount, 2);
    EXPECT_EQ(cache.m_LBSHiraganaP.GetRank(), 1);  // the katakana board's answer
}

TEST_F(TsunaguObjectTest, ABoardThatCannotBeAskedForStillCountsAsAnswered) {
    // Two reasons are covered in turn: a category that does not exist while signed in, and a valid
    // category while signed out.
    for (bool signedIn : {true, false}) {
        SCOPED_TRACE(signedIn);
        eng::World::Get().Clear();
        CTsunaguObject* client = signedIn ? SignedInClient() : OpenTitle();
        client->m_UserCloudData.m_nDataLoadCount = 0;
        client->LoadLeaderboard(true, signedIn ? 5 : 1);  // no such category / signed out
        // Checked without a Wait, so both boards must be counted before LoadLeaderboard returns. A
        // caller that resets the count after the call would wipe them out and wait in vain.
        EXPECT_EQ(client->m_UserCloudData.m_nDataLoadCount, 2);
        EXPECT_EQ(client->m_UserCloudData.m_LBSHiraganaP.GetRank(), -1);
        EXPECT_EQ(client->m_UserCloudData.m_LBSHiraganaW.GetRank(), -1);
    }
}

TEST(UserCloudDataTest, TimesAreWholeMillisecondsAndANewEntryIsEmpty) {
    CUserCloudData cache;
    EXPECT_EQ(cache.m_nDataLoadCount, 0);
    CUserCloudData::CUserLeaderBoardScore score;
    EXPECT_EQ(score.GetRank(), -1);
    EXPECT_EQ(score.GetBestRecordTime(), eng::TimeSpan{});
    EXPECT_EQ(score.GetTopRecordTime(), eng::TimeSpan{});
    // Rounds to the nearest millisecond, unlike a posted score, whose fraction is cut: 62345.4
    // becomes 62345 and 62345.6 becomes 62346. A float holds every whole number only up to
    // 16,777,216, which in milliseconds is a little over four and a half hours.
    score.SetBestRecordTime(62345.4f);
    score.SetTopRecordTime(62345.6f);
    score.SetRank(12);
    EXPECT_EQ(score.GetBestRecordTime(), eng::TimeSpan::FromMilliseconds(62345));
    EXPECT_EQ(score.GetTopRecordTime(), eng::TimeSpan::FromMilliseconds(62346));
    EXPECT_EQ(score.GetRank(), 12);
}

}  // namespace
