/*
 * Plays the app at random through script lines and stops at the first fault. Run starts the
 * session, repeats RandomAction until the virtual time is up, then shuts the app down and reopens
 * its store file. Each action goes through Step, which logs the line, runs it and checks the
 * store, the dialogs and whether the screen is stuck. The first fault is kept in the result, and
 * its flag ends the main loop. Because actions are plain script lines, the replay file can repeat
 * a run.
 */
#include "platform/automation/Monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/automation/ScriptDriver.h"
#include "platform/automation/TouchPoint.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/PointList.h"
#include "platform/engine/World.h"
#include "platform/os/Device.h"
#include "platform/shell/App.h"
#include "platform/widgets/Input.h"
#include "platform/widgets/PointerRouter.h"
#include "platform/widgets/Widgets.h"

namespace eng {

namespace {
constexpr std::size_t kRecentSteps = 40;
// Half the canvas each way, as the origin lies at its centre; targets beyond these limits are not
// pressed.
constexpr float kCanvasHalfWidth = 360, kCanvasHalfHeight = 640;
// The dim layer's alpha from which it dims the screen.
constexpr double kDimmed = 0.3;

// One decimal is what the script lines carry, so a replay gets exactly the numbers the run used.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string Point(Vec2 p) {
    return Number(p.x) + "," + Number(p.y);
}

const char* TypeName(ProgressStore::Type type) {
    switch (type) {
        case ProgressStore::Type::Int:
            return "an int";
        case ProgressStore::Type::Float:
            return "a float";
        case ProgressStore::Type::String:
            return "a string";
        case ProgressStore::Type::None:
            break;
    }
    return "nothing";
}

bool HasComponentOf(const GameObject& object, const std::vector<std::string>& classes) {
    for (auto& c : object.Components())
        if (std::find(classes.begin(), classes.end(), c->ClassName()) != classes.end()) return true;
    return false;
}

// Whether a finger on the object would be heard: its own widget takes touches and its shape is
// switched on (the pointer router checks groups and what lies above).
bool TakesTouches(const GameObject& object) {
    bool shape = false;
    for (auto& c : object.Components()) {
        // A component that is no touch shape, or is switched off, neither helps nor hinders. One
        // switched-on widget that is not interactable rules out the whole object, even if another
        // shape was already found.
        if (!c->IsTouchShape() || !c->enabled) continue;
        if (auto* area = dynamic_cast<PressArea*>(c.get()); area && !area->interactable)
            return false;
        if (auto* slider = dynamic_cast<Slider*>(c.get()); slider && !slider->interactable)
            return false;
        if (auto* list = dynamic_cast<Dropdown*>(c.get()); list && !list->interactable)
            return false;
        shape = true;
    }
    return shape;
}

// Whether an object is on the screen at all: hidden dialogs rest at scale 0.
bool Shown(const GameObject& object) {
    // The absolute value lets mirrored objects, with a negative scale, count as shown.
    return std::fabs(object.localScale.x) > 0.01f && std::fabs(object.localScale.y) > 0.01f;
}

PressTarget::Kind KindOf(const GameObject& object, const MonkeyRules& rules) {
    // The rules' classes come first, so a writing box that also has a slider or a scroll view is
    // still drawn on.
    if (HasComponentOf(object, rules.writingBoxClasses)) return PressTarget::Kind::WritingBox;
    if (object.GetComponent<Slider>()) return PressTarget::Kind::Slider;
    if (object.GetComponent<ScrollView>()) return PressTarget::Kind::Scroll;
    return PressTarget::Kind::Button;
}
}  // namespace

std::vector<PressTarget> PressTargets(const MonkeyRules& rules) {
    std::vector<PressTarget> targets;
    World::Get().ForEachObject([&](GameObject& object) {
        if (object.name.empty() || object.IsDestroyed() || !object.ActiveInHierarchy()) return;
        if (!TakesTouches(object)) return;
        Vec2 world = object.LocalToWorld(TouchCenter(object));
        // An object scaled or placed by a broken number would pass the range test below, since
        // comparisons with NaN are false.
        if (!std::isfinite(world.x) || !std::isfinite(world.y)) return;
        if (std::fabs(world.x) > kCanvasHalfWidth || std::fabs(world.y) > kCanvasHalfHeight) return;
        // What lies under another touch shape is left out, as a finger there would reach the upper
        // one.
        if (PointerRouter::TopmostAt(world.x, world.y) != &object) return;
        // The second value says whether looking up the name gives this very object. When it does
        // not, "tap NAME" would hit another one, so such targets are pressed by position.
        targets.push_back(
            {object.name, World::Get().Find(object.name) == &object, world, KindOf(object, rules)});
    });
    return targets;
}

