// The advertising and game-services fakes: what they will answer, and what they received.
#include <algorithm>
#include <limits>

#include "platform/automation/ScriptCommands.h"
#include "platform/automation/ScriptSession.h"
#include "platform/automation/SdkFakes.h"

namespace eng {

namespace {
// FakeGames::SignIn copies this answer when it is called, so the command must come before the app
// signs in; a sign-in already waiting keeps the earlier answer. The setting stays for later
// sign-ins until changed.
Failure NextSignIn(ScriptSession& session, const ScriptArgs& args) {
    session.Games().SetNextSignIn(args.Word(0) == "ok");
    return kHeld;
}

// Replaces the whole account list, including achievements the app completed during the run. With
// no ids the account becomes empty.
Failure AccountAchievements(ScriptSession& session, const ScriptArgs& args) {
    std::vector<std::string> ids;
    for (const auto& name : args.Words(0)) ids.push_back(session.ResolveId(name));
    session.Games().SetAccountAchievements(ids);
    return kHeld;
}

// Both flags are set each time, so a later "ready" or "none" also lifts an earlier block. "ready"
// gives true and false, "blocked" true and true, "none" false and false.
Failure VideoState(ScriptSession& session, const ScriptArgs& args) {
    const std::string& state = args.Word(0);
    session.Ads().SetVideoReady(state != "none");
    session.Ads().SetVideoBlocked(state == "blocked");
    return kHeld;
}

// The outcome is read when the video opens, so changing it while one is showing affects only the
// next.
Failure VideoResult(ScriptSession& session, const ScriptArgs& args) {
    session.Ads().SetVideoWatched(args.Word(0) == "watched");
    return kHeld;
}

// Takes effect at the next load. An interstitial that is already loaded stays loaded and can still
// be shown after "none" or "fail".
Failure InterstitialState(ScriptSession& session, const ScriptArgs& args) {
    const std::string& state = args.Word(0);
    session.Ads().SetInterstitialState(state == "ready"  ? FakeAds::State::Ready
                                       : state == "fail" ? FakeAds::State::Fail
                                                         : FakeAds::State::None);
    return kHeld;
}

// A banner that is already up stays up after "fail"; the flag is read at the next ShowBanner.
Failure BannerState(ScriptSession& session, const ScriptArgs& args) {
    session.Ads().SetBannerFails(args.Word(0) == "fail");
    return kHeld;
}

// Each call adds one more row to the board, even for a time already there; nothing is replaced.
Failure BoardScore(ScriptSession& session, const ScriptArgs& args) {
    session.Games().AddOthersScore(session.ResolveId(args.Word(0)), args.Int(1));
    return kHeld;
}

// Searches the reports the fake accepted, which are those made while signed in, whatever their
// percentage. The failure text shows the resolved id, not the name the script wrote.
Failure ExpectAchievement(ScriptSession& session, const ScriptArgs& args) {
    std::string id = session.ResolveId(args.Word(0));
    const auto& got = session.Games().reportedAchievements;
    if (std::find(got.begin(), got.end(), id) == got.end())
        return "achievement " + id + " not reported";
    return kHeld;
}

// Passes if any post so far matches both board and value exactly, not just the latest or best one.
Failure ExpectScore(ScriptSession& session, const ScriptArgs& args) {
    std::string board = session.ResolveId(args.Word(0));
    long long ms = args.Int(1);
    for (const auto& [b, v] : session.Games().reportedScores)
        if (b == board && v == ms) return kHeld;
    return "score " + std::to_string(ms) + " not posted to " + board;
}

// The count is a running total over the fake's life and rises when an advert opens, not when it
// closes. A second check after one more show must therefore expect the higher total.
Failure ExpectInterstitials(ScriptSession& session, const ScriptArgs& args) {
    int shows = session.Ads().interstitialShows;
    if (shows != args.Int(0)) return "interstitials shown: " + std::to_string(shows);
    return kHeld;
}

Failure ExpectOverlay(ScriptSession& session, const ScriptArgs& args) {
    const std::string& ads = session.Ads().OpenOverlay();
    const std::string& games = session.Games().OpenOverlay();
    // The two fakes track their screens separately. If both have one open, the advert is the one
    // reported.
    const std::string open = !ads.empty() ? ads : !games.empty() ? games : "none";
    if (open != args.Word(0)) return "the open SDK screen is " + open;
    return kHeld;
}

Failure ExpectBanner(ScriptSession& session, const ScriptArgs& args) {
    // With the banner up, "hidden" compares true with false and fails; with it down, both sides
    // are false and the check holds.
    if (session.Ads().BannerVisible() != (args.Word(0) == "shown"))
        return "banner is not " + args.Word(0);
    return kHeld;
}
}  // namespace

// Commands that resolve ids are marked StartsApp, because the id look-up is installed by the app;
// the others need nothing. Handlers test for some of the words in a Choice and treat the rest as
// the remaining case, so a word added here needs its own branch there: VideoState, for instance,
// would take an unknown word as ready.
void AddSdkCommands(CommandTable& table) {
    using Long = std::numeric_limits<long long>;
    table.Add({"sdk.signin",
               {arg::Choice({{"ok", {}}, {"fail", {}}})},
               "the next sign-in answer",
               Needs::Nothing,
               NextSignIn});
    table.Add({"sdk.achievements",
               {arg::AnyNumberOf(arg::Name("ID"))},
               "the account's completed achievements, by id value or constant name",
               Needs::StartsApp,
               AccountAchievements});
    table.Add({"sdk.board",
               {arg::Name("BOARD"), arg::Int("MS", 1, Long::max())},
               "another player's time on a leaderboard, by id value or constant name",
               Needs::StartsApp,
               BoardScore});
    table.Add({"sdk.video",
               {arg::Choice({{"ready", {}}, {"none", {}}, {"blocked", {}}})},
               "rewarded video state (blocked: ready, but showing it opens nothing, as while "
               "another advert is open)",
               Needs::Nothing,
               VideoState});
    table.Add({"sdk.video.result",
               {arg::Choice({{"watched", {}}, {"skipped", {}}})},
               "the next rewarded video's outcome",
               Needs::Nothing,
               VideoResult});
    table.Add({"sdk.interstitial",
               {arg::Choice({{"ready", {}}, {"none", {}}, {"fail", {}}})},
               "interstitial state",
               Needs::Nothing,
               InterstitialState});
    table.Add({"sdk.banner",
               {arg::Choice({{"ready", {}}, {"fail", {}}})},
               "banner state: shown when asked for, or failing to load",
               Needs::Nothing,
               BannerState});
    table.Add({"expect.achievement",
               {arg::Name("ID")},
               "the game-services fake received that achievement, by id value or constant name",
               Needs::StartsApp,
               ExpectAchievement});
    table.Add({"expect.score",
               {arg::Name("BOARD"), arg::Int("MS", Long::min(), Long::max())},
               "the game-services fake received that score on that leaderboard",
               Needs::StartsApp,
               ExpectScore});
    // The upper bound is that of int, the type of the fake's counter.
    table.Add({"expect.interstitials",
               {arg::Int("N", 0, std::numeric_limits<int>::max())},
               "how many interstitials the advertising fake showed",
               Needs::Nothing,
               ExpectInterstitials});
    // These words must match the strings the fakes store when they open a screen; "none" alone is
    // made up by the handler for two empty ones.
    table.Add({"expect.overlay",
               {arg::Choice({{"interstitial", {}},
                             {"video", {}},
                             {"achievements", {}},
                             {"leaderboard", {}},
                             {"none", {}}})},
               "which SDK screen of the fakes is open (an advert shown, the service's lists)",
               Needs::Nothing,
               ExpectOverlay});
    table.Add({"expect.banner",
               {arg::Choice({{"shown", {}}, {"hidden", {}}})},
               "whether the advertising fake shows the banner",
               Needs::Nothing,
               ExpectBanner});
}

}  // namespace eng
