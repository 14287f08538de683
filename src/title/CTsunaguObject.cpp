/*
 * Holds the run's link to the game service: sign-in, achievements, leaderboards and the
 * first-sign-in restore. A successful sign-in is handled according to the screen active when the
 * answer arrives, and m_bLogin then guards posting scores, showing the service's screens and
 * loading boards. On the title, a first sign-in holds back the step to the main menu until the
 * achievement list has been restored or has timed out. Achievement lists and board answers carry a
 * request number, so that an outdated one is dropped. Screen objects are looked up by name at the
 * time of use, and a missing one is passed over.
 */
#include "title/CTsunaguObject.h"

#include "content/CCoinManeger.h"
#include "content/CTextManeger.h"
#include "content/KanaSets.h"
#include "content/Prices.h"
#include "content/StoreKeys.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/store/ProgressStore.h"
#include "title/CTsunaguConstants.h"
#include "title/TsunaguHooks.h"
#include "ui/CDialogAlphaAnimation.h"
#include "ui/CLoading.h"
#include "ui/ScreenObjects.h"

namespace {

constexpr const char* kLoginScene = "LoginScene";
constexpr const char* kMainMenuScene = "MainMenuScene";
constexpr const char* kLoginController = "LoginSceneEventManeger";
constexpr const char* kLoginFailedDialog = "DialogLoginFailed";
constexpr const char* kMainMenuController = "MainMenuSceneEventManeger";
constexpr const char* kCommonDialog = "DialogBox";
constexpr const char* kDimLayer = "Dialog";
constexpr const char* kLoadingIndicator = "Loading";
constexpr const char* kResultReturnButton = "ResultWorldRecord_ModoruButton";
constexpr const char* kResultRankButton = "ResultWorldRecord_RankButton";
constexpr int kSignInFailedDialogType = 10;

CTsunaguObject* g_live = nullptr;  // the client of this run

// The active screen's objects, with misses logged under the client's name.
constexpr ScreenObjects kObjects{"CTsunaguObject"};

void FadeOutDimLayer() {
    if (auto* dim = kObjects.ComponentOn<CDialogAlphaAnimation>(kDimLayer))
        dim->StartCloseAnimation();
}

void StopLoadingIndicator() {
    if (auto* loading = kObjects.ComponentOn<CLoading>(kLoadingIndicator))
        loading->LoadingAnimationStop();
}

// Showing an object here means setting it to full scale; its active state is not touched.
void ShowObject(const char* objectName) {
    if (eng::GameObject* object = eng::Find(objectName))
        object->localScale = {1, 1, 1};
    else
        eng::Log::Warn(std::string("CTsunaguObject: no object \"") + objectName + "\"");
}

}  // namespace

void CTsunaguObject::Start() {
    // A second client removes itself before it touches any state, so the sign-in and the board
    // data of the first one stay as they are.
    if (g_live && g_live != this) {
        eng::Log::Warn("CTsunaguObject: a client already runs; this second one is removed");
        gameObject()->Destroy();
        return;
    }
    g_live = this;
    // Only roots survive a screen change, so the root that holds the client is kept.
    eng::GameObject* root = gameObject();
    while (root->parent()) root = root->parent();
    if (root != gameObject())
        eng::Log::Warn("CTsunaguObject: \"" + gameObject()->name + "\" is not a root; keeping \"" +
                       root->name + "\" with it");
    root->SetKeepAcrossScenes(true);

    m_bLogin = false;
    m_UserCloudData = CUserCloudData{};
    // The game-services interface is the only social platform; nothing to activate.
}

void CTsunaguObject::OnDestroy() {
    // The second client removed in Start is destroyed too; without this comparison it would clear
    // the pointer to the one that is still running.
    if (g_live == this) g_live = nullptr;
}

void CTsunaguObject::Publish(eng::FieldWriter& out) const {
    out.Field("m_bLogin", m_bLogin);
    out.Field("m_nDataLoadCount", m_UserCloudData.m_nDataLoadCount);
    // Times are published as whole milliseconds; the integer division drops any fraction.
    const auto board = [&out](const std::string& prefix,
                              const CUserCloudData::CUserLeaderBoardScore& score) {
        out.Field(prefix + ".m_nRank", score.GetRank());
        out.Field(prefix + ".m_BestRecordTime",
                  std::to_string(score.GetBestRecordTime().ticks / eng::kTicksPerMillisecond));
        out.Field(prefix + ".m_TopRecrodTime",
                  std::to_string(score.GetTopRecordTime().ticks / eng::kTicksPerMillisecond));
    };
    board("m_LBSHiraganaP", m_UserCloudData.m_LBSHiraganaP);
    board("m_LBSHiraganaW", m_UserCloudData.m_LBSHiraganaW);
}

