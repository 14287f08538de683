// The kana app: opens the first screen in a window, or runs an automation script headless.
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "ads/LocalAdvertContent.h"
#include "app/MonkeyRules.h"
#include "app/RegisterComponents.h"
#include "content/CCoinManeger.h"
#include "content/CTextManeger.h"
#include "content/StoreKeys.h"
#include "handwriting/StrokeTemplate.h"
#include "platform/automation/LiveDriver.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/os/Display.h"
#include "platform/services/LocalAds.h"
#include "platform/services/LocalGames.h"
#include "platform/services/Sdk.h"
#include "platform/shell/App.h"
#include "platform/store/FlushJournal.h"
#include "platform/store/ProgressStore.h"
#include "title/CTsunaguConstants.h"
#include "title/LocalGameNames.h"

namespace {
// The one description of the options: the manual page is made from this text at build time.
void PrintUsage() {
    // The literals join into one format string without arguments, so a percent sign added to this
    // text has to be written twice.
    std::printf(
        "Usage: kana [--assets DIR] [--data-dir DIR] [--scene NAME]\n"
        "  or:  kana --headless --script FILE [--assets DIR] [--data-dir DIR] [--shots DIR]\n"
        "  or:  kana --monkey SEED [--minutes M] [--replay FILE] [--assets DIR] [--data-dir DIR]\n"
        "  or:  kana --script-help\n"
        "Learn to read, hear and write the Japanese kana: handwriting practice stroke by stroke,\n"
        "picture cards with voices, listening and word tests. Without options the app opens its\n"
        "title screen in a window.\n"
        "\n"
        "Options:\n"
        "  --assets DIR          read the assets from DIR instead of the installed ones; A:B lays\n"
        "                        folder A over folder B\n"
        "  --data-dir DIR        keep the progress store and the local game services' records in\n"
        "                        DIR instead of the user's data folder\n"
        "  --scene NAME          open the screen NAME first (LoginScene, MainMenuScene,\n"
        "                        WritePracticeScene, PicturePracticeScene, TestScene)\n"
        "  --headless            run without a window, on a virtual clock, driven by --script\n"
        "  --script FILE         run the automation script FILE; the exit status is 0 when every\n"
        "                        expectation in it held\n"
        "  --shots DIR           write the script's screenshots into DIR (default: the working\n"
        "                        folder)\n"
        "  --flush-journal FILE  append a line to FILE at every store flush (for the durability\n"
        "                        test)\n"
        "  --monkey SEED         play the headless app as a random user from SEED, checking it as\n"
        "                        it goes; the exit status is 0 when every check held\n"
        "  --minutes M           virtual minutes the random user plays (default 30)\n"
        "  --replay FILE         write every step of the random user into FILE as a script\n"
        "  --exit-after-first-frame\n"
        "                        draw the first frame, print when it was presented and exit (for\n"
        "                        the start-up benchmark)\n"
        "  --script-help         print the script commands as a Markdown table and exit\n"
        "  -h, --help            print this help and exit\n"
        "\n"
        "Without a display, run the app headless with a script, or under a virtual display\n"
        "(xvfb-run -a kana). The progress store is progress.db in $XDG_DATA_HOME/kana-app/kana\n"
        "(~/.local/share/kana-app/kana when XDG_DATA_HOME is not set), or in --data-dir.\n");
}
// The headless app under the random user; 0 when every check held.
int RunMonkey(const eng::AppConfig& config, const eng::MonkeyOptions& options) {
    // The session is declared before the monkey that plays through it, so it is destroyed after
    // it.
    eng::ScriptSession session(config);
    eng::Monkey monkey(session, AppMonkeyRules(), options);
    const eng::MonkeyResult result = monkey.Run();
    // Each entry brings its own leading space because the format has none after the colon, as in
    // "steps per screen: LoginScene 4 TestScene 9". Steps counted under an empty scene name are
    // left out.
    std::string screens;
    for (const auto& [scene, count] : result.stepsPerScreen)
        if (!scene.empty()) screens += " " + scene + " " + std::to_string(count);
    std::printf(
        "monkey seed %u: %lld actions in %lld script steps, %.1f virtual minutes, %d restarts; "
        "steps per screen:%s\n",
        options.seed, result.actions, result.steps, result.virtualSeconds / 60, result.restarts,
        screens.c_str());
    // The summary above is printed for either outcome; only a fault goes on to stderr with its
    // last steps and gives status 1.
    if (result.ok) return 0;
    std::fprintf(stderr, "monkey seed %u: FAULT %s\nthe last steps:\n", options.seed,
                 result.fault.c_str());
    for (const auto& step : monkey.RecentSteps()) std::fprintf(stderr, "  %s\n", step.c_str());
    if (!options.replayPath.empty())
        std::fprintf(stderr, "every step, as a script: %s\n", options.replayPath.c_str());
    return 1;
}
}  // namespace

