#include "platform/shell/App.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/engine/DateTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/os/Audio.h"
#include "platform/os/Device.h"
#include "platform/os/Painter.h"
#include "platform/store/ProgressStore.h"
#include "platform/widgets/Input.h"
#include "platform/widgets/PointerRouter.h"
#include "platform/widgets/SceneRenderer.h"

namespace eng {

struct App::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // the headless frame
    std::unique_ptr<Painter> painter;
    PointerRouter pointer;
    std::chrono::steady_clock::time_point initStart;
};

App& App::Get() {
    static App app;
    return app;
}

namespace {
// KANA_TRACE_STARTUP=1 prints how long each start-up phase took (the start-up benchmark's aid).
void TracePhase(const char* phase, std::chrono::steady_clock::time_point& since) {
    static const bool enabled = std::getenv("KANA_TRACE_STARTUP") != nullptr;
    auto now = std::chrono::steady_clock::now();
    if (enabled)
        std::fprintf(stderr, "startup: %-12s %6.1f ms\n", phase,
                     std::chrono::duration<double, std::milli>(now - since).count());
    since = now;
}

std::string ExecutableDir() {
    char* base = SDL_GetBasePath();
    std::string dir = base ? base : "./";
    SDL_free(base);
    return dir;
}
}  // namespace

std::string App::DefaultFirstScene() const {
    return Resources::Exists("Scenes/LoginScene", {".xml"}) ? "LoginScene" : "DemoScene";
}

bool App::Init(const AppConfig& config) {
    if (m_initialized) return true;
    m = std::make_unique<Impl>();
    m->initStart = std::chrono::steady_clock::now();
    m_config = config;
    Device::SetHeadless(config.headless);
    if (config.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("cannot start the display: ") + SDL_GetError());
        return false;
    }
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    auto phase = m->initStart;
    TracePhase("sdl", phase);

    std::string assets = config.assetDir.empty() ? ExecutableDir() + "assets" : config.assetDir;
    Resources::SetRoot(assets);
    if (!std::filesystem::is_directory(Resources::Root()))
        Log::Error("asset folder not found: " + Resources::Root());

    std::string data = config.dataDir;
    if (data.empty()) {
        char* pref = SDL_GetPrefPath("kana-app", "kana");
        data = pref ? pref : "./";
        SDL_free(pref);
    }
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    ProgressStore::Instance().Open((std::filesystem::path(data) / "progress.db").string());
    TracePhase("store", phase);

    if (config.headless) {
        m->surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
        m->renderer = m->surface ? SDL_CreateSoftwareRenderer(m->surface) : nullptr;
        Device::SetScreenSize(720, 1280);
    } else {
        m->window = SDL_CreateWindow("Kana Note", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     config.windowWidth, config.windowHeight,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (m->window) {
            m->renderer = SDL_CreateRenderer(m->window, -1,
                                             SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (!m->renderer)
                m->renderer = SDL_CreateRenderer(m->window, -1, SDL_RENDERER_SOFTWARE);
        }
        Device::SetScreenSize(config.windowWidth, config.windowHeight);
    }
    if (!m->renderer) {
        Log::Error(std::string("cannot create a renderer: ") + SDL_GetError());
        return false;
    }
    TracePhase("window", phase);
    // The canvas keeps its proportions in any window: letterboxed, pointer mapped back.
    SDL_RenderSetLogicalSize(m->renderer, 720, 1280);
    SDL_SetRenderDrawBlendMode(m->renderer, SDL_BLENDMODE_BLEND);
    Camera::SetWindowSize(720, 1280);
    m->painter = std::make_unique<Painter>(m->renderer);
    TracePhase("painter", phase);
    Audio::Init(config.headless);
    TracePhase("audio", phase);
    World::Get().SetPointerHook([this] { m->pointer.Route(); });
    m_initialized = true;
    return true;
}

void App::FlushStore() {
    ProgressStore::Instance().Flush();
}

void App::Shutdown() {
    if (!m_initialized) return;
    World::Get().Clear();
    ProgressStore::Instance().Close();
    m->painter.reset();
    Audio::Shutdown();
    if (m->renderer) SDL_DestroyRenderer(m->renderer);
    if (m->surface) SDL_FreeSurface(m->surface);
    if (m->window) SDL_DestroyWindow(m->window);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    m_initialized = false;
}

void App::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Device::Quit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_TERMINATING:
                FlushStore();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::Press({float(e.button.x), float(e.button.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::Release({float(e.button.x), float(e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                Input::Move({float(e.motion.x), float(e.motion.y)});
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                    Input::Back();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    Device::SetScreenSize(e.window.data1, e.window.data2);
                break;
            default:
                break;
        }
    }
}

void App::Frame(float dt) {
    bool first = m_firstFrameSeconds < 0;
    auto phase = std::chrono::steady_clock::now();
    if (!m_config.headless)
        PumpEvents();
    else
        SDL_PumpEvents();
    World::Get().Tick(dt);
    Input::BeginFrame();
    if (first) TracePhase("first tick", phase);
    if (m_config.drawEveryFrame || !m_config.headless) SceneRenderer::Draw(*m->painter);
    if (first) TracePhase("first draw", phase);
    if (!m_config.headless) SDL_RenderPresent(m->renderer);
    if (first) {
        TracePhase("present", phase);
        m_firstFrameSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - m->initStart).count();
    }
}

int App::RunLoop() {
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
        if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000));
    }
    FlushStore();
    return 0;
}

bool App::SaveScreenshot(const std::string& path) {
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (m->surface) {
        SceneRenderer::Draw(*m->painter);
        if (IMG_SavePNG(m->surface, path.c_str()) != 0) {
            Log::Error("cannot write screenshot " + path + ": " + IMG_GetError());
            return false;
        }
        return true;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m->renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    SDL_RenderReadPixels(m->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
    bool ok = IMG_SavePNG(shot, path.c_str()) == 0;
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace eng