CTsunaguObject* CTsunaguObject::Find() {
    return kObjects.ComponentOn<CTsunaguObject>(kObjectName);
}

// ---- sign-in ----

void CTsunaguObject::Login() {
    // One request at a time: a second call while an answer is outstanding is dropped, and the
    // first answer serves both.
    if (m_bSignInPending) {
        eng::Log::Info("CTsunaguObject: a sign-in is already under way");
        return;
    }
    m_bSignInPending = true;
    eng::Sdk::Games().SignIn({*this, [this](bool ok) { OnSignInAnswer(ok); }});
}

void CTsunaguObject::OnSignInAnswer(bool bSuccess) {
    // Cleared before the result is looked at, so that a failed sign-in can be tried again at once,
    // even before its message appears.
    m_bSignInPending = false;
    if (!bSuccess) {
        Invoke("LoginFaildMessage", kLoginFailedDelay, [this] { LoginFaildMessage(); });
        return;
    }
    // The screen is read when the answer arrives, not when sign-in was asked for, so a player who
    // has moved from the title to the main menu gets the main menu's handling.
    const std::string& scene = eng::World::Get().ActiveSceneName();
    if (scene == kLoginScene)
        OnTitleSignIn();
    else if (scene == kMainMenuScene)
        OnMainMenuSignIn();
    else if (m_bScriptedSignIn)
        m_bLogin = true;  // an automation script signed in on this screen
    else
        eng::Log::Info("CTsunaguObject: sign-in answered on " + scene + "; ignored there");
    m_bScriptedSignIn = false;
}

bool CTsunaguObject::Receive(const std::string& message) {
    // The result tells only whether the message was recognised; true does not mean that the
    // sign-in succeeded.
    if (message != "Login") return false;
    // Scripts that start on a practice screen sign in here, standing in for the title screen.
    m_bScriptedSignIn = true;
    Login();
    return true;
}

void CTsunaguObject::OnTitleSignIn() {
    // Must come before the rows are posted below, since PostRowsNotYetPosted does nothing while
    // this is false.
    m_bLogin = true;
    auto* title = kObjects.ComponentOn<ITsunaguLoginScene>(kLoginController);
    // Without the title controller the restore could not run; "FirstLoad" stays 0 so that the
    // bonus and the restore happen at a later sign-in instead of being lost.
    if (!title) return;
    auto& store = eng::ProgressStore::Instance();
    if (store.GetInt(StoreKeys::kFirstLoad, 0) == 0) {
        // Raised before the list is asked for. The answer may come inside that call and lower the
        // flag; raised afterwards, it would stay up and the title would recheck without end.
        title->SetFirstLoad(true);
        CCoinManeger::CoinWoKakutoku(Prices::kFirstSignIn);
        // The rows cleared here go to the account once the list has been restored: posted
        // before, they would come back in the list and be restored and paid a second time.
        LoadAllAchievement();
        store.SetInt(StoreKeys::kFirstLoad, 1);
    } else {
        PostRowsNotYetPosted();
    }
    // Called on both paths: after a later sign-in the title leaves at once, after a first one it
    // waits until the restore lowers the flag.
    title->CheckNextScene();
}

void CTsunaguObject::OnMainMenuSignIn() {
    m_bLogin = true;
    if (auto* menu = kObjects.ComponentOn<ITsunaguMainMenu>(kMainMenuController)) {
        menu->SetAchievement();
        menu->TsunaguShowUIIconAnimationStart(true);
    }
    FadeOutDimLayer();
    StopLoadingIndicator();
}

void CTsunaguObject::LoginFaildMessage() {
    // The screen is read again after the delay, so the message suits where the player is now. On a
    // screen other than these two the failure passes without a dialog.
    const std::string& scene = eng::World::Get().ActiveSceneName();
    if (scene == kLoginScene) {
        StopLoadingIndicator();
        if (auto* dialog = kObjects.ComponentOn<ITsunaguDialog>(kLoginFailedDialog))
            dialog->StartOpenDialogAnimation();
    } else if (scene == kMainMenuScene) {
        FadeOutDimLayer();
        StopLoadingIndicator();
        // The dim has only just begun to fade out, so the dialog, which belongs to the common
        // dialog object here, is opened by a second delayed call.
        Invoke("DelayDialogBox", kFailureDialogDelay, [this] { DelayDialogBox(); });
    }
}

