/*
 * Plays the part of the advert and game-service SDKs, taking its answers from flags set
 * beforehand. Requests update the fake's state and queue their callbacks on the world's timers, so
 * answers arrive only as those timers run. An advert must be loaded before each show, and showing
 * it uses the load up. Scores and achievements count only while signed in, and what was accepted
 * is kept for later checks and list requests.
 */
#include "platform/automation/SdkFakes.h"

#include <algorithm>

#include "platform/engine/World.h"

namespace eng {

namespace {
// SDK answers come back on the main thread after a short while.
constexpr float kAnswerDelay = 0.1f;
// Answers use a different timer name from the advert's close, so cancelling the close leaves
// pending answers alone.
void Later(const Lifetime& fake, float seconds, std::function<void()> fn) {
    World::Get().Timers().Invoke(fake, "sdk", seconds, std::move(fn));
}
}  // namespace

void FakeAds::Initialize(Callback<void()> onDone) {
    if (onDone) Later(m_lifetime, kAnswerDelay, std::move(onDone));
}

void FakeAds::ShowBanner(const std::string& unitId, BannerPosition, BannerEvents events) {
    lastBannerUnit = unitId;
    // A failing request also takes down a banner that was already up. Success sends no event.
    if (m_bannerFails) {
        m_banner = false;
        if (events.onFailedToLoad) Later(m_lifetime, kAnswerDelay, events.onFailedToLoad);
        return;
    }
    m_banner = true;
}

void FakeAds::LoadInterstitial(const std::string&, InterstitialEvents events) {
    m_interstitial = std::move(events);
    // The advert counts as loaded at once, though onLoaded comes 0.1 s later. Fail answers with
    // onFailedToLoad, while None sends nothing, so the caller keeps waiting.
    m_interstitialLoaded = m_interstitialState == State::Ready;
    auto callback = m_interstitialLoaded ? m_interstitial.onLoaded : m_interstitial.onFailedToLoad;
    if (callback && m_interstitialState != State::None) Later(m_lifetime, kAnswerDelay, callback);
}

constexpr const char* kOverlayTimer = "overlay";  // the shown advert's own close

void FakeAds::ShowInterstitial() {
    if (!m_interstitialLoaded) return;
    m_interstitialLoaded = false;
    ++interstitialShows;
    m_openOverlay = "interstitial";
    if (m_interstitial.onOpened) m_interstitial.onOpened();
    // Copied so that a load made while the advert is up, which replaces m_interstitial, does not
    // change whom the timed close tells.
    auto onClosed = m_interstitial.onClosed;
    World::Get().Timers().Invoke(m_lifetime, kOverlayTimer, 1.0f, [this, onClosed] {
        m_openOverlay.clear();
        if (onClosed) onClosed();
    });
}

bool FakeAds::CloseOverlayOnBackKey() {
    if (m_openOverlay.empty()) return false;
    // Without this the timer would still fire and report the close a second time.
    World::Get().Timers().Cancel(m_lifetime, kOverlayTimer);
    // The callback must be chosen before the overlay name is cleared, since the name decides which
    // advert it was.
    auto onClosed = m_openOverlay == "video" ? m_video.onClosed : m_interstitial.onClosed;
    m_openOverlay.clear();
    if (onClosed) Later(m_lifetime, 0, onClosed);
    return true;
}

void FakeAds::SetVideoReady(bool ready) {
    m_videoAvailable = ready;
    // Becoming ready never loads a video by itself: after "none" drops a loaded one, going back to
    // ready still needs a new LoadRewardedVideo.
    m_videoLoaded = ready && m_videoLoaded;
}

void FakeAds::LoadRewardedVideo(const std::string&, RewardedEvents events) {
    m_video = std::move(events);
    m_videoLoaded = m_videoAvailable;
    auto callback = m_videoLoaded ? m_video.onLoaded : m_video.onFailedToLoad;
    if (callback) Later(m_lifetime, kAnswerDelay, callback);
}

void FakeAds::ShowRewardedVideo() {
    if (!m_videoLoaded || m_videoBlocked) return;
    m_videoLoaded = false;
    ++videoShows;
    m_openOverlay = "video";
    if (m_video.onOpened) m_video.onOpened();
    bool watched = m_watch;
    RewardedEvents events = m_video;
    World::Get().Timers().Invoke(m_lifetime, kOverlayTimer, 1.0f, [this, events, watched] {
        // The overlay is cleared before the callbacks, so they find no advert open. The reward
        // comes before the close.
        m_openOverlay.clear();
        if (watched && events.onRewarded) events.onRewarded("coins", 1);
        if (events.onClosed) events.onClosed();
    });
}

bool FakeGames::CloseOverlayOnBackKey() {
    if (m_openOverlay.empty()) return false;
    m_openOverlay.clear();
    return true;
}

void FakeGames::SignIn(Callback<void(bool)> onResult) {
    // The answer is fixed now but SignedIn changes only after 0.5 s. A failing answer also signs
    // out a player who was signed in.
    bool ok = m_nextSignIn;
    Later(m_lifetime, 0.5f, [this, ok, onResult] {
        m_signedIn = ok;
        if (onResult) onResult(ok);
    });
}

void FakeGames::ReportProgress(const std::string& achievementId, double percent,
                               Callback<void(bool)> onResult) {
    if (m_signedIn) {
        reportedAchievements.push_back(achievementId);
        // Reporting the same achievement twice at 100 adds two reports but one account entry.
        if (percent >= 100 &&
            std::find(m_account.begin(), m_account.end(), achievementId) == m_account.end())
            m_account.push_back(achievementId);
    }
    // Copied now, so a sign-in that completes during the delay does not turn this answer into a
    // success.
    bool ok = m_signedIn;
    if (onResult) Later(m_lifetime, kAnswerDelay, [onResult, ok] { onResult(ok); });
}

void FakeGames::IncrementAchievement(const std::string& achievementId, int,
                                     Callback<void(bool)> onResult) {
    // The step count is ignored: one increment completes the achievement.
    ReportProgress(achievementId, 100, std::move(onResult));
}

void FakeGames::LoadAchievements(AchievementsCallback onResult) {
    std::vector<AchievementState> list;
    for (auto& id : m_account) list.push_back({id, true, 100});
    if (onResult) Later(m_lifetime, kAnswerDelay, [onResult, list] { onResult(list); });
}

void FakeGames::ReportScore(const std::string& boardId, long long value,
                            Callback<void(bool)> onResult) {
    if (m_signedIn) reportedScores.emplace_back(boardId, value);
    bool ok = m_signedIn;
    if (onResult) Later(m_lifetime, kAnswerDelay, [onResult, ok] { onResult(ok); });
}

void FakeGames::LoadScores(const std::string& boardId, int count, ScoresCallback onResult) {
    std::vector<LeaderboardScore> top;
    LeaderboardScore own;
    // Keeps the player's lowest time on this board; rank 0 means none found yet. With own posts of
    // 900 and 700 and others at 800 and 600, own is 700 and ends up with rank 2. On a tie the
    // player stays ahead, being pushed first into a stable sort.
    for (auto& [board, value] : reportedScores)
        if (board == boardId && (own.rank == 0 || value < own.value)) own = {"Player", value, 1};
    if (own.rank) top.push_back(own);
    for (auto& [board, value] : m_others)
        if (board == boardId) top.push_back({"Other", value, 0});
    // Lower times first; ranks follow the order.
    std::stable_sort(top.begin(), top.end(),
                     [](const auto& a, const auto& b) { return a.value < b.value; });
    for (std::size_t i = 0; i < top.size(); ++i) {
        top[i].rank = static_cast<int>(i) + 1;
        if (top[i].playerName == "Player") own.rank = top[i].rank;
    }
    // Cutting comes after ranking, so own keeps its true rank even when its row is dropped. A
    // negative count means no limit.
    if (count >= 0 && top.size() > static_cast<std::size_t>(count)) top.resize(count);
    if (onResult) Later(m_lifetime, kAnswerDelay, [onResult, top, own] { onResult(top, own); });
}

}  // namespace eng
