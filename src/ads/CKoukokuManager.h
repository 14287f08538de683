#pragma once
// The advertising manager on the object "AdsManager" of every screen that shows adverts (main
// menu, handwriting, picture cards, tests). It loads the banner and the interstitial when its
// screen's layout asks for them, keeps a rewarded video loaded, decides when a coin video may be
// offered, pays what a watched video earns, and leads back to the main menu through an
// interstitial. Created and destroyed with its screen.
#include <string>

#include "platform/engine/DateTime.h"
#include "platform/engine/Object.h"
#include "platform/services/Sdk.h"
#include "title/KeyManegerHooks.h"

class CKoukokuManager : public eng::Component, public IKeyManegerLeave {
  public:
    static constexpr const char* kObjectName = "AdsManager";
    static constexpr const char* kConfigResource = "Config/ads";
    static constexpr double kRewardIntervalMinutes = 5;
    static constexpr double kFirstRunWatchedMinutesAgo = 10;
    static constexpr float kInterstitialRetryDelay = 10.0f;

    // The three ad units of the publisher's account, from kConfigResource.
    struct AdUnits {
        std::string banner, interstitial, rewardedVideo;
    };
    // Read on first use. A missing or malformed file, or a missing unit: logged, and the
    // adverts of that kind are not requested.
    static const AdUnits& Units();
    static bool LoadAdUnits(const std::string& resource = kConfigResource);
    static void UnloadAdUnits();  // tests

    const char* ClassName() const override { return "CKoukokuManager"; }
    // Layout attributes: m_IsRequestBanner="true", m_IsRequestInterstitial="true".
    void Configure(const eng::XmlNode& node) override;
    void Start() override;
    void OnDestroy() override;
    void Publish(eng::FieldWriter& out) const override;

    // ---- called by the screens ----
    // Whether a coin video (or on the test screen, a retry video) may be offered now.
    bool CheckRewardVideoOK();
    void PlayRewardVideo();
    // Leaves for "MainMenuScene", through the interstitial when one is ready.
    void InterstitialShow() override;
    void BannerHide();
    void BannerShow();
    void DestoryADS();

    // ---- advert events (the SDK's answers, each about the advert it names) ----
    void HandleOnAdFailedToLoad(int nBanner);
    void InterstitialOnAdFailedToLoad(int nInterstitial);
    void HandleAdClosed(int nInterstitial);
    void HandleRewardedAdLoaded(int nVideo);
    void HandleRewardedAdFailedToLoad(int nVideo);
    void HandleRewardedAdOpening(int nVideo);
    void HandleUserEarnedReward(int nVideo);
    void HandleRewardedAdClosed(int nVideo);

    // Screen settings, from the layout.
    bool m_IsRequestBanner = false;
    bool m_IsRequestInterstitial = false;

    int m_nInterstitialLoadRetryCount = 0;
    eng::DateTime m_DTWatchedTime;
    bool rewardBasedEventHandlersSet = false;
    bool m_bRewarded = false;

    // The adverts held: each is the serial number of a request, 0 for none. A dropped advert's
    // late events carry an old number and are ignored.
    int interstitial = 0;
    int bannerView = 0;
    int rewardedAd = 0;

  private:
    void RequestBanner();
    // The current banner's failure handler, for each time the banner is shown.
    eng::AdvertisingSdk::BannerEvents BannerEvents();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void SetRewardEventHandler();
    void ReleaseRewardEventHandler();
    bool VideoHandlersAttached(int nVideo) const;
    void DestroyBanner();
    void DestroyInterstitial();

    void CoinStateUpdate();
    void CloseDialog();
    // After a paid or skipped video on the practice-side screens: the button and message.
    void ReportVideoOutcome(const std::string& strTextId);
    void LeaveForMainMenu();

    int m_nLastSerial = 0;
    int m_nShownVideo = 0;  // the video on screen (or last shown)
    int m_nPaidVideo = 0;   // the video that paid last
    bool m_bLeaving = false;
};
