// The device the app believes it runs on: language, clock, time zone, random numbers.
#include <cstdint>
#include <limits>

#include "platform/automation/PointerDevice.h"
#include "platform/automation/ScriptCommands.h"
#include "platform/automation/ScriptSession.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Random.h"
#include "platform/os/Device.h"

namespace eng {

namespace {
Failure SetLanguage(ScriptSession&, const ScriptArgs& args) {
    // The handlers read their arguments by position, so an index here must agree with the argument
    // list in the table below.
    Device::SetSystemLanguage(args.Word(0));
    return kHeld;
}
Failure SetClock(ScriptSession&, const ScriptArgs& args) {
    Clock::SetVirtual(args.Time(0));
    return kHeld;
}
Failure SetZone(ScriptSession&, const ScriptArgs& args) {
    // The zone arrives as minutes, so +09:00 is 540.
    Clock::SetUtcOffsetMinutes(args.ZoneMinutes(0));
    return kHeld;
}
Failure SetPointer(ScriptSession&, const ScriptArgs& args) {
    // Every word but "touch" gives the mouse; the table's choice lists just these two words.
    UsePointer(args.Word(0) == "touch" ? PointerKind::Touch : PointerKind::Mouse);
    return kHeld;
}
Failure SeedRandom(ScriptSession&, const ScriptArgs& args) {
    // The cast loses nothing, because the table limits N to the range of 32 unsigned bits.
    Random::Seed(static_cast<std::uint32_t>(args.Int(0)));
    return kHeld;
}
}  // namespace

// Each entry holds the command's name, its arguments, its help text, what it needs and its
// handler. These commands need nothing, so a script can set language, clock and seed before the
// app starts and have them in force from the first frame.
void AddDeviceCommands(CommandTable& table) {
    table.Add({"device.lang",
               {arg::Name("TAG")},
               "system language: `en`, `ja`, `ko`, `it`, `fr`, `de`, `es`, `pt`, `ru`, "
               "`zh-Hans`, `zh-Hant`, `zh`",
               Needs::Nothing,
               SetLanguage});
    table.Add({"clock.set",
               {arg::Time("2026-01-05T10:00:00")},
               "the local clock (default 2026-01-05 10:00); time moves only with `wait`",
               Needs::Nothing,
               SetClock});
    table.Add({"clock.tz",
               {arg::Zone("+09:00")},
               "the device time zone (default +09:00), from -14:00 to +14:00",
               Needs::Nothing,
               SetZone});
    table.Add({"device.pointer",
               {arg::Choice({{"touch", {}}, {"mouse", {}}})},
               "the pointer: a fingertip on a phone's screen (390 x 844 CSS pixels, 6.1 "
               "inches), or a mouse (the default)",
               Needs::Nothing,
               SetPointer});
    table.Add({"random.seed",
               {arg::Int("N", 0, std::numeric_limits<std::uint32_t>::max())},
               "seed the global generator (default 1)",
               Needs::Nothing,
               SeedRandom});
}

}  // namespace eng
