#pragma once
// The cache of the last leaderboard answers: the pronunciation and the word board of the kana set
// loaded last, and how many answers have arrived since the reader reset the count.
#include "platform/engine/DateTime.h"

class CUserCloudData {
  public:
    // One board's entry for the player.
    class CUserLeaderBoardScore {
      public:
        // Milliseconds, kept as a time span rounded to whole milliseconds.
        void SetBestRecordTime(float fTime);
        void SetTopRecordTime(float fTime);
        void SetRank(int nRank) { m_nRank = nRank; }
        eng::TimeSpan GetBestRecordTime() const { return m_BestRecordTime; }
        eng::TimeSpan GetTopRecordTime() const { return m_TopRecrodTime; }
        int GetRank() const { return m_nRank; }

        eng::TimeSpan m_BestRecordTime;  // the player's own best; zero without an entry
        eng::TimeSpan m_TopRecrodTime;   // the board's best; zero until a non-empty answer
        int m_nRank = -1;                // public all-time rank; -1 without an entry
    };

    int m_nDataLoadCount = 0;
    CUserLeaderBoardScore m_LBSHiraganaP;  // pronunciation board of the set loaded last
    CUserLeaderBoardScore m_LBSHiraganaW;  // word board of the set loaded last
};
