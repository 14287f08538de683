/*
 * Takes the main menu from its loading state to its first tab and fills in the stored progress.
 * Start labels the screen, sets up the tabs and, when signed in with the world record challenge
 * open, requests the leaderboard; LoadingCheck then polls until the answers are in and LoadingEnd
 * frees the menu. From there two timed steps go on separately: the handwriting progress with its
 * one-time rewards and the review request, and the wait for a reward video. The leaderboard cache
 * in the shared client object links request and polling, so its counter must be reset before a
 * request is made.
 */
#include "menu/CMainMenuSceneLoadManeger.h"

#include <cstdio>
#include <utility>

#include "ads/CKoukokuManager.h"
#include "content/CCoinManeger.h"
#include "content/CTextManeger.h"
#include "content/KanaSets.h"
#include "content/Prices.h"
#include "content/ScreenHandOff.h"
#include "content/StoreKeys.h"
#include "content/StoredMoments.h"
#include "menu/CMainMenuSceneDialogBox.h"
#include "menu/CMainMenuSceneEventManeger.h"
#include "menu/CMainMenuUnlockAnimation.h"
#include "menu/MainMenuScene.h"
#include "menu/MenuProgress.h"
#include "platform/store/ProgressStore.h"
#include "platform/widgets/Tweens.h"
#include "platform/widgets/Widgets.h"
#include "title/CTsunaguConstants.h"
#include "title/CTsunaguObject.h"
#include "ui/BackKey.h"
#include "ui/CDialogAlphaAnimation.h"
#include "ui/CLoading.h"

using namespace MainMenuScene;
using EM = CMainMenuSceneEventManeger;