void CTsunaguObject::DelayDialogBox() {
    if (auto* dialog = kObjects.ComponentOn<ITsunaguCommonDialog>(kCommonDialog))
        dialog->StartOpenDialogAnimation(
            kSignInFailedDialogType, CTextManeger::GetTextObject("LoginFaileDialog_Text"), true);
}

// ---- first-sign-in restore ----

void CTsunaguObject::LoadAllAchievement() {
    // Each request takes the next number and its callbacks keep a copy. If request 1 is followed
    // by request 2, an answer or timeout carrying 1 no longer matches and changes nothing.
    const int request = ++m_nAchievementRequest;
    m_bAchievementListPending = true;
    // Scheduled before asking: an SDK may answer inside the call.
    Invoke("AchievementListTimeout", kAchievementListTimeout,
           [this, request] { GiveUpAchievementList(request); });
    eng::Sdk::Games().LoadAchievements(
        {*this, [this, request](const std::vector<eng::AchievementState>& list) {
             OnAchievementList(request, list);
         }});
}

void CTsunaguObject::OnAchievementList(int nRequest,
                                       const std::vector<eng::AchievementState>& list) {
    // The number rejects an answer to an older request; the pending flag rejects one that comes
    // after the timeout gave up, or a repeated answer to the same request.
    if (nRequest != m_nAchievementRequest || !m_bAchievementListPending) {
        eng::Log::Info("CTsunaguObject: a late achievement list is dropped");
        return;
    }
    m_bAchievementListPending = false;
    CancelInvoke("AchievementListTimeout");
    auto* title = kObjects.ComponentOn<ITsunaguLoginScene>(kLoginController);
    // Only completed achievements are restored; entries still in progress or without an id are
    // passed over.
    if (title)
        for (const eng::AchievementState& achievement : list)
            if (achievement.completed && !achievement.id.empty())
                title->FirstLoadAchievementLoad(achievement.id);
    PostRowsNotYetPosted();
    // Lowered last, because the title may leave as soon as it sees the flag down, and the restore
    // goes through the title's controller.
    if (title) title->SetFirstLoad(false);
}

void CTsunaguObject::GiveUpAchievementList(int nRequest) {
    // Does nothing when the list has already been handled, so a timeout that still fires after the
    // answer cannot post or release the title a second time.
    if (nRequest != m_nAchievementRequest || !m_bAchievementListPending) return;
    m_bAchievementListPending = false;
    eng::Log::Warn("CTsunaguObject: the achievement list did not come; nothing restored");
    // A list that comes later is dropped, so nothing is left to wait for.
    PostRowsNotYetPosted();
    // Without this the title would go on rechecking and never reach the main menu when no list
    // comes.
    if (auto* title = kObjects.ComponentOn<ITsunaguLoginScene>(kLoginController))
        title->SetFirstLoad(false);
}

// ---- achievements and the service's screens ----

void CTsunaguObject::IncremnetAchievementWritePractice(int nCount) {
    // The 30 handwriting rows are numbered 0 to 29; any other number is ignored without a log
    // line.
    if (nCount < 0 || nCount > 29) return;
    IncremnetAchievement(CTsunaguConstants::RowClearAchievement(nCount));
}

void CTsunaguObject::PostRowsNotYetPosted() {
    // Returning before the flags are read leaves the rows cleared while signed out unmarked, so a
    // later sign-in on the title can pick them up.
    if (!m_bLogin) return;
    auto& store = eng::ProgressStore::Instance();
    for (int row = 0; row < kKanaRowCount; ++row) {
        // Two stored values decide per row: the first says that it is cleared, the second that it
        // has been handed on. Row 4 with 1 and 0 is reported and becomes 1 and 1, so the next pass
        // skips it; a row with 0 in the first is left alone.
        if (store.GetInt(StoreKeys::HandWriteUnlock(row), 0) != 1) continue;
        if (store.GetInt(StoreKeys::HandWriteUnlockSet(row), 0) != 0) continue;
        IncremnetAchievementWritePractice(row);
        store.SetInt(StoreKeys::HandWriteUnlockSet(row), 1);
    }
}

void CTsunaguObject::IncremnetAchievement(const std::string& strAchievementID) {
    if (!m_bLogin) return;
    if (strAchievementID.empty()) {
        eng::Log::Warn("CTsunaguObject: an achievement without a configured id is not reported");
        return;
    }
    // Despite the method's name nothing is counted up: each call reports the fixed value 100.0.
    // The empty callback means that the outcome is not followed here.
    eng::Sdk::Games().ReportProgress(strAchievementID, 100.0, {});
}

void CTsunaguObject::ShowAchievements() {
    if (m_bLogin) eng::Sdk::Games().ShowAchievementsUI();
}

