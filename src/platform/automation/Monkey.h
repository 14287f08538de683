#pragma once
// A seeded random user for the whole headless app: from the first screen it taps whatever named
// object is pressable, writes in the writing boxes, drags lists and sliders, presses the back
// key, decides what the SDK fakes answer and waits, checking the app after every step.
//
// Every step is a script line run through the driver's command table, so the steps taken are a
// script that replays the run (the replay file, written as the run goes, survives a crash).
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/automation/ScriptCommands.h"
#include "platform/automation/ScriptSession.h"
#include "platform/store/ProgressStore.h"

namespace eng {

struct MonkeyRules {
    // The type the app's key registry gives KEY, or Type::None for a key it does not list.
    std::function<ProgressStore::Type(const std::string& key)> registeredType;
    std::string coinKey;  // an int key that must never fall below 0
    // Component classes of writing boxes; they publish their next stroke as `guideField`.
    std::vector<std::string> writingBoxClasses;
    std::string guideField = "guide";
    // Published fields that tell a screen's state apart beyond its pressable objects (the
    // screen-state number, the question shown...).
    std::vector<std::string> stateFields;
    // Int values the even seeds start with: a user with savings and some progress.
    std::vector<std::pair<std::string, int>> savings;

    // Dialogs and the dim behind them must agree once the screen has settled: no dim without a
    // dialog or another reason for it, no dialog flag set with nothing open. (A dialog may lack
    // its dim: a fade asked for while another runs is turned away.) Empty dimLayer: not checked.
    std::string dimLayer;  // the object of the dim layer; it publishes its darkness as "alpha"
    // Component classes of dialog roots: open while active and not scaled away.
    std::vector<std::string> dialogClasses;
    // Objects other than dialogs that dim the screen while shown (a loading indicator, a menu
    // laid over the screen, a celebration's light).
    std::vector<std::string> dimmingObjects;
    // Published bool fields that say a dialog is open.
    std::vector<std::string> dialogFlags;
};

struct MonkeyOptions {
    unsigned seed = 1;
    double minutes = 30;     // virtual minutes to play
    std::string firstScene;  // empty: the app's own first screen
    std::string replayPath;  // empty: no replay file
    // A screen is stuck when it has not changed for `quietSeconds` and then, twice,
    // `retrySeconds` apart, neither the back key nor any of its pressable objects changes it.
    double quietSeconds = 60;
    double retrySeconds = 30;
    // How long dialogs and the dim may disagree: longer than any dialog's animation and the
    // advert shown on the way out of a screen.
    double settleSeconds = 6;
};

struct MonkeyResult {
    bool ok = true;
    std::string fault;      // what went wrong, with the screen it happened on
    long long actions = 0;  // a tap, stroke, drag, back key, SDK answer or wait each
    long long steps = 0;    // the script lines they took, the checks' probes included
    double virtualSeconds = 0;
    int restarts = 0;  // the user left the app and started it again
    std::map<std::string, long long> stepsPerScreen;
};

// What the monkey can press on the active screen: named, active, reachable by the finger at
// its touch shape's centre (nothing above it takes the touch), on the canvas.
struct PressTarget {
    std::string name;
    bool uniqueName = false;  // `tap NAME` reaches it; otherwise it is pressed by its position
    Vec2 world;               // the point pressed
    enum class Kind { Button, WritingBox, Slider, Scroll } kind = Kind::Button;
};
std::vector<PressTarget> PressTargets(const MonkeyRules& rules);

class Monkey {
  public:
    Monkey(ScriptSession& session, MonkeyRules rules, MonkeyOptions options);
    MonkeyResult Run();
    // The last steps, as script lines.
    std::vector<std::string> RecentSteps() const;

  private:
    // Runs one script line; false (with the fault set) when it or a check fails.
    bool Step(const std::string& line);
    bool Check();
    bool CheckStore(const std::string& when);
    bool CheckStuck();
    bool CheckDialogs();
    // What is wrong between the dialogs, the dim and the dialog flags now; empty when they agree.
    std::string DialogMismatch() const;
    bool Probe();
    void RandomAction();
    std::string StrokeLine(const PressTarget& box);
    std::string Signature() const;
    double Now() const;
    bool Fail(const std::string& what);
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }
    double Uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(m_random);
    }

    ScriptSession& m_session;
    MonkeyRules m_rules;
    MonkeyOptions m_options;
    MonkeyResult m_result;
    std::mt19937 m_random;
    std::FILE* m_replay = nullptr;
    std::vector<std::string> m_recent;  // a ring of the last steps
    std::size_t m_recentNext = 0;
    std::map<std::string, ProgressStore::Type> m_keyTypes;  // as first seen
    std::map<std::string, int> m_presses;                   // by screen and object name
    std::string m_signature;
    double m_signatureSince = 0;
    int m_failedProbes = 0;
    std::string m_mismatch;  // as last seen, with the time it was first seen
    double m_mismatchSince = 0;
    bool m_probing = false;
    double m_startTime = 0;
};

}  // namespace eng