namespace {
// Object name, text id: labelled when the screen starts.
const std::pair<const char*, const char*> kMainMenuLabels[] = {
    {"Loading_Text", "Text_Loading"},
    {"DialogBox_ApplicationExit_Title_Text", "DialogBox_ApplicationExit_Title_Text"},
    {"DialogBox_ApplicationExit_Naiyou_Text", "DialogBox_ApplicationExit_Naiyou_Text"},
    {"DialogBox_ApplecationExit_Button_Text", "DialogBox_ApplicationExit_Button_Text"},
    {"Tab_Practice_Text", "TabMenu_Practice_Text"},
    {"Tab_Test_Text", "TabMenu_Test_Text"},
    {"Tab_Match_Text", "TabMenu_Match_Text"},
    {"Start_Button_Text", "Start_Button_Text"},
    {"HiraganaKirokuTitle", "Tab_Practice_HiraganaKirokuTitle_Text"},
    {"Ribon_TabPracticeTitle_Text", "Tab_Practice_Ribon_Title_Text"},
    {"HiraganaKirokuSubTitle1", "Tab_Practice_HiraganaKirokuSubTitle1_Text"},
    {"HiraganaKirokuSubTitle2", "Tab_Practice_HiraganaKirokuSubTitle2_Text"},
    {"KatakanaKirokuTitle", "Tab_Practice_KatakanaKirokuTitle_Text"},
    {"KatakanaKirokuSubTitle1", "Tab_Practice_KatakanaKirokuSubTitle1_Text"},
    {"KatakanaKirokuSubTitle2", "Tab_Practice_KatakanaKirokuSubTitle2_Text"},
    {"Ribon_TabTestTitle_Text", "Tab_Test_Ribon_TestTitle_Text"},
    {"TabTest_Test_HatuonText", "Tab_Test_HatuonTest_Title_Text"},
    {"HatuonTestLevelText", "Tab_Test_Level_Text"},
    {"TabTest_Test_WordText", "Tab_Test_WordTest_Title_Text"},
    {"WordTestLevelText", "Tab_Test_Level_Text"},
    {"TabTest_WorldRecord_HatuonText", "Tab_Test_HatuonTest_Title_Text"},
    {"TabTest_WorldRecord_HatuonWorldRecordTitleText", "Tab_Test_WorldRecord_Word_Text"},
    {"TabTest_WorldRecord_HatuonBestRecordTitleText", "Tab_Test_Best_Word_Text"},
    {"TabTest_WorldRecord_WordText", "Tab_Test_WordTest_Title_Text"},
    {"TabTest_WorldRecord_WordWorldRecordTitleText", "Tab_Test_WorldRecord_Word_Text"},
    {"TabTest_WorldRecord_WordBestRecordTitleText", "Tab_Test_Best_Word_Text"},
    {"Ribon_TabMatchTitle_Text", "Tab_Match_Ribon_Title_Text"},
    {"Win_Text", "MatchWin_Text"},
    {"Lose_Text", "MatchLose_Text"},
    {"MatchBottomInfomation_Title", "MatchResult_Title_Text"},
    {"MatchBottomInfomation_H_Title", "SubMenu_SecondPage_Hiragana_Text"},
    {"MatchBottomInfomation_H_Hiragana", "SubMenu_SecondPage_Hiragana_Text"},
    {"MatchBottomInfomation_H_Dakuonn", "SubMenu_SecondPage_Dakuon_Text"},
    {"MatchBottomInfomation_K_Dakuonn", "SubMenu_SecondPage_Dakuon_Text"},
    {"MatchBottomInfomation_H_Youonn", "SubMenu_SecondPage_Youon_Text"},
    {"MatchBottomInfomation_K_Youonn", "SubMenu_SecondPage_Youon_Text"},
    {"MatchBottomInfomation_K_Title", "SubMenu_SecondPage_Katakana_Text"},
    {"MatchBottomInfomation_K_Katakana", "SubMenu_SecondPage_Katakana_Text"},
    {"SubMenuRibonTitleText", "SubMenu_Ribon_First_Title_Text"},
    {"SubMenuReturnButton_Text", "SubMenu_Button_Return_Text"},
    {"SubMenuLevelStartButton_Text", "SubMenu_Button_Start_Text"},
    {"HiraganaButtonText", "SubMenu_SecondPage_Hiragana_Text"},
    {"KatakanaButtonText", "SubMenu_SecondPage_Katakana_Text"},
    {"CategoryNihongo_2_Text", "SubMenu_SecondPage_Dakuon_Text"},
    {"CategoryNihongo_3_Text", "SubMenu_SecondPage_Youon_Text"},
    {"PracticeSelectTopButtonTitle", "SubMenu_PracticePage_WritePractice_Title_Text"},
    {"PracticeSelectTopButtonSubTitle", "SubMenu_PracticePage_WritePractice_SubTitle_Text"},
    {"PracticeSelectBottomButtonTitle", "SubMenu_PracticePage_PicturePractice_Title_Text"},
    {"PracticeSelectBottomButtonSubTitle", "SubMenu_PracticePage_PicturePractice_SubTitle_Text"},
    {"YouonInformationTopButtonTitle", "SubMenu_PracticePage_YouonPractice_Title_Text"},
    {"YouonInformationTopButtonSubTitle", "SubMenu_PracticePage_YouonPractice_SubTitle_Text"},
    {"TestSelectTopButtonTitle", "SubMenu_TestPage_PronunciationTest_Title_Text"},
    {"TestSelectTopButtonSubTitle", "SubMenu_TestPage_PronunciationTest_SubTitle_Text"},
    {"TestSelectBottomButtonTitle", "SubMenu_TestPage_WordTest_Title_Text"},
    {"TestSelectBottomButtonSubTitle", "SubMenu_TestPage_WordTest_SubTitle_Text"},
    {"RecordInfomationTitleText", "SubMenu_ForthPage_Test_Saikokiroku_Text"},
    {"LevelInfomationKirokuText", "SubMenu_ForthPage_Test_NoPoint_Text"},
    {"UnLockAnimation_Button_Text", "Tojiru_Text"},
    {"DialogBox_Text_Title", "DialogBox_ApplicationExit_Title_Text"},
    {"DialogOneButton_OK_Text", "Tojiru_Text"},
};

// The flower of a level with a full score of 100. kFlowerOpen marks the next level, which can be
// taken but is not cleared; levels beyond that keep the layout's picture.
constexpr const char* kFlowerCleared = "Object/tab_test_flower_level3";
constexpr const char* kFlowerOpen = "Object/tab_test_flower_level2";

// The handwriting sets with their one-time completion reward, in the order they are checked.
struct SetCompletion {
    int setNumber;
    // Both ends are included. The four ranges below join without a gap and cover the 30 rows, 0 to
    // 29, that the progress bar counts.
    int firstRow, lastRow;
    // The store key that reads 0 until the set's reward has been paid and 1 afterwards.
    const char* flagKey;
};
// Sets 2 and 5 are missing because they have no handwriting rows.
constexpr SetCompletion kSetCompletions[] = {
    {0, 0, 9, "PracticeHiraganaHandWriteUnlock"},
    {1, 10, 14, "PracticeHiraganaDakuonHandWriteUnlock"},
    {3, 15, 24, "PracticeKatakanaHandWriteUnlock"},
    {4, 25, 29, "PracticeKatakanaDakuonHandWriteUnlock"},
};

}  // namespace

