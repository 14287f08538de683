#pragma once
// The advertising and game-services SDK interfaces. The desktop build ships local
// implementations that work offline; the headless mode uses scriptable fakes. Every answer is a
// Callback that names its owner: one that arrives after its owner has ended is dropped.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Lifetime.h"

namespace eng {

class AdvertisingSdk {
  public:
    virtual ~AdvertisingSdk() = default;
    virtual void Initialize(Callback<void()> onDone) = 0;

    enum class BannerPosition { Bottom, Top };
    // A banner that cannot be had (no fill, no connection) is reported by onFailedToLoad, later,
    // and is not shown.
    struct BannerEvents {
        Callback<void()> onFailedToLoad;
    };
    virtual void ShowBanner(const std::string& unitId, BannerPosition position,
                            BannerEvents events) = 0;
    virtual void HideBanner() = 0;
    virtual bool BannerVisible() const = 0;

    struct InterstitialEvents {
        Callback<void()> onLoaded, onFailedToLoad, onOpened, onClosed;
    };
    virtual void LoadInterstitial(const std::string& unitId, InterstitialEvents events) = 0;
    virtual bool InterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;

    struct RewardedEvents {
        Callback<void()> onLoaded, onFailedToLoad, onOpened, onClosed;
        Callback<void(const std::string& type, double amount)> onRewarded;
    };
    virtual void LoadRewardedVideo(const std::string& unitId, RewardedEvents events) = 0;
    virtual bool RewardedVideoReady() const = 0;
    virtual void ShowRewardedVideo() = 0;

    // The device's back key while the SDK's own advert is open: the advert takes it (closes,
    // or skips a video without its reward) and true is returned; false when none is open.
    virtual bool CloseOverlayOnBackKey() { return false; }
};

struct AchievementState {
    std::string id;
    bool completed = false;
    double percent = 0;
};

struct LeaderboardScore {
    std::string playerName;
    long long value = 0;  // milliseconds for time boards
    int rank = 0;
};

class GameServicesSdk {
  public:
    using AchievementsCallback = Callback<void(const std::vector<AchievementState>&)>;
    using ScoresCallback =
        Callback<void(const std::vector<LeaderboardScore>& top, const LeaderboardScore& own)>;

    virtual ~GameServicesSdk() = default;
    virtual void SignIn(Callback<void(bool ok)> onResult) = 0;
    virtual bool SignedIn() const = 0;
    virtual std::string PlayerName() const = 0;
    // Percent 100 completes an achievement; the answer says whether the report was taken.
    virtual void ReportProgress(const std::string& achievementId, double percent,
                                Callback<void(bool ok)> onResult) = 0;
    virtual void IncrementAchievement(const std::string& achievementId, int steps,
                                      Callback<void(bool ok)> onResult) = 0;
    virtual void LoadAchievements(AchievementsCallback onResult) = 0;
    virtual void ReportScore(const std::string& boardId, long long value,
                             Callback<void(bool ok)> onResult) = 0;
    // The top scores of a board (lowest time first) and the player's own (rank 0 when none).
    virtual void LoadScores(const std::string& boardId, int count, ScoresCallback onResult) = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI(const std::string& boardId) = 0;

    // The back key while the SDK's own achievements or leaderboard screen is open: the screen
    // closes and true is returned; false when none is open.
    virtual bool CloseOverlayOnBackKey() { return false; }
};

// The SDKs the app talks to; installed once at start-up.
class Sdk {
  public:
    static AdvertisingSdk& Ads();
    static GameServicesSdk& Games();
    static void Install(std::unique_ptr<AdvertisingSdk> ads,
                        std::unique_ptr<GameServicesSdk> games);
    static void Reset();
};

}  // namespace eng
