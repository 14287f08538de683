// The finger and the back key: taps on objects, pointer moves in canvas coordinates, strokes in
// an object's own units, sliders, drop-down lists and operations components take from scripts.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/automation/ScriptCommands.h"
#include "platform/automation/ScriptSession.h"
#include "platform/automation/TouchPoint.h"
#include "platform/engine/PointList.h"
#include "platform/engine/World.h"
#include "platform/os/Painter.h"
#include "platform/widgets/Input.h"
#include "platform/widgets/Widgets.h"

namespace eng {

namespace {
// Input takes screen positions while objects and scripts give world positions, so every pointer
// call here goes through this conversion.
Vec2 ToScreen(Vec2 world) {
    return Camera::WorldToScreen(world);
}

// Down for one frame, up for one frame, at one world point.
void TapAt(ScriptSession& session, Vec2 world) {
    // The frame after the press lets the app see the pointer down before it goes up. Without it,
    // both would fall into the same frame.
    Input::Press(ToScreen(world));
    session.Frames(1);
    Input::Release(ToScreen(world));
    session.Frames(1);
}

// Down at the first point, one point a frame, up at the last unless HOLD keeps the finger down.
void StrokeThrough(ScriptSession& session, const std::vector<Vec2>& world, bool hold) {
    // The list must hold at least one point, since front() and back() are read without a check.
    // Three points take four frames: the press, two moves and the release.
    Input::Press(ToScreen(world.front()));
    session.Frames(1);
    for (std::size_t i = 1; i < world.size(); ++i) {
        Input::Move(ToScreen(world[i]));
        session.Frames(1);
    }
    // With HOLD the pointer stays down after the last move, and a later `release` has to end the
    // stroke.
    if (!hold) {
        Input::Release(ToScreen(world.back()));
        session.Frames(1);
    }
}

// The touch shape's centre is given in the object's own units, so the object's position and scale
// are applied before the tap.
void TapObject(ScriptSession& session, const GameObject& object) {
    TapAt(session, object.LocalToWorld(TouchCenter(object)));
}

Failure Tap(ScriptSession& session, const ScriptArgs& args) {
    GameObject* object = session.Object(args.Word(0));
    if (!object) return NoObject(args.Word(0));
    TapObject(session, *object);
    return kHeld;
}

// The object named PREFIX followed by what OBJECT publishes as FIELD: the right answer's button
// of a question, say ("tap.field Level2_Button QuestionList rightButton").
Failure TapByField(ScriptSession& session, const ScriptArgs& args) {
    GameObject* source = session.Object(args.Word(1));
    if (!source) return NoObject(args.Word(1));
    // The field is read when the command runs, so the target follows the current state: a prefix
    // "Level2_Button" and a field value "3" tap "Level2_Button3".
    auto suffix = session.FieldOf(*source, args.Word(2));
    if (!suffix) return args.Word(1) + " publishes no field " + args.Word(2);
    const std::string target = args.Word(0) + *suffix;
    GameObject* object = session.Object(target);
    if (!object) return NoObject(target);
    TapObject(session, *object);
    return kHeld;
}

// Press, move and release differ only in the Input function they call, so that function is the
// template argument and each of the three gets its own handler.
template <void (*Pointer)(Vec2)>
Failure PointerAt(ScriptSession& session, const ScriptArgs& args) {
    Pointer(ToScreen({args.Number(0), args.Number(1)}));
    session.Frames(1);
    return kHeld;
}

Failure Stroke(ScriptSession& session, const ScriptArgs& args) {
    GameObject* object = session.Object(args.Word(0));
    if (!object) return NoObject(args.Word(0));
    std::vector<Vec2> world;
    // All points become world positions before the press, so an object that moves during the
    // stroke does not bend the path.
    for (Vec2 local : args.Points(1)) world.push_back(object->LocalToWorld(local));
    StrokeThrough(session, world, false);
    return kHeld;
}

// The points of a published field ("x,y x,y ..."), e.g. a writing box's guide.
Failure PublishedPoints(ScriptSession& session, const GameObject& object, const std::string& field,
                        std::vector<Vec2>& points) {
    auto text = session.FieldOf(object, field);
    // POINTS is written only on success; a missing field and an unreadable list each come back as
    // a failure that names the field and the object.
    if (!text) return object.name + " publishes no field " + field;
    std::string why;
    auto read = ParsePointList(*text, &why);
    if (!read) return "field " + field + " of " + object.name + ": " + why;
    points = std::move(*read);
    return kHeld;
}

Failure StrokeAlong(ScriptSession& session, const ScriptArgs& args) {
    const std::string& name = args.Word(0);
    const std::string& field = args.Word(1);
    GameObject* object = session.Object(name);
    if (!object) return NoObject(name);
    std::vector<Vec2> points;
    // A failure converts to true, so this passes the message on and continues only when the points
    // were read.
    if (auto failure = PublishedPoints(session, *object, field, points)) return failure;
    Vec2 shift;
    bool hold = false;
    std::vector<Vec2> after;
    // Options apply in the order written: "reverse first 1" is the guide's last point.
    for (const auto& option : args.Options()) {
        // Limits N to the points left at that moment, which keeps erase and resize in range. With
        // five points, "from 3 first 4" first leaves two, then limits 4 to 2 and keeps both. For
        // the same reason "first" can only shorten the list.
        auto count = [&] {
            return static_cast<std::ptrdiff_t>(
                std::min<long long>(option.args.Int(0), static_cast<long long>(points.size())));
        };
        if (option.word == "reverse")
            std::reverse(points.begin(), points.end());
        else if (option.word == "shift")
            shift = {option.args.Number(0), option.args.Number(1)};
        else if (option.word == "from")
            points.erase(points.begin(), points.begin() + count());
        else if (option.word == "first")
            points.resize(static_cast<std::size_t>(count()));
        else if (option.word == "hold")
            hold = true;
        else if (option.word == "then")
            after = option.args.Points(0);
    }
    // The extra points join after all options are done, so "reverse", "from" and "first" never
    // touch them, wherever "then" was written.
    points.insert(points.end(), after.begin(), after.end());
    // Guards the stroke, which needs a first point. A guide cut down to nothing is still fine when
    // "then" supplies points.
    if (points.empty()) return "field " + field + " of " + name + " holds no points";
    std::vector<Vec2> world;
    // The shift is added here, once, to every point including those from "then". A second "shift"
    // replaces the first instead of adding to it.
    for (Vec2 p : points) world.push_back(object->LocalToWorld(p + shift));
    StrokeThrough(session, world, hold);
    return kHeld;
}

Failure Slide(ScriptSession& session, const ScriptArgs& args) {
    GameObject* object = session.Object(args.Word(0));
    if (!object) return NoObject(args.Word(0));
    auto* slider = object->GetComponent<Slider>();
    if (!slider) return args.Word(0) + " has no slider";
    // Press on the track where VALUE lies and release there, as a finger would.
    float range = slider->maxValue - slider->minValue;
    // Turns the value into a share of the track, then into an offset from its centre. On a track
    // 200 wide with a range of 0 to 10, the value 7.5 gives t = 0.75 and x = 50. A range of zero
    // or less would spoil the division, so it takes t = 0, the left end.
    float t = range > 0 ? (args.Number(1) - slider->minValue) / range : 0;
    TapAt(session, object->LocalToWorld({(t - 0.5f) * object->size.x, 0}));
    return kHeld;
}

Failure Select(ScriptSession& session, const ScriptArgs& args) {
    const std::string& name = args.Word(0);
    GameObject* object = session.Object(name);
    if (!object) return NoObject(name);
    auto* dropdown = object->GetComponent<Dropdown>();
    if (!dropdown) return name + " has no drop-down list";
    // The list has to be open before an option has a place on the screen, so this tap and its
    // frames come before the position is asked for.
    TapObject(session, *object);
    Vec2 option;
    if (!dropdown->OptionWorldCenter(static_cast<int>(args.Int(1)), option))
        return "the list of " + name + " did not open or has no option " +
               std::to_string(args.Int(1));
    // A finger reaches only what the canvas shows.
    if (std::fabs(option.x) > Painter::kCanvasWidth / 2 ||
        std::fabs(option.y) > Painter::kCanvasHeight / 2)
        return "option " + std::to_string(args.Int(1)) + " of " + name + " lies off the screen";
    // The option is tapped by position because the list offers only a point, not a named object.
    TapAt(session, option);
    return kHeld;
}

Failure Send(ScriptSession& session, const ScriptArgs& args) {
    GameObject* object = session.Object(args.Word(0));
    if (!object) return NoObject(args.Word(0));
    bool handled = false;
    // Receive stands before the "||" so that every component gets the operation. The other way
    // round, the first one to take it would keep the rest from being asked.
    for (auto& c : object->Components()) handled = c->Receive(args.Word(1)) || handled;
    if (!handled) return "no component of " + args.Word(0) + " takes " + args.Word(1);
    return kHeld;
}

Failure Key(ScriptSession& session, const ScriptArgs&) {
    // The frame lets the app act on the key before the script's next line runs.
    Input::Back();
    session.Frames(1);
    return kHeld;
}
}  // namespace

void AddInputCommands(CommandTable& table) {
    // The largest int, because `select` casts its index to int; a greater number is refused before
    // the handler could cut it short.
    const long long maxCount = std::numeric_limits<int>::max();
    const char* canvas = "in canvas coordinates (origin at the centre, y up), one frame";
    table.Add({"tap",
               {arg::Name("NAME")},
               "pointer down (one frame) and up at the centre of the object's touch shape",
               Needs::RunningApp,
               Tap});
    table.Add({"tap.field",
               {arg::Name("PREFIX"), arg::Name("OBJECT"), arg::Name("FIELD")},
               "`tap` the object named PREFIX followed by the value of OBJECT's FIELD "
               "(`tap.field Level2_Button QuestionList rightButton`)",
               Needs::RunningApp,
               TapByField});
    // The help text starts as a std::string because two character pointers cannot be joined with
    // "+".
    table.Add({"press",
               {arg::Number("X"), arg::Number("Y")},
               std::string("the pointer down ") + canvas,
               Needs::RunningApp,
               PointerAt<Input::Press>});
    table.Add({"move",
               {arg::Number("X"), arg::Number("Y")},
               std::string("the pointer moved ") + canvas,
               Needs::RunningApp,
               PointerAt<Input::Move>});
    table.Add({"release",
               {arg::Number("X"), arg::Number("Y")},
               std::string("the pointer up ") + canvas,
               Needs::RunningApp,
               PointerAt<Input::Release>});
    table.Add({"stroke",
               {arg::Name("NAME"), arg::Points("x,y")},
               "press at the first point, move one point a frame, release at the last; points in "
               "NAME's local units",
               Needs::RunningApp,
               Stroke});
    // The option words must match those compared in StrokeAlong. A word added only here would be
    // accepted and then do nothing.
    table.Add({"stroke.along",
               {arg::Name("NAME"), arg::Name("FIELD"),
                arg::Options({{"reverse", {}},
                              {"shift", {arg::Number("DX"), arg::Number("DY")}},
                              {"from", {arg::Int("N", 0, maxCount)}},
                              {"first", {arg::Int("N", 0, maxCount)}},
                              {"hold", {}},
                              {"then", {arg::Points("x,y")}}})},
               "`stroke` along the points a field of NAME publishes (the writing box's `guide`, "
               "`nextGuide`): backwards, shifted, without its first N points, only its first N, "
               "kept pressed at the end (`release X Y` ends it), with more points after it; the "
               "options apply in the order written",
               Needs::RunningApp,
               StrokeAlong});
    table.Add({"slide",
               {arg::Name("NAME"), arg::Number("VALUE")},
               "press and release a slider's track where VALUE lies",
               Needs::RunningApp,
               Slide});
    table.Add(
        {"select",
         {arg::Name("NAME"), arg::Int("INDEX", 0, maxCount)},
         "open the drop-down list NAME and tap option INDEX where it shows (fails off the screen)",
         Needs::RunningApp,
         Select});
    table.Add({"send",
               {arg::Name("NAME"), arg::Name("OPERATION")},
               "run an operation that a component of NAME takes from scripts (the game-services "
               "client's `Login`)",
               Needs::RunningApp,
               Send});
    // The handler ignores its argument, as "back" is the one choice; a second key would need a
    // branch there.
    table.Add({"key", {arg::Choice({{"back", {}}})}, "the back key", Needs::RunningApp, Key});
}

}  // namespace eng
