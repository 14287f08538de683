#include "platform/shell/App.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <vector>

#include "platform/engine/DateTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/WorkerThreads.h"
#include "platform/engine/World.h"
#include "platform/os/Audio.h"
#include "platform/os/Browser.h"
#include "platform/os/Device.h"
#include "platform/os/Display.h"
#include "platform/os/DisplayLoss.h"
#include "platform/os/Painter.h"
#include "platform/os/PictureFile.h"
#include "platform/os/TextLayout.h"
#include "platform/shell/AssetFolder.h"
#include "platform/shell/DataFolderLock.h"
#include "platform/store/ProgressStore.h"
#include "platform/widgets/Input.h"
#include "platform/widgets/PointerRouter.h"
#include "platform/widgets/SceneRenderer.h"
#include "platform/widgets/Widgets.h"

namespace eng {

struct App::Impl {
    Display display;
    std::unique_ptr<Painter> painter;
    PointerRouter pointer;
    DataFolderLock folderLock;
    std::chrono::steady_clock::time_point initStart;
};

App& App::Get() {
    static App app;
    return app;
}

namespace {
// KANA_TRACE_STARTUP=1 prints how long each phase of start-up and shutdown took (the start-up
// benchmark's aid).
bool Tracing() {
    static const bool enabled = std::getenv("KANA_TRACE_STARTUP") != nullptr;
    return enabled;
}
double MillisecondsSince(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
        .count();
}
void TracePhase(const char* phase, std::chrono::steady_clock::time_point& since) {
    if (Tracing()) std::fprintf(stderr, "%-44s %6.1f ms\n", phase, MillisecondsSince(since));
    since = std::chrono::steady_clock::now();
}

// The display went away under the window: what a quit keeps is kept, in Shutdown's order, and
// nothing here draws (the process ends right after).
void EndWithoutDisplay() {
    Log::Error("the display went away; the progress is written and the app ends");
    World::Get().Clear();
    ProgressStore::Instance().Close();
}

// Another copy has the folder: says so in the log and, with a window, on screen. A message
// box does not wrap its text, so the lines are short and broken by hand.
void TellFolderInUse(const std::string& folder, long holderPid, bool headless) {
    std::string where = folder;
    if (holderPid > 0) where += " (process " + std::to_string(holderPid) + ")";
    where += ".";
    const std::vector<std::string> lines =
        Browser::InPage()
            ? std::vector<std::string>{
                  // A page wraps its own lines.
                  "Kana Note is already open in another tab or window.",
                  "Only one at a time can keep your progress, or each would overwrite the "
                  "other's. Switch to the open one, or close it and try again here.",
              }
            : std::vector<std::string>{
                  "Kana Note is already open on this data folder:",
                  where,
                  "Only one copy at a time can use it, or each would",
                  "overwrite the other's progress. Switch to the open one,",
                  "or close it and start again.",
              };
    std::string logged, shown;
    for (const std::string& line : lines) {
        logged += (logged.empty() ? "" : " ") + line;
        shown += (shown.empty() ? "" : "\n") + line;
    }
    Log::Error(logged);
    if (!headless) Display::ShowMessage("Kana Note is already open", shown);
}
}  // namespace

std::string App::DefaultFirstScene() const {
    // Every run starts on the title screen.
    return "LoginScene";
}

bool App::Init(const AppConfig& config) {
    if (m_initialized) return true;
    m = std::make_unique<Impl>();
    m->initStart = std::chrono::steady_clock::now();
    m_config = config;
    Device::SetHeadless(config.headless);

    std::string data = config.dataDir;
    if (data.empty()) data = Display::UserDataDir("kana-app", "kana");
    if (data.empty()) {
        // Anywhere else the progress would land in a folder the learner never chose.
        Log::Error(
            "no folder for the progress: HOME (or XDG_DATA_HOME) must be an absolute path; set it "
            "or give one with --data-dir");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    if (!m->display.StartVideo(config.headless)) return false;
    auto phase = m->initStart;
    TracePhase("startup: sdl", phase);
    // Before anything is read: a second copy would start from what the first has not written.
    // (After the video start, which the message box needs, and before a window shows.)
    if (m->folderLock.Acquire(data) == DataFolderLock::Outcome::HeldByOther) {
        TellFolderInUse(data, m->folderLock.HolderPid(), config.headless);
        return false;
    }

    if (!config.assetDir.empty()) {
        Resources::SetRoot(config.assetDir);
        if (!std::filesystem::is_directory(Resources::Root()))
            Log::Error("asset folder not found: " + Resources::Root());
    } else {
        // KANA_INSTALLED_ASSETS: the installed asset folder relative to the installed executable.
        const std::string exeDir = Display::ExecutableDir();
        auto found = AssetFolder::Locate(exeDir, KANA_INSTALLED_ASSETS);
        if (!found)
            Log::Error("asset folder not found beside the executable (" +
                       AssetFolder::BesideExecutable(exeDir) + ") nor where it is installed (" +
                       AssetFolder::Installed(exeDir, KANA_INSTALLED_ASSETS) + ")");
        Resources::SetRoot(found.value_or(AssetFolder::BesideExecutable(exeDir)));
    }

    std::string storePath = (std::filesystem::path(data) / "progress.db").string();
    // A window's renderer takes the longest to start: meanwhile another thread opens the store
    // and the fonts and decodes the first screen's pictures. Headless, where the frame is ready
    // at once, everything stays on this thread in a fixed order.
    std::future<double> ahead;
    if (config.headless) {
        ProgressStore::Instance().Open(storePath);
        TracePhase("startup: store", phase);
    } else {
        std::string firstScene =
            config.firstScene.empty() ? DefaultFirstScene() : config.firstScene;
        ahead = std::async(WorkerLaunch(), [storePath, firstScene] {
            auto start = std::chrono::steady_clock::now();
            ProgressStore::Instance().Open(storePath);
            TextLayout::OpenFacesAhead();
            PictureFile::DecodeAhead(PicturesNamedInLayout(firstScene));
            return MillisecondsSince(start);
        });
    }

    bool opened =
        m->display.Open(config.headless, config.windowWidth, config.windowHeight, "Kana Note");
    double alongside = ahead.valid() ? ahead.get() : -1;
    if (!opened) return false;
    if (config.headless)
        Device::SetScreenSize(720, 1280);
    else
        Device::SetScreenSize(config.windowWidth, config.windowHeight);
    TracePhase("startup: window", phase);
    if (Tracing() && alongside >= 0)
        std::fprintf(stderr, "%-44s %6.1f ms\n", "  meanwhile: store, fonts, pictures", alongside);
    Camera::SetWindowSize(720, 1280);
    m->painter = m->display.CreatePainter();
    TracePhase("startup: painter", phase);
    Audio::Init(config.headless);
    TracePhase("startup: audio", phase);
    RegisterWidgetComponents();
    World::Get().SetPointerHook([this] { m->pointer.Route(); });
    if (!config.headless) EndWhenDisplayLost(&EndWithoutDisplay);
    // Whatever a screen changed is written when it is left, so a kill on the next screen loses
    // nothing of it (a failed write keeps the changes pending for the next flush).
    World::Get().SetScreenLeftHook([this] { FlushStore(); });
    // A page put away may never run again (the tab closed, the browser killed).
    Browser::OnPageHidden([] { App::Get().FlushStore(); });
    m_initialized = true;
    return true;
}

void App::FlushStore() {
    ProgressStore::Instance().Flush();
}

void App::Shutdown() {
    if (!m_initialized) return;
    auto phase = std::chrono::steady_clock::now();
    World::Get().Clear();
    TracePhase("shutdown: world", phase);
    ProgressStore::Instance().Close();
    TracePhase("shutdown: store", phase);
    m->painter.reset();
    TracePhase("shutdown: painter", phase);
    // The window goes first: closing the audio device waits for its final buffers.
    m->display.CloseWindow();
    TracePhase("shutdown: window", phase);
    Audio::Shutdown();
    TracePhase("shutdown: audio", phase);
    m->display.Close();
    TracePhase("shutdown: sdl", phase);
    // Last: the store is written and closed, the next copy may start from it.
    m->folderLock.Release();
    m_initialized = false;
}

void App::PumpEvents() {
    for (const OsEvent& e : m->display.PollEvents()) {
        switch (e.kind) {
            case OsEvent::Kind::Quit:
                Device::Quit();
                break;
            case OsEvent::Kind::Background:
                FlushStore();
                break;
            case OsEvent::Kind::Press:
                Input::Press(e.position);
                break;
            case OsEvent::Kind::Release:
                Input::Release(e.position);
                break;
            case OsEvent::Kind::Move:
                Input::Move(e.position);
                break;
            case OsEvent::Kind::Back:
                Input::Back();
                break;
            case OsEvent::Kind::Resize:
                Device::SetScreenSize(e.width, e.height);
                break;
        }
    }
}

void App::Frame(float dt) {
    // The time stays negative until the first frame has ended, which makes it the mark for
    // one-time work.
    bool first = m_firstFrameSeconds < 0;
    auto phase = std::chrono::steady_clock::now();
    // Events are handled before the tick, so a press is recorded before this frame's logic runs.
    if (!m_config.headless)
        PumpEvents();
    else
        m->display.PumpQuietly();
    World::Get().Tick(dt);
    Input::BeginFrame();
    if (first) TracePhase("startup: first tick", phase);
    if (m_config.drawEveryFrame || !m_config.headless) SceneRenderer::Draw(*m->painter);
    if (first) TracePhase("startup: first draw", phase);
    if (!m_config.headless) m->display.Present();
    if (first) {
        TracePhase("startup: present", phase);
        // What the first screen did not draw after all is not kept.
        PictureFile::DropDecodedAhead();
        m_firstFrameSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - m->initStart).count();
    }
}

namespace {
// A page's frame: the browser's animation frame paces it. On quit the progress is written and
// the page says goodbye, since a page cannot close its tab.
bool PageFrame(void* context) {
    auto& app = *static_cast<App*>(context);
    static auto last = std::chrono::steady_clock::now();
    auto now = std::chrono::steady_clock::now();
    float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
    last = now;
    app.Frame(dt);
    if (!Device::QuitRequested()) return true;
    app.FlushStore();
    Browser::SayGoodbye();
    return false;
}
}  // namespace

int App::RunLoop() {
    if (Browser::InPage()) {
        Browser::RunFrames(&PageFrame, this);
        return 0;
    }
    auto last = std::chrono::steady_clock::now();
    while (!Device::QuitRequested()) {
        auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        // A long stall (a dragged window) must not fast-forward animations and timers.
        if (dt > 0.1f) dt = 0.1f;
        Frame(dt);
        float budget = 1.f / Device::TargetFrameRate();
        float spent = std::chrono::duration<float>(std::chrono::steady_clock::now() - now).count();
        if (spent < budget) Display::Sleep(budget - spent);
    }
    FlushStore();
    return 0;
}

// Null before Init has created the painter and again after Shutdown.
Painter* App::painter() {
    return m ? m->painter.get() : nullptr;
}

// Needs Init to have run, since it draws and saves through the display it set up. A folder that
// cannot be created is not reported separately; the result is that of the save.
bool App::SaveScreenshot(const std::string& path) {
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // Headless frames are drawn only when asked for.
    if (m_config.headless) SceneRenderer::Draw(*m->painter);
    return m->display.SaveScreenshot(path);
}

}  // namespace eng