void CMainMenuSceneLoadManeger::Start() {
    // This component and the event manager both make this check, so the texts are there whichever
    // of them starts first.
    if (!CTextManeger::IsLoaded()) CTextManeger::Start();
    // May be null, so its uses are guarded; the menu then runs on local records alone.
    m_TsunaguObject = Tsunagu();
    for (const auto& [object, id] : kMainMenuLabels) SetTextId(object, id);
    if (auto* loading = LoadingIndicator()) loading->StartLoadingAnimation();
    EM* em = EventManager();
    if (em) em->m_bLoading = true;
    BackKey::ButtonUnLock();
    // Has to come before SetTestPanel, which may request the leaderboard. A count left from an
    // earlier visit would let LoadingCheck show old records at once.
    if (m_TsunaguObject) m_TsunaguObject->m_UserCloudData.m_nDataLoadCount = 0;
    SetText("CoreStateBar_Text", std::to_string(CCoinManeger::getCoin()));
    CheckTestAndMatchUnlock();
    // SetTestPanel depends on this flag. Reading it from the store here makes it right even if the
    // event manager's Start has not run yet.
    if (em)
        em->m_bWorldRecordChallengOpen =
            eng::ProgressStore::Instance().GetInt(StoreKeys::kWorldRecordChallengOpen, 0) == 1;
    SetTestPanel();
    // The first check comes one interval later, so the loading animation shows for at least that
    // long even when there is nothing to wait for.
    Invoke("LoadingCheck", kLoadingCheckInterval, [this] { LoadingCheck(); });
}

// ---- tabs and the Test tab's records ----

void CMainMenuSceneLoadManeger::CheckTestAndMatchUnlock() {
    // Online matches have ended: the Match tab has nothing for sale.
    Scale("MatchCoin", 0);
    // A bought Test tab stays open even if the rows that opened it read as not cleared.
    if (MenuProgress::ClearedRowsAll() < 15 && !MenuProgress::TestTabBought()) return;
    // Reached with 15 or more cleared rows, or with the tab bought. The steps build on each other:
    // enough rows remove the Test lock but leave its price, and buying the Test tab removes the
    // price and the Match lock.
    Scale("TestLock_Image", 0);
    if (!MenuProgress::TestTabBought()) return;
    Scale("TestCoin", 0);
    Scale("MatchLock_Image", 0);
    // The statistics are filled in just for those who bought the Match tab; for others its texts
    // stay as laid out.
    if (eng::ProgressStore::Instance().GetInt(StoreKeys::kMatchTabBuy, 0) != 1) return;
    Scale("MatchCoin", 0);
    FillMatchStatistics();
}

