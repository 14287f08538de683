#include "platform/services/Sdk.h"

namespace eng {

namespace {
// Until an implementation is installed the app behaves as if offline: no adverts, no account.
class OfflineAds : public AdvertisingSdk {
  public:
    void Initialize(Callback<void()> onDone) override {
        // Start-up has nothing to wait for here, so it counts as done; only the later load
        // requests fail.
        if (onDone) onDone();
    }
    void ShowBanner(const std::string&, BannerPosition, BannerEvents events) override {
        if (events.onFailedToLoad) events.onFailedToLoad();
    }
    void HideBanner() override {}
    bool BannerVisible() const override { return false; }
    void LoadInterstitial(const std::string&, InterstitialEvents events) override {
        if (events.onFailedToLoad) events.onFailedToLoad();
    }
    bool InterstitialReady() const override { return false; }
    void ShowInterstitial() override {}
    void LoadRewardedVideo(const std::string&, RewardedEvents events) override {
        if (events.onFailedToLoad) events.onFailedToLoad();
    }
    bool RewardedVideoReady() const override { return false; }
    void ShowRewardedVideo() override {}
};

// CloseOverlayOnBackKey keeps the base class's false, since no screen ever opens here to take the
// key.
class OfflineGames : public GameServicesSdk {
  public:
    void SignIn(Callback<void(bool)> onResult) override {
        if (onResult) onResult(false);
    }
    bool SignedIn() const override { return false; }
    std::string PlayerName() const override { return {}; }
    void ReportProgress(const std::string&, double, Callback<void(bool)> onResult) override {
        if (onResult) onResult(false);
    }
    void IncrementAchievement(const std::string&, int, Callback<void(bool)> onResult) override {
        if (onResult) onResult(false);
    }
    void LoadAchievements(AchievementsCallback onResult) override {
        if (onResult) onResult({});
    }
    void ReportScore(const std::string&, long long, Callback<void(bool)> onResult) override {
        if (onResult) onResult(false);
    }
    void LoadScores(const std::string&, int, ScoresCallback onResult) override {
        // The default score has rank 0, which tells the caller that the player has no score of
        // their own.
        if (onResult) onResult({}, LeaderboardScore{});
    }
    void ShowAchievementsUI() override {}
    void ShowLeaderboardUI(const std::string&) override {}
};

// The slot is a function-local static, built on first use, so it is filled however early the first
// call comes.
std::unique_ptr<AdvertisingSdk>& AdsSlot() {
    static std::unique_ptr<AdvertisingSdk> ads = std::make_unique<OfflineAds>();
    return ads;
}
std::unique_ptr<GameServicesSdk>& GamesSlot() {
    static std::unique_ptr<GameServicesSdk> games = std::make_unique<OfflineGames>();
    return games;
}
}  // namespace

AdvertisingSdk& Sdk::Ads() {
    // No null check is needed: the slot starts filled, and Install skips null pointers.
    return *AdsSlot();
}
GameServicesSdk& Sdk::Games() {
    return *GamesSlot();
}

void Sdk::Install(std::unique_ptr<AdvertisingSdk> ads, std::unique_ptr<GameServicesSdk> games) {
    // A null argument keeps the current implementation, so one SDK can be replaced alone.
    // Replacing destroys the old object, and references got earlier from Ads or Games then dangle.
    if (ads) AdsSlot() = std::move(ads);
    if (games) GamesSlot() = std::move(games);
}

void Sdk::Reset() {
    AdsSlot() = std::make_unique<OfflineAds>();
    GamesSlot() = std::make_unique<OfflineGames>();
}

}  // namespace eng
