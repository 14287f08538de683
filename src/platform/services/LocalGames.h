#pragma once
// The desktop's own game services: a local player who can always sign in, whose achievements
// and best times persist in a small file of their own (never in the progress store), and
// overlay screens that list them.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/LocalAds.h"
#include "platform/services/LocalGamesContent.h"
#include "platform/services/Sdk.h"

namespace eng {

// The local player's completed achievements and best time per board, read from and written to
// one text file. Writes go to a temporary file that replaces the old one, so a crash leaves
// either the old records or the new ones.
class LocalGameRecords {
  public:
    enum class LoadResult { Loaded, Missing, Damaged };
    // Replaces what is held with the file's records. A file with lines that do not parse keeps
    // every line that does: it is moved aside (PATH + ".damaged", or ".damaged-2" ... when
    // that name is taken), logged, and the records read are written to PATH again.
    LoadResult Load(const std::string& path);
    bool Save(const std::string& path) const;

    // Ids and board names are single-line text without tabs; anything else is refused.
    static bool ValidName(const std::string& name);
    // True when the achievement was not completed before.
    bool Complete(const std::string& achievementId);
    bool IsCompleted(const std::string& achievementId) const;
    const std::vector<std::string>& Completed() const { return m_completed; }  // in order earned
    // Keeps the lower time; true when MS is a new best.
    bool OfferTime(const std::string& boardId, long long ms);
    std::optional<long long> Best(const std::string& boardId) const;
    const std::map<std::string, long long>& Bests() const { return m_best; }

  private:
    bool ParseLine(const std::string& line);  // takes a record line; false when it is none

    std::vector<std::string> m_completed;
    std::map<std::string, long long> m_best;
};

class LocalGames : public GameServicesSdk {
  public:
    static constexpr float kSignInDelay = 0.5f;
    static constexpr const char* kPlayerName = "Player";

    // Reads the records from FILEPATH (missing or damaged: starts empty, logged); the list
    // screens name what they list through CONTENT.
    explicit LocalGames(std::string filePath, LocalGamesContent content = {});
    ~LocalGames() override;
    LocalGames(const LocalGames&) = delete;
    LocalGames& operator=(const LocalGames&) = delete;

    // "local_games.txt" in the folder of the app's progress store (once the app has opened it).
    static std::string FileBesideStore();

    void SignIn(Callback<void(bool ok)> onResult) override;
    bool SignedIn() const override { return m_signedIn; }
    std::string PlayerName() const override { return m_signedIn ? kPlayerName : ""; }
    void ReportProgress(const std::string& achievementId, double percent,
                        Callback<void(bool ok)> onResult) override;
    void IncrementAchievement(const std::string& achievementId, int steps,
                              Callback<void(bool ok)> onResult) override;
    void LoadAchievements(AchievementsCallback onResult) override;
    void ReportScore(const std::string& boardId, long long value,
                     Callback<void(bool ok)> onResult) override;
    void LoadScores(const std::string& boardId, int count, ScoresCallback onResult) override;
    void ShowAchievementsUI() override;
    // An empty board id lists every board the player has a time on.
    void ShowLeaderboardUI(const std::string& boardId) override;
    // Closes the topmost open achievements or leaderboard screen.
    bool CloseOverlayOnBackKey() override;

    const LocalGameRecords& Records() const { return m_records; }
    // The board as LoadScores ranks it: the player's best among the friendly rivals, lowest
    // time first.
    std::vector<LeaderboardScore> RankedBoard(const std::string& boardId) const;

  private:
    void Later(float seconds, std::function<void()> fn);
    void Answer(const Callback<void(bool)>& onResult, bool ok);
    void Persist();

    LocalGameName AchievementName(const std::string& id) const;
    LocalGameName BoardName(const std::string& id) const;

    std::string m_path;
    LocalGamesContent m_content;
    LocalGameRecords m_records;
    bool m_signedIn = false;
    Lifetime m_lifetime;  // what the pending answers belong to
};

// Made-up players who share every board, so a learner has times to beat. Clearly not people.
struct LocalRival {
    const char* name;
    long long ms;
};
const std::vector<LocalRival>& LocalRivals();

// Milliseconds as m:ss.mmm ("1:02.345").
std::string FormatBoardTime(long long ms);

// ---- The game-services overlays

// A list screen (achievements, a leaderboard): a title, a subtitle, a list and a close button.
class LocalSdkListScreen : public Component {
  public:
    const char* ClassName() const override { return "LocalSdkListScreen"; }
    void Start() override;
    void Publish(FieldWriter& out) const override;
    // An empty ROWS shows EMPTYMESSAGE instead of the list.
    void Fill(const std::string& subtitle, const std::vector<LocalSdkListRow>& rows,
              const std::string& emptyMessage);
    void Close();
    bool IsClosed() const { return m_closed; }

  private:
    bool m_closed = false;
};

// A small note at the top of the canvas that slides in, stays a moment and leaves.
class LocalSdkToast : public Component {
  public:
    const char* ClassName() const override { return "LocalSdkToast"; }
    void Start() override;
    void SetMessage(const std::string& message);
    static constexpr float kShowSeconds = 2.2f;
};

}  // namespace eng