void CMainMenuSceneLoadManeger::FillMatchStatistics() {
    auto& store = eng::ProgressStore::Instance();
    int wins = store.GetInt(StoreKeys::kMatchWinCount, 0);
    int losses = store.GetInt(StoreKeys::kMatchLoseCount, 0);
    SetText("Win_Text_Progress", std::to_string(wins));
    SetText("Lose_Text_Progress", std::to_string(losses));
    // Without a finished match the rate is 0, which avoids dividing by zero. The text cuts the
    // fraction while the bar keeps it: 2 wins and 1 loss show 66% with a bar scale of about 0.667.
    double rate = wins + losses > 0 ? static_cast<double>(wins) / (wins + losses) : 0;
    SetText("Shouritu_Text_Progress", std::to_string(static_cast<int>(rate * 100)) + "%");
    if (eng::GameObject* bar = Object("WinProgressBar"))
        bar->localScale = {static_cast<float>(rate), 1, 1};
    // The order must follow the set numbers, hiragana 0 to 2 and then katakana 3 to 5, because the
    // loop uses the set number as the index.
    static const char* const kTexts[6] = {
        "MatchBottomInfomation_H_Hiragana_Text", "MatchBottomInfomation_H_Dakuonn_Text",
        "MatchBottomInfomation_H_Youonn_Text",   "MatchBottomInfomation_K_Katakana_Text",
        "MatchBottomInfomation_K_Dakuonn_Text",  "MatchBottomInfomation_K_Youonn_Text"};
    for (int set = 0; set < kKanaSetCount; ++set)
        SetText(kTexts[set],
                std::to_string(store.GetInt(StoreKeys::MatchSeikai(set), 0)) + "/" +
                    std::to_string(store.GetInt(StoreKeys::MatchShutudaiCount(set), 0)));
}

void CMainMenuSceneLoadManeger::SetTestPanel() {
    const ScreenHandOff handOff = ReadHandOff();
    // With nothing handed over, the panel shows hiragana, category 1. A script value other than 1
    // counts as katakana.
    bool isHiragana = handOff.script.value_or(1) == 1;
    int category = handOff.category.value_or(1);
    EM* em = EventManager();
    // The same condition as in LoadingCheck: the wait there is for the request made here, so the
    // two must change together.
    if (m_TsunaguObject && m_TsunaguObject->m_bLogin && em && em->m_bWorldRecordChallengOpen)
        m_TsunaguObject->LoadLeaderboard(isHiragana, category);
    // Outside 1 to 3 there is no set to read records from, so the flowers and the name stay as the
    // layout has them.
    if (category < 1 || category > 3) return;
    int set = KanaSetNumber(isHiragana ? 1 : 2, category);
    using MenuProgress::BestRecord;
    SetTestPanelFlower(BestRecord(set, 'P', 1), BestRecord(set, 'P', 2), BestRecord(set, 'P', 3),
                       BestRecord(set, 'W', 1), BestRecord(set, 'W', 2));
    SetText("LastTestNameText", SetName(isHiragana, category));
}

void CMainMenuSceneLoadManeger::SetTestPanelFlower(int nPLevel1, int nPLevel2, int nPLevel3,
                                                   int nWLevel1, int nWLevel2) {
    // Levels open in order and only 100 counts as cleared. With records of 100, 60 and 0, level 1
    // shows the cleared flower, level 2 the open one, and level 3 is not touched. Below 100 in
    // level 1 nothing changes, even if a later level has a record.
    if (nPLevel1 == 100) {
        SetSprite("TabTest_Test_HatuonLevel1Flower", kFlowerCleared);
        if (nPLevel2 == 100) {
            SetSprite("TabTest_Test_HatuonLevel2Flower", kFlowerCleared);
            SetSprite("TabTest_Test_HatuonLevel3Flower",
                      nPLevel3 == 100 ? kFlowerCleared : kFlowerOpen);
        } else {
            SetSprite("TabTest_Test_HatuonLevel2Flower", kFlowerOpen);
        }
    }
    if (nWLevel1 == 100) {
        SetSprite("TabTest_Test_WordLevel1Flower", kFlowerCleared);
        // The word test has two levels, so clearing the first decides the second flower directly.
        SetSprite("TabTest_Test_WordLevel2Flower", nWLevel2 == 100 ? kFlowerCleared : kFlowerOpen);
    }
}

