#include "platform/os/Display.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include "platform/engine/Log.h"
#include "platform/os/Browser.h"
#include "platform/os/CanvasFit.h"
#include "platform/os/ImageLibrary.h"
#include "platform/os/Painter.h"
#include "platform/os/PictureFile.h"
#include "platform/os/QuitSignals.h"
#include "platform/os/TextLayout.h"

namespace eng {

struct Display::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // the headless frame
    bool videoStarted = false;
};

namespace {
#ifdef __EMSCRIPTEN__
// The canvas fills the page's viewport in the app's proportions, now and after every resize or
// rotation; SDL sizes its drawing buffer at the device's pixel ratio from the size given here.
void FitCanvasToViewport(SDL_Window* window) {
    int viewportWidth = 0, viewportHeight = 0;
    Browser::ViewportSize(viewportWidth, viewportHeight);
    const CanvasSize size = PortraitCanvas(viewportWidth, viewportHeight);
    if (size.width <= 0) return;
    SDL_SetWindowSize(window, size.width, size.height);
    // Also when the page's style sizes the canvas, which SDL then leaves alone.
    emscripten_set_element_css_size("#canvas", size.width, size.height);
}
void FollowViewport(SDL_Window* window) {
    FitCanvasToViewport(window);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, window, 0,
                                   [](int, const EmscriptenUiEvent*, void* target) -> EM_BOOL {
                                       FitCanvasToViewport(static_cast<SDL_Window*>(target));
                                       return 0;
                                   });
}
#else
void FollowViewport(SDL_Window*) {}
#endif
}  // namespace

Display::Display() : m(std::make_unique<Impl>()) {}
Display::~Display() {
    Close();
}

bool Display::StartVideo(bool headless) {
    if (headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    } else {
        // A window quits on hang-up, interrupt and terminate alike, through our own handlers
        // (SDL's would cover only the last two).
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("cannot start the display: ") + SDL_GetError());
        return false;
    }
    if (!headless) QuitSignals::Install();
    TTF_Init();
    m->videoStarted = true;
    return true;
}

bool Display::Open(bool headless, int width, int height, const std::string& title) {
    if (headless) {
        // Like a window's frame buffer, the headless frame has no alpha of its own.
        m->surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGB888);
        m->renderer = m->surface ? SDL_CreateSoftwareRenderer(m->surface) : nullptr;
    } else {
        m->window =
            SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (m->window) {
            FollowViewport(m->window);
            m->renderer = SDL_CreateRenderer(m->window, -1,
                                             SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (!m->renderer)
                m->renderer = SDL_CreateRenderer(m->window, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!m->renderer) {
        Log::Error(std::string("cannot create a renderer: ") + SDL_GetError());
        return false;
    }
    // The canvas keeps its proportions in any window: letterboxed, pointer mapped back.
    SDL_RenderSetLogicalSize(m->renderer, 720, 1280);
    return true;
}

void Display::CloseWindow() {
    // The renderer goes first because it draws to the surface or the window. Clearing the pointers
    // afterwards makes a second call harmless and lets Open start afresh.
    if (m->renderer) SDL_DestroyRenderer(m->renderer);
    if (m->surface) SDL_FreeSurface(m->surface);
    if (m->window) SDL_DestroyWindow(m->window);
    m->renderer = nullptr;
    m->surface = nullptr;
    m->window = nullptr;
}

void Display::Close() {
    // The order matters: the renderer and window need SDL running, and fonts have to be closed
    // before TTF_Quit, so SDL_Quit comes last. The destructor calls this again after an explicit
    // Close, and then finds nothing left to do.
    CloseWindow();
    if (m->videoStarted) {
        PictureFile::DropDecodedAhead();
        TextLayout::CloseFacesLeftAhead();
        TTF_Quit();
        ImageLibrary::QuitIfLoaded();
        SDL_Quit();
        m->videoStarted = false;
    }
}

std::unique_ptr<Painter> Display::CreatePainter() {
    // The painter gets the handles themselves, which CloseWindow destroys, so it must not draw
    // after that. For a window the surface passed is null.
    return m->renderer ? std::make_unique<Painter>(m->renderer, m->surface) : nullptr;
}

std::vector<OsEvent> Display::PollEvents() {
    std::vector<OsEvent> events;
    if (QuitSignals::Take()) events.push_back({OsEvent::Kind::Quit, {}});
    for (int steps = Browser::TakeBackSteps(); steps > 0; --steps)
        events.push_back({OsEvent::Kind::Back, {}});
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                events.push_back({OsEvent::Kind::Quit, {}});
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_TERMINATING:
                events.push_back({OsEvent::Kind::Background, {}});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    events.push_back({e.type == SDL_MOUSEBUTTONDOWN ? OsEvent::Kind::Press
                                                                    : OsEvent::Kind::Release,
                                      {float(e.button.x), float(e.button.y)}});
                break;
            case SDL_MOUSEMOTION:
                events.push_back({OsEvent::Kind::Move, {float(e.motion.x), float(e.motion.y)}});
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                    events.push_back({OsEvent::Kind::Back, {}});
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    events.push_back({OsEvent::Kind::Resize, {}, e.window.data1, e.window.data2});
                break;
            default:
                break;
        }
    }
    return events;
}

