// Which screen runs, and the virtual time that passes on it.
#include <cmath>

#include "platform/automation/ScriptCommands.h"
#include "platform/automation/ScriptSession.h"
#include "platform/engine/World.h"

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