void CMainMenuSceneLoadManeger::LoadingCheck() {
    EM* em = EventManager();
    // Signed out, or with the challenge closed, no board is shown and loading ends at this first
    // check.
    if (m_TsunaguObject && m_TsunaguObject->m_bLogin && em && em->m_bWorldRecordChallengOpen) {
        CUserCloudData& cache = m_TsunaguObject->m_UserCloudData;
        if (cache.m_nDataLoadCount != 2) {
            // Invoke runs the check once, so it has to arm itself again for as long as the count
            // is not 2.
            Invoke("LoadingCheck", kLoadingCheckInterval, [this] { LoadingCheck(); });
            return;
        }
        ShowBoardRecords();
    }
    LoadingEnd();
}

void CMainMenuSceneLoadManeger::RefreshTimeChallengeRecords() {
    // Unlike at start, the challenge flag is not tested here, only the sign-in.
    if (!m_TsunaguObject || !m_TsunaguObject->m_bLogin) return;
    const ScreenHandOff handOff = ReadHandOff();
    // The count is still 2 from the previous load. Unless it is cleared before the new request,
    // BoardRecordsCheck would take the old records for the answer.
    m_TsunaguObject->m_UserCloudData.m_nDataLoadCount = 0;
    m_TsunaguObject->LoadLeaderboard(handOff.script.value_or(1) == 1, handOff.category.value_or(1));
    // A second refresh during a running wait replaces it, so two polling chains do not run side by
    // side.
    CancelInvoke("BoardRecordsCheck");
    Invoke("BoardRecordsCheck", kLoadingCheckInterval, [this] { BoardRecordsCheck(); });
}

void CMainMenuSceneLoadManeger::BoardRecordsCheck() {
    if (!m_TsunaguObject) return;
    // The same wait as in LoadingCheck, but on a menu already in use, so it ends by showing the
    // records and leaves the loading state alone.
    if (m_TsunaguObject->m_UserCloudData.m_nDataLoadCount != 2) {
        Invoke("BoardRecordsCheck", kLoadingCheckInterval, [this] { BoardRecordsCheck(); });
        return;
    }
    ShowBoardRecords();
}

void CMainMenuSceneLoadManeger::ShowBoardRecords() {
    // Uses the client without a check: both callers have made sure that it is not null.
    const CUserCloudData& cache = m_TsunaguObject->m_UserCloudData;
    const auto show = [](const char* prefix, const CUserCloudData::CUserLeaderBoardScore& s) {
        std::string p = std::string("TabTest_WorldRecord_") + prefix;
        // A rank of -1 means that there is none and shows as an empty text.
        SetText(p + "WorldRank_Text", s.GetRank() == -1 ? "" : std::to_string(s.GetRank()));
        SetText(p + "WorldRecord", ChangeTimeSpanData(s.GetTopRecordTime()));
        SetText(p + "BestRecord", ChangeTimeSpanData(s.GetBestRecordTime()));
    };
    // These two cache entries are shown whichever script and category were requested; the request
    // decides what they hold.
    show("Hatuon", cache.m_LBSHiraganaP);
    show("Word", cache.m_LBSHiraganaW);
}