// The generator is seeded from m_options because the parameter has already been moved from.
Monkey::Monkey(ScriptSession& session, MonkeyRules rules, MonkeyOptions options)
    : m_session(session),
      m_rules(std::move(rules)),
      m_options(std::move(options)),
      m_random(m_options.seed),
      m_recent(kRecentSteps) {}

// Seconds on the app's clock, which scripts move with `wait`; the time limits in this class are
// measured on it and not in real time.
double Monkey::Now() const {
    return static_cast<double>(Clock::Now().ticks) / static_cast<double>(kTicksPerSecond);
}

std::vector<std::string> Monkey::RecentSteps() const {
    std::vector<std::string> steps;
    // Starts at the slot to be written next, which holds the oldest line once the ring is full.
    // After 41 steps the next slot is 1, slot 0 holds the newest line and slot 39 the one before
    // it. Slots not yet used are empty and skipped.
    for (std::size_t i = 0; i < kRecentSteps; ++i) {
        const std::string& step = m_recent[(m_recentNext + i) % kRecentSteps];
        if (!step.empty()) steps.push_back(step);
    }
    return steps;
}

bool Monkey::Fail(const std::string& what) {
    // Later faults are often results of the first, so only the first is recorded. The return value
    // is false so that callers can write "return Fail(...)".
    if (m_result.ok) {
        m_result.ok = false;
        m_result.fault = what + " (on " + World::Get().ActiveSceneName() + ")";
    }
    return false;
}

bool Monkey::Step(const std::string& line) {
    // The line is logged and flushed before it runs, so a crash still leaves the guilty line at
    // the end of the replay file.
    m_recent[m_recentNext] = line;
    m_recentNext = (m_recentNext + 1) % kRecentSteps;
    if (m_replay) {
        std::fprintf(m_replay, "%s\n", line.c_str());
        std::fflush(m_replay);
    }
    ++m_result.steps;
    // Counted for the screen on which the line starts, even if the line leads to another.
    ++m_result.stepsPerScreen[World::Get().ActiveSceneName()];
    Failure failure;
    try {
        failure = RunScriptWords(m_session, SplitScriptLine(line));
    } catch (const std::exception& e) {
        failure = std::string("threw: ") + e.what();
    }
    if (failure) return Fail("`" + line + "` failed: " + *failure);
    // The nested steps pass through here as well, so "restart" has to clear the request, or this
    // would call itself again. The store is checked between restart and scene, before the first
    // screen can write to it.
    if (Device::QuitRequested()) {
        // The user left the app: the store must open again, and the app starts anew.
        ++m_result.restarts;
        const std::string first = m_options.firstScene;
        return Step("restart") && CheckStore("after the app quit") && Step("scene " + first);
    }
    return Check();
}

bool Monkey::Check() {
    if (!CheckStore("")) return false;
    // Probe works through Step and so comes back here. Without this flag a stuck screen would
    // start a probe inside a probe; the store is still checked meanwhile.
    return m_probing || (CheckDialogs() && CheckStuck());
}

bool Monkey::CheckStore(const std::string& when) {
    auto& store = ProgressStore::Instance();
    const std::string suffix = when.empty() ? "" : " " + when;
    if (!store.IsOpen()) return Fail("the progress store is not open" + suffix);
    if (!m_rules.coinKey.empty()) {
        // A balance of another type is left to the type checks below, and a missing one is no
        // fault.
        const auto type = store.TypeOf(m_rules.coinKey);
        if (type == ProgressStore::Type::Int && store.GetInt(m_rules.coinKey, 0) < 0)
            return Fail(m_rules.coinKey + " fell to " +
                        std::to_string(store.GetInt(m_rules.coinKey, 0)) + suffix);
    }
    for (const auto& key : store.Keys()) {
        const auto type = store.TypeOf(key);
        // None means that the key is not registered; such a key is only held to the type it was
        // first seen with.
        const auto registered =
            m_rules.registeredType ? m_rules.registeredType(key) : ProgressStore::Type::None;
        if (registered != ProgressStore::Type::None && type != registered)
            return Fail("key " + key + " holds " + TypeName(type) + ", registered as " +
                        TypeName(registered) + suffix);
        // emplace leaves an existing entry alone, so the map keeps each key's first type. Run
        // compares the same map with the reopened file.
        auto [seen, fresh] = m_keyTypes.emplace(key, type);
        if (!fresh && seen->second != type)
            return Fail("key " + key + " changed from " + TypeName(seen->second) + " to " +
                        TypeName(type) + suffix);
    }
    return true;
}

