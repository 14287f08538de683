/*
 * Requests and shows a screen's banner, interstitial and rewarded video, and passes the outcome of
 * each back to that screen. Start requests what the screen needs, SDK callbacks then drive the
 * handlers, and DestoryADS lets everything go. Requests draw a number from one shared counter, and
 * a callback carries its number back, so an answer about a replaced advert is told apart from one
 * about the current advert. Leaving for the menu runs through InterstitialShow, directly or by way
 * of the advert's close. A watched video pays coins or a retry, depending on which interfaces the
 * screen has bound.
 */
#include "ads/CKoukokuManager.h"

#include "ads/RewardVideoHooks.h"
#include "content/CCoinManeger.h"
#include "content/CTextManeger.h"
#include "content/Prices.h"
#include "content/StoreKeys.h"
#include "platform/engine/Log.h"
#include "platform/engine/ScreenHooks.h"
#include "platform/engine/World.h"
#include "platform/engine/Xml.h"
#include "platform/services/Sdk.h"
#include "platform/store/ProgressStore.h"
#include "platform/widgets/Tweens.h"
#include "platform/widgets/Widgets.h"
#include "ui/CDialogAlphaAnimation.h"
#include "ui/ScreenObjects.h"

namespace {

constexpr const char* kMainMenuScene = "MainMenuScene";

constexpr const char* kDimLayer = "Dialog";
constexpr const char* kMessageDialog = "DialogBox";
constexpr const char* kCoinText = "CoreStateBar_Text";
constexpr const char* kCoinVideoButton = "CoinPlusButton";
// These two are text ids for CTextManeger::GetTextObject, while the names above them are looked up
// as objects of the active screen.
constexpr const char* kRewardedText = "500Kakutokushimashita_Text";
constexpr const char* kSkippedText = "dougasukippusaremasita_Text";

// The screens where a watched video pays coins are those that bind their event controller
// (which holds m_IsMoviePlayButtonShow) and their load controller (which offers the button).
bool PracticeSide() {
    return eng::ScreenHooks::Bound<IRewardVideoScreenState>();
}

// The screens where a watched video buys a retry instead (the test screen) provide their own
// answer to it.
bool RetryScreen() {
    return eng::ScreenHooks::Bound<IRewardVideoRetry>();
}

IRewardVideoRetry* Retry() {
    return eng::ScreenHooks::Find<IRewardVideoRetry>("CKoukokuManager");
}

// The active screen's objects, with misses logged under the manager's name.
constexpr ScreenObjects kObjects{"CKoukokuManager"};

// The flag is kept apart from the units because a failed load also counts as loaded, with the
// units left empty.
struct AdUnitConfig {
    bool loaded = false;
    CKoukokuManager::AdUnits units;
};
AdUnitConfig& UnitConfig() {
    static AdUnitConfig config;
    return config;
}

}  // namespace

// ---- configuration ----

const CKoukokuManager::AdUnits& CKoukokuManager::Units() {
    // Loads on first use, so no start-up call is needed. After UnloadAdUnits the next call reads
    // the default resource again.
    if (!UnitConfig().loaded) LoadAdUnits();
    return UnitConfig().units;
}

bool CKoukokuManager::LoadAdUnits(const std::string& resource) {
    UnitConfig() = AdUnitConfig{};
    // Set before the file is read, so that a missing file is reported once and not looked for
    // again at every Units() call.
    UnitConfig().loaded = true;
    eng::XmlDocument doc;
    if (!eng::LoadXmlResource(doc, resource)) {
        eng::Log::Error("CKoukokuManager: no ad units (" + resource + "); no adverts are shown");
        return false;
    }
    eng::XmlNode root = doc.child("Ads");
    bool complete = true;
    // An empty id is logged and makes the result false, but reading goes on: a file with only a
    // banner id returns false and still gives a usable banner.
    const auto read = [&](const char* tag, std::string& unit) {
        unit = root.child(tag).attribute("id").as_string();
        if (unit.empty()) {
            eng::Log::Warn("CKoukokuManager: " + resource + " has no <" + tag + " id=...>");
            complete = false;
        }
    };
    read("Banner", UnitConfig().units.banner);
    read("Interstitial", UnitConfig().units.interstitial);
    read("RewardedVideo", UnitConfig().units.rewardedVideo);
    return complete;
}

void CKoukokuManager::UnloadAdUnits() {
    UnitConfig() = AdUnitConfig{};
}

// The current value serves as the default, so an attribute left out of the layout keeps the field
// as it was.
void CKoukokuManager::Configure(const eng::XmlNode& node) {
    m_IsRequestBanner = node.attribute("m_IsRequestBanner").as_bool(m_IsRequestBanner);
    m_IsRequestInterstitial =
        node.attribute("m_IsRequestInterstitial").as_bool(m_IsRequestInterstitial);
}

