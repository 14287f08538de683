// Which screen runs, and the virtual time that passes on it.
#include <cmath>

#include "platform/automation/ScriptCommands.h"
#include "platform/automation/ScriptSession.h"
#include "platform/engine/World.h"
#include "platform/os/Device.h"
#include "platform/shell/App.h"
#include "platform/store/ProgressStore.h"

namespace eng {

namespace {
// The longest a single line may advance: a day of virtual time. Longer waits are typing slips
// (a second count in milliseconds), and a day already covers every timer the app knows.
constexpr double kMaxWaitSeconds = 24 * 60 * 60;
constexpr long long kMaxFrames = 24 * 60 * 60 * 60;

Failure LoadScene(ScriptSession&, const ScriptArgs& args) {
    const std::string& name = args.Word(0);
    World::Get().LoadScene(name);
    if (World::Get().ActiveSceneName() != name) return "screen " + name + " could not be loaded";
    return kHeld;
}

// As the user would after leaving: the app shuts down (the store flushed and closed) and starts
// again without a screen; the next `scene` opens one.
Failure Restart(ScriptSession& session, const ScriptArgs&) {
    if (session.Live()) return std::string("the running app is its user's: it is not restarted");
    App::Get().Shutdown();
    Device::ClearQuit();
    if (!session.Start()) return std::string("the app could not start again");
    // Every value was read afresh from the file: what the content keeps of them is stale.
    for (const auto& key : ProgressStore::Instance().Keys()) ScriptSession::StoreWritten(key);
    return kHeld;
}

Failure Wait(ScriptSession& session, const ScriptArgs& args) {
    session.Frames(std::llround(args.Number(0) / ScriptSession::kFrame));
    return kHeld;
}

Failure Frames(ScriptSession& session, const ScriptArgs& args) {
    session.Frames(args.Int(0));
    return kHeld;
}
}  // namespace

void AddScreenCommands(CommandTable& table) {
    table.Add({"scene", {arg::Name("NAME")}, "load that screen", Needs::StartsApp, LoadScene});
    table.Add({"restart",
               {},
               "shut the app down as on quit (the store flushed and closed) and start it again; "
               "the next `scene` opens a screen. Once the app quits, a script runs only this",
               Needs::RunningApp,
               Restart});
    table.Add({"wait",
               {arg::Number("S", 0, kMaxWaitSeconds)},
               "advance S seconds in 1/60 s frames, at most 86400 (a day) a line",
               Needs::RunningApp,
               Wait});
    table.Add({"frames",
               {arg::Int("N", 0, kMaxFrames)},
               "advance N frames, at most 5184000 (a day) a line",
               Needs::RunningApp,
               Frames});
}

}  // namespace eng
