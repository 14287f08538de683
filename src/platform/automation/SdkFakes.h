#pragma once
// Scriptable SDKs for the headless mode: every answer is decided by the script and arrives on
// the main thread a little later, as a real SDK's would. A fake's pending answers belong to it,
// and to the caller's owner as every Callback does.
#include <map>
#include <string>
#include <vector>

#include "platform/services/Sdk.h"

namespace eng {

class FakeAds : public AdvertisingSdk {
  public:
    enum class State { Ready, None, Fail };
    void Initialize(Callback<void()> onDone) override;
    void ShowBanner(const std::string& unitId, BannerPosition position,
                    BannerEvents events) override;
    void HideBanner() override { m_banner = false; }
    bool BannerVisible() const override { return m_banner; }
    void LoadInterstitial(const std::string& unitId, InterstitialEvents events) override;
    bool InterstitialReady() const override { return m_interstitialLoaded; }
    void ShowInterstitial() override;
    void LoadRewardedVideo(const std::string& unitId, RewardedEvents events) override;
    bool RewardedVideoReady() const override { return m_videoLoaded; }
    void ShowRewardedVideo() override;

    // The shown advert closes 1 s after it opened, or at once by the back key (a video then
    // pays nothing).
    bool CloseOverlayOnBackKey() override;
    // "interstitial", "video" or "" while none is shown.
    const std::string& OpenOverlay() const { return m_openOverlay; }

    void SetInterstitialState(State state) { m_interstitialState = state; }
    // A failing banner is not shown and reports its failure a little later.
    void SetBannerFails(bool fails) { m_bannerFails = fails; }
    void SetVideoReady(bool ready);
    // A blocked video stays ready, but asking to show it opens nothing and sends no event.
    void SetVideoBlocked(bool blocked) { m_videoBlocked = blocked; }
    void SetVideoWatched(bool watched) { m_watch = watched; }
    int interstitialShows = 0;
    int videoShows = 0;
    std::string lastBannerUnit;

  private:
    bool m_banner = false;
    bool m_bannerFails = false;
    State m_interstitialState = State::Ready;
    bool m_interstitialLoaded = false;
    InterstitialEvents m_interstitial;
    bool m_videoAvailable = true;
    bool m_videoLoaded = false;
    bool m_videoBlocked = false;
    bool m_watch = true;
    RewardedEvents m_video;
    std::string m_openOverlay;
    Lifetime m_lifetime;
};

class FakeGames : public GameServicesSdk {
  public:
    void SignIn(Callback<void(bool ok)> onResult) override;
    bool SignedIn() const override { return m_signedIn; }
    std::string PlayerName() const override { return m_signedIn ? "Player" : ""; }
    void ReportProgress(const std::string& achievementId, double percent,
                        Callback<void(bool ok)> onResult) override;
    void IncrementAchievement(const std::string& achievementId, int steps,
                              Callback<void(bool ok)> onResult) override;
    void LoadAchievements(AchievementsCallback onResult) override;
    void ReportScore(const std::string& boardId, long long value,
                     Callback<void(bool ok)> onResult) override;
    void LoadScores(const std::string& boardId, int count, ScoresCallback onResult) override;
    void ShowAchievementsUI() override {
        ++achievementScreens;
        m_openOverlay = "achievements";
    }
    void ShowLeaderboardUI(const std::string& boardId) override {
        leaderboardScreens.push_back(boardId);
        m_openOverlay = "leaderboard";
    }
    // The service's screen stays open until the back key closes it.
    bool CloseOverlayOnBackKey() override;
    // "achievements", "leaderboard" or "" while none is open.
    const std::string& OpenOverlay() const { return m_openOverlay; }

    void SetNextSignIn(bool ok) { m_nextSignIn = ok; }
    void SetAccountAchievements(std::vector<std::string> ids) { m_account = std::move(ids); }
    // A time another player holds on a board; the board lists it with the player's own.
    void AddOthersScore(const std::string& boardId, long long value) {
        m_others.push_back({boardId, value});
    }
    std::vector<std::string> reportedAchievements;
    std::vector<std::pair<std::string, long long>> reportedScores;
    int achievementScreens = 0;
    std::vector<std::string> leaderboardScreens;

  private:
    bool m_signedIn = false;
    bool m_nextSignIn = true;
    std::vector<std::string> m_account;
    std::vector<std::pair<std::string, long long>> m_others;
    std::string m_openOverlay;
    Lifetime m_lifetime;
};

}  // namespace eng