std::string Monkey::Signature() const {
    std::vector<std::string> parts;
    // Names alone count, not positions, so an object that merely moves does not make the screen
    // look changed.
    for (const auto& target : PressTargets(m_rules)) parts.push_back(target.name);
    World::Get().ForEachObject([&](GameObject& object) {
        if (!object.ActiveInHierarchy()) return;
        for (const auto& field : m_rules.stateFields)
            if (auto value = m_session.FieldOf(object, field))
                parts.push_back(object.name + "." + field + "=" + *value);
    });
    // Sorting makes the text independent of the order in which objects are visited; otherwise a
    // mere reordering would pass for progress.
    std::sort(parts.begin(), parts.end());
    std::string signature = World::Get().ActiveSceneName();
    for (const auto& part : parts) signature += "|" + part;
    return signature;
}

std::string Monkey::DialogMismatch() const {
    if (m_rules.dimLayer.empty()) return {};
    GameObject* dim = World::Get().Find(m_rules.dimLayer);
    // With the layer missing or inactive nothing is compared, not even the dialog flags further
    // down.
    if (!dim || !dim->ActiveInHierarchy()) return {};
    std::string open, dimming;
    World::Get().ForEachObject([&](GameObject& object) {
        if (object.IsDestroyed() || !object.ActiveInHierarchy() || !Shown(object)) return;
        if (open.empty() && HasComponentOf(object, m_rules.dialogClasses)) open = object.name;
        if (dimming.empty() &&
            std::find(m_rules.dimmingObjects.begin(), m_rules.dimmingObjects.end(), object.name) !=
                m_rules.dimmingObjects.end())
            dimming = object.name;
    });
    const auto alphaText = m_session.FieldOf(*dim, "alpha");
    // A layer without the field counts as clear. That also keeps the message below from reading an
    // empty alphaText, as it is reached only from 0.3 up.
    const double alpha = alphaText ? std::atof(alphaText->c_str()) : 0;
    if (alpha >= kDimmed && open.empty() && dimming.empty())
        return "the dim layer " + m_rules.dimLayer + " is up (alpha " + *alphaText +
               ") with no dialog over it";
    // An open dialog explains any flag that is set. An object that merely dims the screen does
    // not, so the flags are still read then.
    if (!open.empty()) return {};
    std::string flag;
    World::Get().ForEachObject([&](GameObject& object) {
        if (!flag.empty() || !object.ActiveInHierarchy()) return;
        for (const auto& field : m_rules.dialogFlags)
            if (m_session.FieldOf(object, field) == std::optional<std::string>("true"))
                flag = object.name + "." + field;
    });
    if (!flag.empty()) return flag + " is set with no dialog open";
    return {};
}

bool Monkey::CheckDialogs() {
    std::string now = DialogMismatch();
    // A mismatch counts only while its text stays the same. The text includes the alpha value, so
    // a layer that is still fading restarts the timer with each change and is not reported.
    if (now.empty() || now != m_mismatch) {
        m_mismatch = std::move(now);
        m_mismatchSince = Now();
        return true;
    }
    const double lasting = Now() - m_mismatchSince;
    if (lasting < m_options.settleSeconds) return true;
    return Fail(m_mismatch + ", for " + Number(lasting) + " s");
}

bool Monkey::CheckStuck() {
    std::string now = Signature();
    // Any change of signature restarts the quiet time and forgets an earlier failed probe.
    if (now != m_signature) {
        m_signature = std::move(now);
        m_signatureSince = Now();
        m_failedProbes = 0;
        return true;
    }
    if (Now() - m_signatureSince < m_options.quietSeconds) return true;
    m_probing = true;
    bool ledOn = Probe();
    m_probing = false;
    // Probe returns false both when nothing changed and when a step failed; the result flag tells
    // the two apart.
    if (!m_result.ok) return false;
    if (ledOn) {
        // Taken anew because the probe has moved the screen on, and its waits have used up time.
        m_signature = Signature();
        m_signatureSince = Now();
        m_failedProbes = 0;
        return true;
    }
    if (++m_failedProbes >= 2)
        return Fail("stuck: neither the back key nor any of its " +
                    std::to_string(PressTargets(m_rules).size()) +
                    " pressable objects changed the screen, twice " +
                    Number(m_options.retrySeconds) + " s apart, after " +
                    Number(m_options.quietSeconds) + " s without change; state " + m_signature);
    // Give a screen that waits for something a little longer before the second try.
    m_signatureSince = Now() - m_options.quietSeconds + m_options.retrySeconds;
    // With quietSeconds at 60 and retrySeconds at 20, for example, the quiet time now counts as 40
    // s old, so the second probe follows after 20 s.
    return true;
}