// ---- life cycle ----

void CKoukokuManager::Start() {
    // State is cleared before any request, since the requests below fill it again. m_nLastSerial
    // is not reset here, so numbers are not handed out twice.
    m_nInterstitialLoadRetryCount = 0;
    rewardBasedEventHandlersSet = false;
    m_bRewarded = false;
    m_bLeaving = false;
    interstitial = 0;
    bannerView = 0;
    if (m_IsRequestInterstitial) RequestInterstitial();
    if (m_IsRequestBanner) RequestBanner();

    if (PracticeSide()) {
        const std::string stored =
            eng::ProgressStore::Instance().GetString(StoreKeys::kVideoPointGetTime, "");
        std::optional<eng::DateTime> watched = eng::DateTime::FromStoredText(stored);
        if (!watched && !stored.empty())
            eng::Log::Warn("CKoukokuManager: \"" + std::string(StoreKeys::kVideoPointGetTime) +
                           "\" holds no time (\"" + stored + "\"); read as never");
        // With no readable time, the last watch is placed kFirstRunWatchedMinutesAgo in the past,
        // so the first offer depends on how that compares with kRewardIntervalMinutes.
        m_DTWatchedTime =
            watched ? *watched
                    : eng::DateTime::Now() - eng::TimeSpan::FromMinutes(kFirstRunWatchedMinutesAgo);
        RequestRewardBasedVideo();
    } else if (RetryScreen()) {
        RequestRewardBasedVideo();
    }
}

void CKoukokuManager::OnDestroy() {
    DestoryADS();
}

void CKoukokuManager::Publish(eng::FieldWriter& out) const {
    out.Field("m_IsRequestBanner", m_IsRequestBanner);
    out.Field("m_IsRequestInterstitial", m_IsRequestInterstitial);
    out.Field("m_nInterstitialLoadRetryCount", m_nInterstitialLoadRetryCount);
    out.Field("m_DTWatchedTime", m_DTWatchedTime.ToIso());
    out.Field("rewardBasedEventHandlersSet", rewardBasedEventHandlersSet);
    out.Field("m_bRewarded", m_bRewarded);
    // Advert numbers are published only as present or absent.
    out.Field("interstitial", interstitial != 0);
    out.Field("bannerView", bannerView != 0);
    out.Field("rewardedAd", rewardedAd != 0);
}

// ---- banner ----

void CKoukokuManager::RequestBanner() {
    DestroyBanner();
    const std::string& unit = Units().banner;
    if (unit.empty()) return;
    // The number must be set before BannerEvents(), which captures the current bannerView for the
    // failure callback.
    bannerView = ++m_nLastSerial;
    eng::Sdk::Ads().ShowBanner(unit, eng::AdvertisingSdk::BannerPosition::Bottom, BannerEvents());
}

eng::AdvertisingSdk::BannerEvents CKoukokuManager::BannerEvents() {
    const int serial = bannerView;
    return {{*this, [this, serial] { HandleOnAdFailedToLoad(serial); }}};
}

void CKoukokuManager::HandleOnAdFailedToLoad(int nBanner) {
    // A failure of an earlier banner must not take down the one that replaced it, and 0 means
    // there is no banner to fail.
    if (nBanner != bannerView || !bannerView) return;
    DestroyBanner();
    m_IsRequestBanner = false;  // no retry during this visit
}

void CKoukokuManager::DestroyBanner() {
    if (!bannerView) return;
    eng::Sdk::Ads().HideBanner();
    bannerView = 0;
}

// Hides without forgetting: bannerView stays set, so BannerShow can bring the banner back under
// the same number. After DestroyBanner both calls do nothing.
void CKoukokuManager::BannerHide() {
    if (bannerView) eng::Sdk::Ads().HideBanner();
}

void CKoukokuManager::BannerShow() {
    if (bannerView)
        eng::Sdk::Ads().ShowBanner(Units().banner, eng::AdvertisingSdk::BannerPosition::Bottom,
                                   BannerEvents());
}

// ---- interstitial ----

void CKoukokuManager::RequestInterstitial() {
    DestroyInterstitial();
    const std::string& unit = Units().interstitial;
    if (unit.empty()) {
        // With the flag down, InterstitialShow goes straight to the menu.
        m_IsRequestInterstitial = false;
        return;
    }
    // If the counter stands at 4, this request becomes 5, and callbacks still carrying an earlier
    // number are ignored.
    const int serial = interstitial = ++m_nLastSerial;
    eng::AdvertisingSdk::InterstitialEvents events;
    events.onFailedToLoad = {*this, [this, serial] { InterstitialOnAdFailedToLoad(serial); }};
    events.onClosed = {*this, [this, serial] { HandleAdClosed(serial); }};
    eng::Sdk::Ads().LoadInterstitial(unit, std::move(events));
}