// Reads the options, sets up what every mode shares, then takes the first mode that fits: monkey,
// script, window. Status 2 means a command line that cannot be used or a journal that cannot be
// written; status 1 means no display, a failed Init or a monkey fault. A script and the window's
// loop return their own status.
int main(int argc, char** argv) {
    eng::AppConfig config;
    std::string script;
    std::string flushJournal;
    bool exitAfterFirstFrame = false;
    bool monkey = false;
    eng::MonkeyOptions monkeyOptions;
    // Options take effect in the order given, and a repeated one overwrites the earlier value. The
    // two help options return from inside the loop, so anything after them is not looked at.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the argument after the option and moves i past it, so the loop does not read the
        // value as an option. It exits directly because a return here would only leave the lambda.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", arg.c_str());
                std::exit(2);
            }
            out = argv[++i];
        };
        if (arg == "--headless")
            config.headless = true;
        else if (arg == "--script")
            value(script);
        else if (arg == "--assets")
            value(config.assetDir);
        else if (arg == "--data-dir")
            value(config.dataDir);
        else if (arg == "--shots")
            value(config.shotsDir);
        else if (arg == "--scene")
            value(config.firstScene);
        else if (arg == "--flush-journal")
            value(flushJournal);
        else if (arg == "--monkey" || arg == "--minutes") {
            std::string text;
            value(text);
            char* end = nullptr;
            const double number = std::strtod(text.c_str(), &end);
            // An empty text needs its own test, since strtod then stops at the terminator just as
            // it does after a whole number. *end catches a tail, as in "30x", and the negated
            // comparison also refuses NaN. The upper limit refuses infinity and keeps the seed
            // within the range of unsigned.
            if (text.empty() || *end || !(number >= 0) || number > 1e6) {
                std::fprintf(stderr, "%s needs a number, not %s\n", arg.c_str(), text.c_str());
                return 2;
            }
            if (arg == "--monkey") {
                // The fraction is dropped, so 7.9 gives seed 7, while the minutes keep theirs and
                // 0.5 plays half a minute.
                monkeyOptions.seed = static_cast<unsigned>(number);
                monkey = true;
            } else {
                monkeyOptions.minutes = number;
            }
        } else if (arg == "--replay")
            value(monkeyOptions.replayPath);
        else if (arg == "--exit-after-first-frame")
            exitAfterFirstFrame = true;
        else if (arg == "--script-help") {
            std::printf("%s", eng::ScriptDriver::HelpMarkdown().c_str());
            return 0;
        } else if (arg == "--help" || arg == "-h") {
            PrintUsage();
            return 0;
        } else {
            std::fprintf(stderr, "unknown option %s\n", arg.c_str());
            PrintUsage();
            return 2;
        }
    }
    // Before the app opens the store: opening may already write a salvaged file.
    if (!flushJournal.empty() &&
        !eng::AttachFlushJournal(eng::ProgressStore::Instance(), flushJournal)) {
        std::fprintf(stderr, "cannot write the flush journal %s\n", flushJournal.c_str());
        return 2;
    }
    // Done ahead of all three modes, because each of them loads layouts that name their component
    // classes.
    RegisterComponents();

    // A balance written by a script, or read again when the app restarts, is read again by the
    // wallet at its next use.
    eng::ScriptDriver::SetStoreWriteListener([](const std::string& key) {
        // Only the balance is dropped here; writes to other keys pass without effect.
        if (key == StoreKeys::kGameCoin) CCoinManeger::Unload();
    });
    // The monkey comes first, so a --script given with it is not run, and it needs no --headless.
    // It starts without the id resolver and text lookup set below.
    if (monkey) {
        monkeyOptions.firstScene = config.firstScene;
        return RunMonkey(config, monkeyOptions);
    }
    // For a script, and for the page's driver of the running app.
    eng::ScriptDriver::SetIdResolver(&CTsunaguConstants::ResolveIdForScript);
    // Finds a text by scene and id. An id without an entry gives nullopt, which a caller can tell
    // apart from an entry whose text is empty.
    eng::ScriptDriver::SetTextLookup(
        [](const std::string& scene, const std::string& id) -> std::optional<std::string> {
            // A lookup may come before any screen has loaded the texts, so they are loaded at
            // first need.
            if (!CTextManeger::IsLoaded()) CTextManeger::Start();
            auto entry = CTextManeger::getTextStructure(scene, id);
            if (!entry) return std::nullopt;
            return entry->strText;
        });
    // --script is enough to get here; without --headless the driver still runs the file, and the
    // flag only travels along in the config.
    if (!script.empty()) {
        eng::ScriptDriver driver(config);
        return driver.RunFile(script);
    }
    if (config.headless) {
        std::fprintf(stderr, "--headless needs --script FILE\n");
        PrintUsage();
        return 2;
    }
    // Asked before Init, so that a machine without a display gets this advice and not a failed
    // start.
    if (!eng::Display::CanOpenWindow()) {
        std::fprintf(
            stderr,
            "No display found (DISPLAY is not set). The app needs a window; on a machine without\n"
            "one, run it headless with a script:  kana --headless --script test/e2e/demo.kana\n"
            "or start it under a virtual display:  xvfb-run -a build/kana\n");
        return 1;
    }
    auto& app = eng::App::Get();
    // Nothing has been installed in the SDKs yet, so this exit has nothing to reset.
    if (!app.Init(config)) return 1;
    // The desktop's own adverts and game services, which work offline, showing the app's tips,
    // lessons (drawn from the stroke templates) and names.
    eng::SetLocalSdkTranslator(LocalAdvertTranslator(LoadLocalAdvertTranslations()));
    // Filled in field by field below and then moved into LocalAds, so it must not be used after
    // that.
    eng::LocalAdsContent adverts = LoadLocalAdvertContent();
    // The file name is taken relative to the Kakujun folder of stroke templates.
    adverts.strokesOf = [](const std::string& file) {
        return StrokeTemplate::LoadGuides("Kakujun/" + file);
    };
    // The card and lesson follow what the learner just worked on, and the card stays rare.
    adverts.focusKana = [] {
        // Runs at each call and not now, so it sees the screen and the progress of that moment.
        return FocusKana(eng::ProgressStore::Instance(), eng::World::Get().ActiveSceneName());
    };
    adverts.tipOf = CatalogueTip;
    adverts.lessonOf = CatalogueLesson;
    adverts.cardEveryVisits = kTipCardEveryVisits;
    adverts.cardGapSeconds = kTipCardGapSeconds;
    // Installed before the first scene is loaded, so that its components find the services from
    // their start.
    eng::Sdk::Install(std::make_unique<eng::LocalAds>(std::move(adverts)),
                      std::make_unique<eng::LocalGames>(eng::LocalGames::FileBesideStore(),
                                                        LocalGamesContentOfApp()));
    eng::World::Get().LoadScene(config.firstScene.empty() ? app.DefaultFirstScene()
                                                          : config.firstScene);
    eng::LiveDriver::OfferToPage();
    if (exitAfterFirstFrame) {
        // Start-up benchmark: present one frame and leave.
        app.Frame(1.f / 60);
        // Read once Frame has returned, on the monotonic clock, which setting the system time does
        // not move. A launcher that noted the same clock before starting the app can subtract the
        // two. The value is in nanoseconds: 3 s and 5 ns print as 3000000005.
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("first frame after %.1f ms\npresented-at %lld\n",
                    app.FirstFrameSeconds() * 1000,
                    static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        // Pushes both lines out before the shutdown begins, also when stdout is a pipe and
        // therefore buffered.
        std::fflush(stdout);
        // The same order as at the normal end below: the shell first, then the SDKs.
        app.Shutdown();
        eng::Sdk::Reset();
        return 0;
    }
    // The status is kept while the shell and the SDKs are taken down, and returned last.
    int code = app.RunLoop();
    // In a defined order before the static destructors: the screens' components (which call
    // the SDKs as they end) and the store go with the shell, then the SDKs they used.
    app.Shutdown();
    eng::Sdk::Reset();
    return code;
}