bool Monkey::Probe() {
    const std::string before = m_signature;
    auto changed = [&] { return Signature() != before; };
    // The back key goes first, and the two seconds let animations end before the screen is
    // compared.
    if (!Step("key back") || !Step("wait 2")) return false;
    if (changed()) return true;
    // The list is taken once, after the back key. It stays valid because the loop ends at the
    // first change of signature.
    for (const auto& target : PressTargets(m_rules)) {
        const std::string tap = target.uniqueName ? "tap " + target.name : "";
        if (!tap.empty()) {
            if (!Step(tap)) return false;
        } else if (!Step("press " + Point(target.world)) ||
                   !Step("release " + Point(target.world))) {
            return false;
        }
        if (!Step("wait 2")) return false;
        if (changed()) return true;
    }
    return false;
}

std::string Monkey::StrokeLine(const PressTarget& box) {
    GameObject* object = World::Get().Find(box.name);
    std::vector<Vec2> points;
    const int style = Pick(10);
    // Styles 0 to 6 follow the guide and 7 to 9 scribble. Of the former, 0 and 1 keep it exact, 2
    // and 3 shift it by up to 40 units each way, and 4 to 6 shift it and run it backwards.
    if (object && style < 7) {
        // Along the stroke the box expects, as a careful or a careless hand writes it.
        if (auto guide = m_session.FieldOf(*object, m_rules.guideField))
            if (auto parsed = ParsePointList(*guide, nullptr)) points = *parsed;
        if (style >= 4) std::reverse(points.begin(), points.end());
        const float wobble = style < 2 ? 0.f : 40.f;
        const Vec2 shift{static_cast<float>(Uniform(-wobble, wobble)),
                         static_cast<float>(Uniform(-wobble, wobble))};
        for (auto& p : points) p = p + shift;
    }
    // Also reached when the box publishes no guide or one that cannot be read, so the line always
    // has points.
    if (points.empty()) {
        // A scribble anywhere in and around the box.
        const Vec2 half = object ? object->size * 0.6f : Vec2{300, 300};
        // Gives 2 to 31 points. With 0.6 of the size to each side, a box 100 wide gets points from
        // -60 to 60, some of them past its edge at 50.
        const int count = 2 + Pick(30);
        for (int i = 0; i < count; ++i)
            points.push_back({static_cast<float>(Uniform(-half.x, half.x)),
                              static_cast<float>(Uniform(-half.y, half.y))});
    }
    std::string line = "stroke " + box.name;
    for (const auto& p : points) line += " " + Point(p);
    return line;
}

void Monkey::RandomAction() {
    auto targets = PressTargets(m_rules);
    // With nothing to press, the other actions keep their shares of the rest.
    const int roll = targets.empty() ? 55 + Pick(45) : Pick(100);
    // Out of 100 rolls, 55 press something, 2 use the back key, 5 set an SDK answer, 37 wait
    // briefly and 1 waits long. Without targets the roll starts at 55, so the empty list is never
    // drawn from.
    if (roll < 55) {
        // What has been pressed less is likelier: the user explores.
        std::vector<double> weights;
        // A name never pressed weighs 1, one pressed three times 1/4. Counts go by name, so
        // objects that share a name share the count.
        for (const auto& t : targets) weights.push_back(1.0 / (1 + m_presses[t.name]));
        const auto& target = targets[static_cast<std::size_t>(
            std::discrete_distribution<int>(weights.begin(), weights.end())(m_random))];
        ++m_presses[target.name];
        // `stroke` finds its box by name, so a box whose name leads to another object is only
        // pressed. The other boxes are drawn on three times out of four.
        if (target.kind == PressTarget::Kind::WritingBox && target.uniqueName && Pick(4) > 0) {
            Step(StrokeLine(target));
        } else if (target.kind == PressTarget::Kind::Slider && target.uniqueName && Pick(2)) {
            // The target holds only a name and a point, so the slider is looked up again for its
            // range.
            GameObject* object = World::Get().Find(target.name);
            auto* slider = object ? object->GetComponent<Slider>() : nullptr;
            if (slider)
                Step("slide " + target.name + " " +
                     Number(Uniform(slider->minValue, slider->maxValue)));
        } else if (target.kind == PressTarget::Kind::Scroll && Pick(2)) {
            // A drag across the list, a frame a step.
            Vec2 p = target.world;
            const Vec2 step{static_cast<float>(Uniform(-30, 30)),
                            static_cast<float>(Uniform(-30, 30))};
            if (!Step("press " + Point(p))) return;
            // The same offset is added eight times, so the drag runs straight and covers up to 240
            // units along each axis.
            for (int i = 0; i < 8; ++i)
                if (!Step("move " + Point(p = p + step))) return;
            Step("release " + Point(p));
        } else if (target.uniqueName) {
            Step("tap " + target.name);
        } else if (Step("press " + Point(target.world))) {
            Step("release " + Point(target.world));
        }
        // Mostly a look at what the press did before the next one (presses act once their
        // animation ends); sometimes presses in a row, as an impatient finger gives them.
        if (m_result.ok && Pick(4) > 0) Step("wait " + Number(Uniform(0.3, 1.0)));
    } else if (roll < 57) {
        Step("key back");
    } else if (roll < 62) {
        // These lines choose how the SDK fakes will answer later requests, so successes and
        // failures both come up in play.
        static const char* const kAnswers[] = {
            "sdk.signin ok",          "sdk.signin fail",          "sdk.video ready",
            "sdk.video none",         "sdk.video.result watched", "sdk.video.result skipped",
            "sdk.interstitial ready", "sdk.interstitial none",    "sdk.interstitial fail"};
        Step(kAnswers[Pick(static_cast<int>(std::size(kAnswers)))]);
    } else if (roll < 99) {
        Step("wait " + Number(Uniform(0.1, 1.5)));
    } else {
        Step("wait " + Number(Uniform(10, 90)));
    }
}