// Nothing is sent to the SDK. Clearing the number is enough to make later callbacks of that advert
// fall through.
void CKoukokuManager::DestroyInterstitial() {
    interstitial = 0;
}

void CKoukokuManager::InterstitialOnAdFailedToLoad(int nInterstitial) {
    if (nInterstitial != interstitial || !interstitial) return;
    DestroyInterstitial();
    ++m_nInterstitialLoadRetryCount;
    // The first failure raises the count from 0 to 1 and schedules one retry. A second raises it
    // to 2, which gives up for this visit and resets the count.
    if (m_nInterstitialLoadRetryCount == 1) {
        Invoke("RequestInterstitial", kInterstitialRetryDelay, [this] { RequestInterstitial(); });
    } else {
        m_IsRequestInterstitial = false;
        m_nInterstitialLoadRetryCount = 0;
    }
}

void CKoukokuManager::InterstitialShow() {
    if (m_bLeaving) return;  // already on the way to the menu
    // Stays set until the next Start, so repeated presses cannot show a second advert or load the
    // menu twice.
    m_bLeaving = true;
    if (m_IsRequestInterstitial && interstitial && eng::Sdk::Ads().InterstitialReady()) {
        DestroyBanner();
        eng::Sdk::Ads().ShowInterstitial();  // HandleAdClosed continues
        return;
    }
    LeaveForMainMenu();
}

void CKoukokuManager::HandleAdClosed(int nInterstitial) {
    // A close counts only while leaving. LeaveForMainMenu clears the number, so a repeated close
    // does nothing.
    if (nInterstitial != interstitial || !interstitial || !m_bLeaving) return;
    LeaveForMainMenu();
}

void CKoukokuManager::LeaveForMainMenu() {
    DestoryADS();
    // What the screen changed is written as it is left, as on every screen change.
    eng::World::Get().LoadScene(kMainMenuScene);
}

// Runs on leaving and again from OnDestroy, so each step must bear being repeated.
void CKoukokuManager::DestoryADS() {
    // A count above zero means a retry may be waiting. It has to be cancelled by the name given to
    // Invoke, or it would request an advert after the clean-up.
    if (m_nInterstitialLoadRetryCount > 0) CancelInvoke("RequestInterstitial");
    DestroyInterstitial();
    DestroyBanner();
    if (rewardedAd) ReleaseRewardEventHandler();
}

// ---- rewarded video ----

void CKoukokuManager::RequestRewardBasedVideo() {
    const std::string& unit = Units().rewardedVideo;
    if (unit.empty()) return;
    const int serial = rewardedAd = ++m_nLastSerial;
    // Attached before loading starts, since the handlers are skipped while the flag is down.
    SetRewardEventHandler();
    // Each handler answers only while it is attached to its video.
    const auto attached = [this, serial](auto handler) {
        // Accepts and drops whatever arguments the SDK event carries, so one wrapper serves all
        // five events.
        return [this, serial, handler](auto&&...) {
            if (VideoHandlersAttached(serial)) (this->*handler)(serial);
        };
    };
    eng::AdvertisingSdk::RewardedEvents events;
    events.onLoaded = {*this, attached(&CKoukokuManager::HandleRewardedAdLoaded)};
    events.onFailedToLoad = {*this, attached(&CKoukokuManager::HandleRewardedAdFailedToLoad)};
    events.onOpened = {*this, attached(&CKoukokuManager::HandleRewardedAdOpening)};
    events.onRewarded = {*this, attached(&CKoukokuManager::HandleUserEarnedReward)};
    events.onClosed = {*this, attached(&CKoukokuManager::HandleRewardedAdClosed)};
    eng::Sdk::Ads().LoadRewardedVideo(unit, std::move(events));
}

void CKoukokuManager::SetRewardEventHandler() {
    rewardBasedEventHandlersSet = true;
}

void CKoukokuManager::ReleaseRewardEventHandler() {
    rewardBasedEventHandlersSet = false;
}

bool CKoukokuManager::VideoHandlersAttached(int nVideo) const {
    // The current video listens while attached; a replaced one (the video that paid before
    // the next was requested) keeps its handlers until it has closed.
    if (nVideo == rewardedAd) return rewardBasedEventHandlersSet;
    return nVideo == m_nShownVideo;
}