std::string CMainMenuSceneLoadManeger::ChangeTimeSpanData(eng::TimeSpan ts) {
    char buffer[32];
    // Zero padding keeps the width steady: 1 minute, 23 seconds and 456 milliseconds give "01 : 23
    // : 456".
    std::snprintf(buffer, sizeof buffer, "%02d : %02d : %03d", ts.Minutes(), ts.Seconds(),
                  ts.Milliseconds());
    return buffer;
}

void CMainMenuSceneLoadManeger::LoadingEnd() {
    if (auto* loading = LoadingIndicator()) loading->LoadingAnimationStop();
    EM* em = EventManager();
    // A celebration opened at start (all tests cleared) keeps its dimming and its state; the
    // tabs' state follows when it closes. The exit question also sets m_bDialogOpen, so the
    // state tells the two apart.
    const bool celebrating = em && em->m_nScreenType == EM::kCelebration;
    // An exit question opened while loading is closed here, because the menu is about to move to
    // its first tab and clear the dimming.
    if (em && em->m_nScreenType == EM::kExitDialog) {
        if (auto* exitDialog = ComponentOn<CMainMenuSceneDialogBox>("DialogApplicationExit"))
            exitDialog->StartCloseDialogAnimation();
        // The question's own fade-in may still run, and a running fade turns the fade-out away.
        if (auto* dim = DimLayer()) dim->StopAnimation();
    }
    if (!celebrating)
        if (auto* dim = DimLayer()) dim->StartCloseAnimation();
    if (em) {
        em->TsunaguShowUIIconAnimationStart(true);
        // Cleared even during a celebration, since the loading is over either way; just the move
        // to the practice tab is held back then.
        em->m_bLoading = false;
        if (!celebrating) em->m_nScreenType = EM::kPracticeTab;
    }
    // Started with a delay of its own, and it may open a celebration or the review request, so
    // LoadingEnd has set the screen state before either can appear.
    Invoke("SetPracticeUnlockState", kUnlockStateDelay, [this] { SetPracticeUnlockState(); });
    RewardVideoLoad();
}

// ---- the coin video ----

void CMainMenuSceneLoadManeger::RewardVideoLoad() {
    EM* em = EventManager();
    // Once the button is out, the search for a video ends here, and a further call does not start
    // a second pulse on it.
    if (em && em->m_IsMoviePlayButtonShow) return;
    auto* ads = Ads();
    if (!ads || !ads->CheckRewardVideoOK()) {
        // With no ad object or no video ready, it tries again after a pause for as long as this
        // component's timer runs.
        Invoke("RewardVideoLoad", kRewardVideoRetry, [this] { RewardVideoLoad(); });
        return;
    }
    if (eng::GameObject* button = Object("CoinPlusButton")) {
        // The starting size is one end of the pulse: from here the button swings between 1.25 and
        // 1.
        button->localScale = {1.25f, 1.25f, 1};
        eng::TweenOptions pulse;
        pulse.delay = 0.3f;
        pulse.ease = eng::Ease::InOutQuad;
        pulse.loop = eng::LoopType::PingPong;
        eng::Tweens::ScaleTo(button, {1, 1, 1}, 0.5f, pulse);
    }
    if (em) em->m_IsMoviePlayButtonShow = true;
}

// ---- handwriting progress ----