void Display::PumpQuietly() {
    SDL_PumpEvents();
}

void Display::Present() {
    // A headless frame has no screen to go to: its pixels stay in the surface.
    if (m->window) SDL_RenderPresent(m->renderer);
}

bool Display::SaveScreenshot(const std::string& path) {
    const ImageLibrary* image = ImageLibrary::Get();
    if (!image) {
        Log::Error("cannot write screenshot " + path + ": no PNG writer");
        return false;
    }
    // The headless frame is already a surface and is written as it is; a window's pixels must
    // first be read back from the renderer.
    if (m->surface) {
        if (image->SavePNG(m->surface, path.c_str()) != 0) {
            Log::Error("cannot write screenshot " + path + ": " + SDL_GetError());
            return false;
        }
        return true;
    }
    int w = 0, h = 0;
    // The size comes from the renderer because on a high-density screen its output has more pixels
    // than the window's nominal size.
    SDL_GetRendererOutputSize(m->renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    SDL_RenderReadPixels(m->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
    bool ok = image->SavePNG(shot, path.c_str()) == 0;
    if (!ok) Log::Error("cannot write screenshot " + path + ": " + SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

std::string Display::ExecutableDir() {
    char* base = SDL_GetBasePath();
    std::string dir = base ? base : "./";
    // Freed after the copy into the string; SDL_free accepts the null of a failed call.
    SDL_free(base);
    return dir;
}

bool Display::CanOpenWindow() {
    if (Browser::InPage()) return true;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver) return true;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

std::string Display::UserDataDir(const std::string& org, const std::string& app) {
    // The page mounts the browser's storage there before the program starts.
    if (Browser::InPage()) return Browser::DataFolder();
#if defined(__linux__) && !defined(__ANDROID__)
    // SDL joins XDG_DATA_HOME, or else HOME + "/.local/share", with our names whatever they
    // hold: set but empty they make "/kana-app/kana/", relative a folder below wherever the app
    // was started. As XDG says, a base that is not absolute is ignored.
    const auto absolute = [](const char* path) { return path && path[0] == '/'; };
    if (!absolute(std::getenv("XDG_DATA_HOME"))) {
        const char* home = std::getenv("HOME");
        if (!absolute(home)) return "";
        return std::string(home) + "/.local/share/" + org + "/" + app + "/";
    }
#endif
    char* pref = SDL_GetPrefPath(org.c_str(), app.c_str());
    std::string dir = pref ? pref : "";
    SDL_free(pref);
    return std::filesystem::path(dir).is_absolute() ? dir : "";
}

void Display::Sleep(float seconds) {
    // Fractions of a millisecond are cut off: 0.0169 s waits 16 ms. The test also keeps negative
    // values from the unsigned conversion.
    if (seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000));
}

void Display::ShowMessage(const std::string& title, const std::string& text) {
    // A browser's own message box (alert) blocks the page and looks like an error of the site.
    if (Browser::InPage()) return Browser::ShowNotice(title, text, "Try again");
    // Without a display (or a driver that has no message boxes) this fails quietly: the
    // message has gone to the log as well.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(),
                                 nullptr) != 0)
        Log::Info(std::string("no message box: ") + SDL_GetError());
}

std::string Display::LastError() {
    return SDL_GetError();
}

}  // namespace eng
