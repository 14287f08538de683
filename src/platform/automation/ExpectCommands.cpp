// Expectations on the screen: which one is active, its objects' texts, transforms, visibility
// and published fields, the sounds played, the links opened and the log.
#include <cmath>
#include <cstdio>

#include "platform/automation/ScriptCommands.h"
#include "platform/automation/ScriptSession.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/os/Audio.h"
#include "platform/os/Device.h"
#include "platform/widgets/Tweens.h"
#include "platform/widgets/Widgets.h"

namespace eng {

namespace {
Failure ExpectScene(ScriptSession&, const ScriptArgs& args) {
    const std::string& active = World::Get().ActiveSceneName();
    if (active != args.Word(0)) return "expected screen " + args.Word(0) + ", got " + active;
    return kHeld;
}

// The text widget of NAME, or why there is none.
Text* TextOf(ScriptSession& session, const std::string& name, Failure& failure) {
    // On a null result the reason is already in failure, so callers return it as it is; on success
    // failure stays untouched.
    GameObject* object = session.Object(name);
    if (!object) {
        failure = NoObject(name);
        return nullptr;
    }
    auto* text = object->GetComponent<Text>();
    if (!text) failure = name + " has no text";
    return text;
}

// One body serves two commands: kWhole asks for equality, otherwise a substring is enough. Both
// are case-sensitive, and the text found is quoted back in the failure.
template <bool kWhole>
Failure ExpectText(ScriptSession& session, const ScriptArgs& args) {
    Failure failure;
    Text* text = TextOf(session, args.Word(0), failure);
    if (!text) return failure;
    const std::string& want = args.Word(1);
    bool ok = kWhole ? text->text() == want : text->text().find(want) != std::string::npos;
    if (!ok) return "expected \"" + want + "\", got \"" + text->text() + "\"";
    return kHeld;
}

Failure ExpectTextId(ScriptSession& session, const ScriptArgs& args) {
    Failure failure;
    Text* text = TextOf(session, args.Word(0), failure);
    if (!text) return failure;
    const std::string& id = args.Word(1);
    // The id is looked up under the scene that is active now, so the same id may stand for another
    // text after a change of scene. An id without a text is reported apart from a wrong text.
    auto expected = session.CatalogueText(World::Get().ActiveSceneName(), id);
    if (!expected) return "no text " + id + " for this screen";
    if (text->text() != *expected)
        return "expected the text of " + id + " \"" + *expected + "\", got \"" + text->text() +
               "\"";
    return kHeld;
}

// Compares x and y separately and ignores z; a difference equal to the tolerance still holds. With
// 1 1 wanted within 0.001, an actual 1.0005 0.998 fails on y alone and reads "got 1.0005 0.9980".
// A NaN fails too, because its comparison is false.
Failure Near(Vec3 actual, Vec2 want, float tolerance) {
    if (std::fabs(actual.x - want.x) <= tolerance && std::fabs(actual.y - want.y) <= tolerance)
        return kHeld;
    // Large enough for the longest finite output: two floats of up to 45 characters each, "got ",
    // the space between them and the closing zero make 96.
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "got %.4f %.4f", static_cast<double>(actual.x),
                  static_cast<double>(actual.y));
    return std::string(buffer);
}

// Looks at the object's own scale, not at what its parents make of it on the screen.
Failure ExpectScale(ScriptSession& session, const ScriptArgs& args) {
    GameObject* object = session.Object(args.Word(0));
    if (!object) return NoObject(args.Word(0));
    return Near(object->localScale, {args.Number(1), args.Number(2)}, 0.001f);
}

// The position is relative to the parent, so moving the parent alone does not change the outcome.
// The tolerance is wider than for scale: 0.05 on each axis.
Failure ExpectPosition(ScriptSession& session, const ScriptArgs& args) {
    GameObject* object = session.Object(args.Word(0));
    if (!object) return NoObject(args.Word(0));
    return Near(object->localPosition, {args.Number(1), args.Number(2)}, 0.05f);
}

Failure ExpectActive(ScriptSession& session, const ScriptArgs& args) {
    GameObject* object = session.Object(args.Word(0));
    if (!object) return NoObject(args.Word(0));
    bool want = args.Bool(1);
    // Reaching the message means the state is the opposite of what was wanted, so the word can be
    // taken from want. The state asked for is that of the hierarchy: an object switched on under
    // an inactive parent counts as inactive.
    if (object->ActiveInHierarchy() != want)
        return std::string("got ") + (want ? "inactive" : "active");
    return kHeld;
}

Failure ExpectAlpha(ScriptSession& session, const ScriptArgs& args) {
    GameObject* object = session.Object(args.Word(0));
    if (!object) return NoObject(args.Word(0));
    float alpha = Tweens::GetAlpha(object);
    if (std::fabs(alpha - args.Number(1)) > 0.01f) return "got alpha " + std::to_string(alpha);
    return kHeld;
}

// Tells three failures apart: no such object, no such field on it, and a field with another value.
// VALUE stays text up to SameValue, which also compares numbers with the leeway the help text
// names.
Failure ExpectField(ScriptSession& session, const ScriptArgs& args) {
    GameObject* object = session.Object(args.Word(0));
    if (!object) return NoObject(args.Word(0));
    auto value = session.FieldOf(*object, args.Word(1));
    if (!value) return args.Word(0) + " publishes no field " + args.Word(1);
    if (!SameValue(args.Word(2), *value)) return "expected " + args.Word(2) + ", got " + *value;
    return kHeld;
}

Failure ExpectSound(ScriptSession& session, const ScriptArgs& args) {
    const std::string& clip = args.Word(0);
    // The cursor is asked for by clip, so a check of one clip leaves the plays of the others to
    // their own checks.
    auto plays = Audio::PlaysSince(clip, session.SoundCursor(clip));
    if (plays.empty()) return clip + " was not played";
    // Without VOLUME a single play is enough, whatever its loudness.
    if (!args.Has(1)) return kHeld;
    // One matching play among those since the cursor suffices. After plays at 0.5 and 1.0, asking
    // for 0.5 holds, while asking for 0.8 fails and names the volume of the latest play, 1.0.
    for (const auto& play : plays)
        if (std::fabs(play.volume - args.Number(1)) <= 0.001f) return kHeld;
    return clip + " played at volume " + std::to_string(plays.back().volume);
}

// Uses the same per-clip cursor as ExpectSound, so the two commands share one notion of the
// previous check, and a script's order of checks decides which plays are looked at.
Failure ExpectNoSound(ScriptSession& session, const ScriptArgs& args) {
    const std::string& clip = args.Word(0);
    if (!Audio::PlaysSince(clip, session.SoundCursor(clip)).empty()) return clip + " was played";
    return kHeld;
}

Failure ExpectUrl(ScriptSession&, const ScriptArgs& args) {
    // Only the latest link counts and it must match in full; an earlier one that has been followed
    // by another is not found.
    if (Device::LastOpenedUrl() != args.Word(0)) return "last link: " + Device::LastOpenedUrl();
    return kHeld;
}

Failure ExpectLog(ScriptSession&, const ScriptArgs& args) {
    // Searches what Log::Recent returns, line by line: the text must lie within one line, and its
    // case matters.
    for (const auto& line : Log::Recent())
        if (line.find(args.Word(0)) != std::string::npos) return kHeld;
    return "nothing logged containing \"" + args.Word(0) + "\"";
}
}  // namespace

