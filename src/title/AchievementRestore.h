#pragma once
// The restore on the first sign-in on a device: each completed achievement of the account is
// mapped back to the local progress it stands for (practised kana, cleared rows, opened sets,
// test records, purchases) and, for rows, to the coins the row paid.
#include <set>
#include <string>

class CAchievementRestore {
  public:
    static constexpr int kRestoredPracticeCount = 4;

    // Restores what the achievement with id STRID proves. An id that names no achievement
    // (unknown, empty, a leaderboard's) or one already restored by this object does nothing;
    // a row restores only the kana the catalogue holds for it. True when something was written.
    bool Restore(const std::string& strID);

  private:
    bool RestoreRow(int nRow);
    bool RestoreSetComplete(const std::string& id);
    bool RestoreTestLevel(const std::string& id);
    bool RestoreSpecial(const std::string& name);

    std::set<std::string> m_restored;
};