MonkeyResult Monkey::Run() {
    if (!m_options.replayPath.empty()) {
        m_replay = std::fopen(m_options.replayPath.c_str(), "w");
        // If the file cannot be opened, the run goes on without a replay.
        if (m_replay)
            std::fprintf(m_replay, "# random steps of seed %u; each line as the monkey ran it\n",
                         m_options.seed);
    }
    if (!m_session.Start()) {
        Fail("the app could not start");
    } else {
        // Filled in only after the start, because the app supplies the default. Step needs the
        // same name when it restarts the app.
        if (m_options.firstScene.empty()) m_options.firstScene = App::Get().DefaultFirstScene();
        m_startTime = m_signatureSince = Now();
        // Even seeds play a user with savings, so that what coins and progress open is played
        // too.
        bool ready = Step("random.seed " + std::to_string(m_options.seed));
        // "ready &&" stops the remaining settings once one has failed, and the scene is then not
        // opened.
        if (m_options.seed % 2 == 0)
            for (const auto& [key, value] : m_rules.savings)
                ready = ready && Step("store.set " + key + " int " + std::to_string(value));
        if (ready && Step("scene " + m_options.firstScene)) {
            const double end = m_startTime + m_options.minutes * 60;
            // The limit is in virtual time: 2 minutes end at 120 s on the app's clock, however
            // fast the machine is. An action under way is finished first.
            while (m_result.ok && Now() < end) {
                ++m_result.actions;
                RandomAction();
            }
        }
        m_result.virtualSeconds = Now() - m_startTime;
    }
    // Read before the shutdown, while the store is still open.
    const std::string path = ProgressStore::Instance().Path();
    // The app has to let go of the file before a second store opens it, and what it saves on
    // closing is then part of the check.
    if (App::Get().Initialized()) App::Get().Shutdown();
    if (m_result.ok && !path.empty()) {
        // The file the run leaves behind opens as it is, nothing moved aside, types intact.
        ProgressStore reopened;
        if (!reopened.Open(path)) {
            Fail("the store file " + path + " does not open after the run");
        } else {
            for (const auto& entry :
                 std::filesystem::directory_iterator(std::filesystem::path(path).parent_path())) {
                // rfind with position 0 tests for a prefix, so only names that begin with this
                // text count.
                if (entry.path().filename().string().rfind("progress.db.corrupt-", 0) == 0)
                    Fail("the store file was moved aside as damaged: " + entry.path().string());
            }
            // Keys deleted during the run are passed over; those still present must have the type
            // the run saw.
            for (const auto& [key, type] : m_keyTypes)
                if (reopened.HasKey(key) && reopened.TypeOf(key) != type)
                    Fail("key " + key + " reads back as " + TypeName(reopened.TypeOf(key)) +
                         " after the run, was " + TypeName(type));
        }
    }
    if (m_replay) std::fclose(m_replay);
    // Cleared so that a later Step does not write to a closed file.
    m_replay = nullptr;
    return m_result;
}

}  // namespace eng
