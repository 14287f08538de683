/*
 * Gives the fuzz targets a scratch folder, resource files that hide the built ones, and a headless
 * app to run screens in. The folder, the overlay path and the app session are function-local
 * statics, each set up on first use, so targets may call in any order. An input travels from
 * WriteResource into the overlay, where the resource root finds it ahead of the built assets.
 * Failures in this support code abort the process, so that no run goes on with a wrong set-up.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/RegisterComponents.h"
#include "platform/automation/ScriptSession.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/shell/App.h"
#include "test/support/TempFolder.h"

namespace fuzz {
namespace {

test_support::TempFolder& Folder() {
    static test_support::TempFolder folder("fuzz");
    if (folder.path().empty()) {
        std::fprintf(stderr, "fuzz: cannot make a scratch folder\n");
        std::abort();
    }
    return folder;
}

// A variable that is set but empty counts as unset. The fallback is relative, so it depends on the
// working directory.
std::string BuiltAssets() {
    const char* given = std::getenv("KANA_FUZZ_ASSETS");
    return given && *given ? given : "build/assets";
}

}  // namespace

void Fail(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

const std::string& Scratch() {
    static const std::string path = Folder().string();
    return path;
}

void WriteFile(const std::string& path, std::string_view text) {
    std::error_code ec;
    // The error is not looked at here: if the folder is missing, the stream fails to open and the
    // check below catches it.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closed before the test, because buffered bytes may only fail to reach the disk at this
    // point.
    out.close();
    if (!out) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
}

const std::string& Overlay() {
    static const std::string path = [] {
        std::string overlay = Scratch() + "/assets";
        std::error_code ec;
        std::filesystem::create_directories(overlay, ec);
        // The overlay comes first in the list so that its files win over built ones of the same
        // name.
        eng::Resources::SetRoot(overlay + ":" + BuiltAssets());
        return overlay;
    }();
    return path;
}

void WriteResource(const std::string& name, const char* extension, std::string_view text) {
    WriteFile(Overlay() + "/" + name + extension, text);
}

void Quiet() {
    const char* keep = std::getenv("KANA_FUZZ_LOG");
    // Only the exact value 1 keeps the log; any other value silences it.
    if (!keep || std::string(keep) != "1") eng::Log::SetQuiet(true);
}

void StartApp() {
    // Doubles as the "already started" mark. The exit handler below is registered after this
    // static and the scratch folder exist, so it runs before either is destroyed.
    static std::unique_ptr<eng::ScriptSession> session;
    if (session) return;
    // The last argument 0 keeps a driver the caller has already chosen.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Quiet();
    RegisterComponents();
    eng::AppConfig config;
    config.headless = true;
    config.assetDir = Overlay() + ":" + BuiltAssets();
    config.dataDir = Scratch() + "/data";
    config.shotsDir = Scratch() + "/shots";
    session = std::make_unique<eng::ScriptSession>(config);
    // The session keeps scripts from drawing; here every frame draws.
    config.drawEveryFrame = true;
    if (!eng::App::Get().Init(config)) {
        std::fprintf(stderr, "fuzz: the headless app does not start\n");
        std::abort();
    }
    // libFuzzer leaves through exit(): the screens go before the services they call as they
    // are torn down, as they do when the app quits.
    std::atexit([] { eng::App::Get().Shutdown(); });
}

void Frames(int count) {
    for (int i = 0; i < count; ++i) {
        // The clock moves by the same step as the frame, and before it, so the frame sees the new
        // time.
        eng::Clock::Advance(eng::ScriptSession::kFrame);
        eng::App::Get().Frame(eng::ScriptSession::kFrame);
    }
}

void ShowScreen(const std::string& name, int frames) {
    eng::World::Get().LoadScene(name);
    Frames(frames);
}

}  // namespace fuzz