// The position of an argument in a row is the index its handler reads, so inserting one means
// renumbering in the handler. The tolerances in the help texts repeat the constants in the
// handlers and have to be kept equal to them by hand.
void AddExpectCommands(CommandTable& table) {
    table.Add(
        {"expect.scene", {arg::Name("NAME")}, "the active screen", Needs::Nothing, ExpectScene});
    table.Add({"expect.text",
               {arg::Name("NAME"), arg::Text("\"t\"")},
               "a text widget's text",
               Needs::Nothing,
               ExpectText<true>});
    table.Add({"expect.text.contains",
               {arg::Name("NAME"), arg::Text("\"t\"")},
               "a text widget's text contains t",
               Needs::Nothing,
               ExpectText<false>});
    table.Add({"expect.textid",
               {arg::Name("NAME"), arg::Name("ID")},
               "a text widget shows the catalogue text of ID on this screen",
               Needs::Nothing,
               ExpectTextId});
    table.Add({"expect.scale",
               {arg::Name("NAME"), arg::Number("X"), arg::Number("Y")},
               "an object's local scale (within 0.001)",
               Needs::Nothing,
               ExpectScale});
    table.Add({"expect.position",
               {arg::Name("NAME"), arg::Number("X"), arg::Number("Y")},
               "an object's local position (within 0.05)",
               Needs::Nothing,
               ExpectPosition});
    table.Add({"expect.active",
               {arg::Name("NAME"), arg::Bool()},
               "active in the hierarchy",
               Needs::Nothing,
               ExpectActive});
    table.Add({"expect.alpha",
               {arg::Name("NAME"), arg::Number("A")},
               "image, text or group alpha (within 0.01)",
               Needs::Nothing,
               ExpectAlpha});
    table.Add(
        {"expect.field",
         {arg::Name("OBJECT"), arg::Name("FIELD"), arg::Text("VALUE")},
         "a field a component publishes (numbers compare within 0.1%); `Class.FIELD` reads that "
         "component's field alone (`Text.color` where an image publishes one too)",
         Needs::Nothing,
         ExpectField});
    // VOLUME is the one optional argument here, which is why ExpectSound asks Has(1) before it
    // reads it.
    table.Add({"expect.sound",
               {arg::Name("CLIP"), arg::Optional(arg::Number("VOLUME"))},
               "one-shot plays of that clip since the previous check of it (one of them at "
               "VOLUME, within 0.001)",
               Needs::Nothing,
               ExpectSound});
    table.Add({"expect.nosound",
               {arg::Name("CLIP")},
               "no one-shot play of that clip since the previous check of it",
               Needs::Nothing,
               ExpectNoSound});
    table.Add(
        {"expect.url", {arg::Text("URL")}, "the last link opened", Needs::Nothing, ExpectUrl});
    table.Add({"expect.log",
               {arg::Text("\"text\"")},
               "a line of the debug log contains text",
               Needs::Nothing,
               ExpectLog});
}

}  // namespace eng
