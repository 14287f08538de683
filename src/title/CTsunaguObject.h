#pragma once
// The game-services client on the object "TsunaguObject": sign-in, achievement reports, the
// time-challenge boards and the service's own screens. Created by the title screen and kept
// across every screen change for the whole run; screens find it by its object name.
#include <string>
#include <vector>

#include "platform/engine/DateTime.h"
#include "platform/engine/Object.h"
#include "platform/services/Sdk.h"
#include "title/CUserCloudData.h"

class CTsunaguObject : public eng::Component {
  public:
    static constexpr const char* kObjectName = "TsunaguObject";
    static constexpr float kLoginFailedDelay = 0.3f;
    static constexpr float kFailureDialogDelay = 0.5f;
    static constexpr float kResultButtonsDelay = 5.4f;
    // A list that has not come after this long is given up, so the title never waits forever.
    static constexpr float kAchievementListTimeout = 30.0f;
    static constexpr int kBoardRows = 3;

    const char* ClassName() const override { return "CTsunaguObject"; }
    void Start() override;
    void OnDestroy() override;
    void Publish(eng::FieldWriter& out) const override;
    bool Receive(const std::string& message) override;

    // The client of this run, or nullptr (logged) when the title screen has not created it.
    static CTsunaguObject* Find();

    // Asks the service to sign the player in; the answer is handled on the screen then active.
    // A request while one is pending is not repeated: the pending answer serves both.
    void Login();
    // The failure reaction, 0.3 s after a failed sign-in: on the title the failure dialog, on
    // the main menu the dim layer and loading indicator end and DelayDialogBox follows.
    void LoginFaildMessage();
    // The main menu's failure message: common dialog type 10, one button.
    void DelayDialogBox();
    // The account's completed achievements, one by one, to the title's restore.
    void LoadAllAchievement();

    // Reports the row-clear achievement of handwriting row 0-29; other numbers do nothing.
    void IncremnetAchievementWritePractice(int nCount);
    // Reports every cleared row whose "_Set" key is still 0 and sets that key, so that a row
    // cleared while signed out reaches the account once, at the next sign-in (on the title or
    // the menu). Signed out it does nothing: the rows wait for a sign-in.
    void PostRowsNotYetPosted();
    // Reports the achievement as unlocked (progress 100). Fire-and-forget; skipped while signed
    // out or for an empty id. Reporting an unlocked achievement again is harmless.
    void IncremnetAchievement(const std::string& strAchievementID);

    // The service's own screens (only while signed in): achievements, all boards, one board.
    void ShowAchievements();
    void ShowALLLeaderBoardUI();
    void ShowLeaderBoard(const std::string& strLeadboardID);

    // Posts a time-challenge total in whole milliseconds. 5.4 s after the answer the result
    // page shows its return and ranking buttons (posted) or the return button alone (not
    // posted: refused, signed out, no board id, or a negative time).
    void PostingScore(const std::string& strLeadboardID, eng::TimeSpan nRecordTime);
    void ShowWorldRecordResultButtons();
    void ShowWorldRecordResultModoruButton();

    // Fills m_UserCloudData with the pronunciation and word boards of one kana set; each answer
    // adds 1 to m_nDataLoadCount. Answers to an earlier call are dropped, so the count reaches
    // exactly 2 for the latest call.
    void LoadLeaderboard(bool IsHiragana, int nCategory);

    bool m_bLogin = false;
    CUserCloudData m_UserCloudData;

  private:
    void OnSignInAnswer(bool bSuccess);
    void OnTitleSignIn();
    void OnMainMenuSignIn();
    void OnAchievementList(int nRequest, const std::vector<eng::AchievementState>& list);
    void GiveUpAchievementList(int nRequest);
    void RequestBoard(const std::string& strBoardID, CUserCloudData::CUserLeaderBoardScore* score,
                      int nRequest);
    void ApplyBoardAnswer(CUserCloudData::CUserLeaderBoardScore& score,
                          const std::vector<eng::LeaderboardScore>& top,
                          const eng::LeaderboardScore& own);

    bool m_bSignInPending = false;
    bool m_bScriptedSignIn = false;
    bool m_bAchievementListPending = false;
    int m_nAchievementRequest = 0;
    int m_nBoardRequest = 0;
};