// True when a video can be offered now. A retry screen has no waiting time; elsewhere
// kRewardIntervalMinutes must have passed since the last paid video.
bool CKoukokuManager::CheckRewardVideoOK() {
    if (!rewardedAd || !rewardBasedEventHandlersSet || !eng::Sdk::Ads().RewardedVideoReady())
        return false;
    if (RetryScreen()) return true;
    const eng::DateTime now = eng::DateTime::Now();
    // A stored time ahead of the clock (a clock set back) would block the offer until the
    // clock catches up; the wait runs from now instead.
    if (now < m_DTWatchedTime) m_DTWatchedTime = now;
    return now - m_DTWatchedTime >= eng::TimeSpan::FromMinutes(kRewardIntervalMinutes);
}

void CKoukokuManager::PlayRewardVideo() {
    if (!CheckRewardVideoOK()) return;
    // Remembered so that this video's close is still heard after its reward has requested the next
    // one.
    m_nShownVideo = rewardedAd;
    eng::Sdk::Ads().ShowRewardedVideo();
}

// Nothing to do on loading: CheckRewardVideoOK asks the SDK whether a video is ready.
void CKoukokuManager::HandleRewardedAdLoaded(int) {}

void CKoukokuManager::HandleRewardedAdFailedToLoad(int) {}

void CKoukokuManager::HandleRewardedAdOpening(int) {
    CloseDialog();
}

void CKoukokuManager::HandleUserEarnedReward(int nVideo) {
    if (nVideo == m_nPaidVideo) return;  // one payment per video
    // Marked before paying, because CoinStateUpdate requests the next video. Say video 3 pays and
    // 4 is requested: the close of 3 still arrives through m_nShownVideo, and this mark keeps it
    // from being reported as skipped.
    m_nPaidVideo = nVideo;
    m_bRewarded = true;
    if (RetryScreen()) {
        if (auto* retry = Retry()) retry->RetryVideoWatched();
    } else {
        CoinStateUpdate();
    }
}

void CKoukokuManager::HandleRewardedAdClosed(int nVideo) {
    // The video that paid has been answered already; only a skipped video is reported here.
    if (nVideo == m_nPaidVideo) return;
    if (RetryScreen()) {
        if (auto* retry = Retry()) retry->RetryVideoSkipped();
    } else if (PracticeSide()) {
        // A skip leaves m_DTWatchedTime alone, so it starts no new wait.
        ReportVideoOutcome(kSkippedText);
        RequestRewardBasedVideo();
    }
}

void CKoukokuManager::CloseDialog() {
    if (RetryScreen()) {
        if (auto* retry = Retry()) retry->RetryVideoOpening();
        return;
    }
    if (!PracticeSide()) return;
    // At once, without animation: the video covers the screen.
    if (eng::GameObject* dim = kObjects.ObjectNamed(kDimLayer)) {
        // The fade is stopped before the colour is set, so that a running animation does not write
        // over it.
        if (auto* fade = dim->GetComponent<CDialogAlphaAnimation>()) fade->StopAnimation();
        if (auto* image = dim->GetComponent<eng::Image>()) image->SetColor({0, 0, 0, 0});
    }
    kObjects.ScaleNow(kMessageDialog, {0, 0, 0});
}

void CKoukokuManager::CoinStateUpdate() {
    // Coins and watch time are recorded before the screen check, so the payment does not depend on
    // the practice objects being there. The text below then shows the new total.
    CCoinManeger::CoinWoKakutoku(Prices::kRewardVideo);
    m_DTWatchedTime = eng::DateTime::Now();
    eng::ProgressStore::Instance().SetString(StoreKeys::kVideoPointGetTime,
                                             m_DTWatchedTime.ToStoredText());
    RequestRewardBasedVideo();
    if (!PracticeSide()) return;
    if (auto* text = kObjects.ComponentOn<eng::Text>(kCoinText))
        text->SetText(std::to_string(CCoinManeger::getCoin()));
    ReportVideoOutcome(kRewardedText);
}

void CKoukokuManager::ReportVideoOutcome(const std::string& strTextId) {
    if (!PracticeSide()) return;
    if (auto* state = eng::ScreenHooks::Find<IRewardVideoScreenState>("CKoukokuManager"))
        state->SetMoviePlayButtonShow(false);
    if (auto* offer = eng::ScreenHooks::Find<IRewardVideoOffer>("CKoukokuManager"))
        offer->RewardVideoLoad();
    // Done after RewardVideoLoad, so the button ends this call hidden whatever the offer did to
    // it.
    kObjects.ScaleNow(kCoinVideoButton, {0, 0, 0});
    if (auto* dialog = kObjects.ComponentOn<IRewardVideoResultDialog>(kMessageDialog))
        dialog->ShowRewardVideoResult(CTextManeger::GetTextObject(strTextId));
}