void CTsunaguObject::ShowALLLeaderBoardUI() {
    // The empty board id asks the service for its list of every board.
    if (m_bLogin) eng::Sdk::Games().ShowLeaderboardUI("");
}

void CTsunaguObject::ShowLeaderBoard(const std::string& strLeadboardID) {
    // An empty id has to be stopped here, because the service would take it as a request for the
    // list of every board.
    if (m_bLogin && !strLeadboardID.empty()) eng::Sdk::Games().ShowLeaderboardUI(strLeadboardID);
}

// ---- scores ----

void CTsunaguObject::PostingScore(const std::string& strLeadboardID, eng::TimeSpan nRecordTime) {
    const long long milliseconds = nRecordTime.ticks / eng::kTicksPerMillisecond;
    // Both outcomes end in a delayed call that shows the return button, so the player can leave
    // the result screen even when posting fails; the rank button is added only after a successful
    // post.
    const auto answer = [this](bool posted) {
        if (posted)
            Invoke("ShowWorldRecordResultButtons", kResultButtonsDelay,
                   [this] { ShowWorldRecordResultButtons(); });
        else
            Invoke("ShowWorldRecordResultModoruButton", kResultButtonsDelay,
                   [this] { ShowWorldRecordResultModoruButton(); });
    };
    // A score that cannot be sent takes the same path as a failed post, so the result screen is
    // not left waiting for an answer.
    if (!m_bLogin || strLeadboardID.empty() || milliseconds < 0) {
        eng::Log::Info("CTsunaguObject: score not posted (signed out, no board or a bad time)");
        answer(false);
        return;
    }
    eng::Sdk::Games().ReportScore(strLeadboardID, milliseconds, {*this, answer});
}

void CTsunaguObject::ShowWorldRecordResultButtons() {
    ShowObject(kResultReturnButton);
    ShowObject(kResultRankButton);
}

void CTsunaguObject::ShowWorldRecordResultModoruButton() {
    ShowObject(kResultReturnButton);
}

void CTsunaguObject::LoadLeaderboard(bool IsHiragana, int nCategory) {
    // One number covers both boards of a load, so a newer load outdates the pronunciation and the
    // word request together.
    const int request = ++m_nBoardRequest;
    // Despite their names, the two fields take whichever script and category was asked for,
    // katakana included: the first holds the pronunciation board, the second the word board.
    RequestBoard(CTsunaguConstants::LeaderboardOfSet(IsHiragana, nCategory, true),
                 &m_UserCloudData.m_LBSHiraganaP, request);
    RequestBoard(CTsunaguConstants::LeaderboardOfSet(IsHiragana, nCategory, false),
                 &m_UserCloudData.m_LBSHiraganaW, request);
}

void CTsunaguObject::RequestBoard(const std::string& strBoardID,
                                  CUserCloudData::CUserLeaderBoardScore* score, int nRequest) {
    // Nothing to ask for: answer at once with no entries, so that the reader stops waiting.
    if (!m_bLogin || strBoardID.empty()) {
        ApplyBoardAnswer(*score, {}, eng::LeaderboardScore{});
        return;
    }
    eng::Sdk::Games().LoadScores(
        strBoardID, kBoardRows,
        {*this, [this, score, nRequest](const std::vector<eng::LeaderboardScore>& top,
                                        const eng::LeaderboardScore& own) {
             // A dropped answer changes neither the scores nor the load count, so the data of a
             // set chosen earlier cannot overwrite that of the current one.
             if (nRequest != m_nBoardRequest) return;  // superseded by a later load
             ApplyBoardAnswer(*score, top, own);
         }});
}

void CTsunaguObject::ApplyBoardAnswer(CUserCloudData::CUserLeaderBoardScore& score,
                                      const std::vector<eng::LeaderboardScore>& top,
                                      const eng::LeaderboardScore& own) {
    // The first row of the list is taken as the top record. Scores are posted in milliseconds, and
    // a float holds whole numbers exactly up to 16,777,216, which is more than four and a half
    // hours.
    if (!top.empty()) score.SetTopRecordTime(static_cast<float>(top.front().value));
    if (own.rank > 0) {
        score.SetRank(own.rank);
        score.SetBestRecordTime(static_cast<float>(own.value));
    } else {
        // Rank -1 with a time of 0 marks a player without an entry and replaces what an earlier
        // load left there.
        score.SetRank(-1);
        score.SetBestRecordTime(0);
    }
    // Counts answers, not entries: an empty board counts as well. A load whose two boards are both
    // answered raises the count by 2, for example from 0 to 2.
    ++m_UserCloudData.m_nDataLoadCount;
}