void CMainMenuSceneLoadManeger::SetPracticeUnlockState() {
    // Cleared rows per group: ten rows in each basic group and five in each dakuon group, 30
    // together.
    int h = MenuProgress::ClearedRows(0, 9), hd = MenuProgress::ClearedRows(10, 14);
    int k = MenuProgress::ClearedRows(15, 24), kd = MenuProgress::ClearedRows(25, 29);
    eng::TweenOptions options;
    options.delay = 0.3f;
    options.ease = eng::Ease::InOutQuart;
    eng::Tweens::ValueTo(*this, 0, static_cast<float>(h + hd + k + kd), 1.0f,
                         {*this, [this](float v) { SetPracticeUnlockProgressBar(v); }}, options);
    // One row of ten is worth 10%, so writing "0%" behind the count gives the percentage: 7 rows
    // read "70%". In the groups of five a row is worth 20%, hence the doubling: 3 rows become 6
    // and read "60%".
    SetText("HiraganaKirokuLockState1", std::to_string(h) + "0%");
    SetText("HiraganaKirokuLockState2", std::to_string(hd * 2) + "0%");
    SetText("KatakanaKirokuLockState1", std::to_string(k) + "0%");
    SetText("KatakanaKirokuLockState2", std::to_string(kd * 2) + "0%");

    auto& store = eng::ProgressStore::Instance();
    for (const SetCompletion& set : kSetCompletions) {
        int rows = set.lastRow - set.firstRow + 1;
        // The range includes both ends, so rows 10 to 14 make five. A set with one row missing is
        // passed over and looked at again at the next visit.
        if (MenuProgress::ClearedRows(set.firstRow, set.lastRow) != rows) continue;
        // Already rewarded: without this check, a complete set would pay its coins each time the
        // menu opens.
        if (store.GetInt(set.flagKey, 0) != 0) continue;
        if (m_TsunaguObject)
            m_TsunaguObject->IncremnetAchievement(
                CTsunaguConstants::SetCompleteAchievement(set.setNumber));
        if (CMainMenuUnlockAnimation* celebration = Celebration())
            celebration->StartUnlockAnimation(
                Text("Tegakirenshu_Clear_Text"),
                SetName(!IsKatakanaSet(set.setNumber), set.setNumber % 3 + 1));
        // Written before the coins are paid, and whether or not the client and the celebration
        // were there, so the reward cannot come twice.
        store.SetInt(set.flagKey, 1);
        CCoinManeger::CoinWoKakutoku(Prices::kSetWritten);
    }
    // Comes after the rewards, because a celebration started above marks a dialog as open, and the
    // review request then stays away.
    CheckReviewOnegai();
}

void CMainMenuSceneLoadManeger::SetPracticeUnlockProgressBar(float fValue) {
    // The moving value is cut to whole rows for the text, while the bar grows smoothly: 15.5 shows
    // "15/30" with a scale of about 0.517.
    SetText("PracticeProgressBarText", std::to_string(static_cast<int>(fValue)) + "/30");
    if (eng::GameObject* bar = Object("PracticeProgressBar")) bar->localScale = {fValue / 30, 1, 1};
}

// ---- the review request ----

void CMainMenuSceneLoadManeger::CheckReviewOnegai() {
    EM* em = EventManager();
    auto& store = eng::ProgressStore::Instance();
    // The request needs a stored state of exactly 2, no earlier consent and no open dialog. If one
    // of these fails, nothing is written, and the next visit to the menu asks the same questions
    // again.
    if ((em && em->m_bDialogOpen) || store.GetInt(StoreKeys::kReviewOnegai, 0) != 2 ||
        store.GetInt(StoreKeys::kReviewOnegaiOK, 0) == 1)
        return;
    const eng::DateTime now = eng::DateTime::Now();
    const std::string stored = store.GetString(StoreKeys::kReviewOnegaiTime, "");
    std::optional<eng::DateTime> refused = eng::DateTime::FromStoredText(stored);
    // A value that holds no time counts as never answered, like the empty text.
    eng::DateTime last = refused ? *refused : now - eng::TimeSpan::FromDays(2);
    if (refused) StoredMoments::PullBackFromFuture(StoreKeys::kReviewOnegaiTime, last, now);
    // Days() counts whole days, so 23 hours after a refusal give 0 and no dialog, while 25 hours
    // give 1 and open it. With no stored time the difference is 2 days, and the request appears at
    // once.
    if ((now - last).Days() >= 1) OpenDialog(7, Text("ReviewOnegai_Text"), false);
}
