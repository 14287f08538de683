// The floor under a frame benchmark: a bare SDL program that draws as many pixels as a screen's
// frame does, the same way the headless app draws them (a software renderer on a 720 x 1280
// frame without alpha), but with nothing else: whole-canvas fills and unscaled copies only.
//   bench_frame_floor OPAQUE_FILLS BLENDED_FILLS OPAQUE_COPIES BLENDED_COPIES CLEAR_COPIES
//                     [FRAMES]
//   bench_frame_floor --window-renderer   prints the video driver and the renderer SDL picks for
//                                         a window, as the app's start-up meets them
//   bench_frame_floor --window OPAQUE_FILLS ... [FRAMES]   the same pixels in a 720 x 1280 window
//                                         on that renderer, each frame presented, as
//                                         bench_screens --window draws its frames
// The counts are canvases of pixels, as the frame benchmarks print them for their screen: opaque
// copies are copied without blending, blended ones blended from pixels of partial alpha, and
// clear ones blended from pixels of no alpha, which the blitter passes over.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ProcStatus.h"

namespace {
constexpr int kWidth = 720, kHeight = 1280;

enum class Alpha { Opaque, Partial, Clear };

// A canvas-sized picture: opaque, clear, or with an alpha that varies like anti-aliased edges
// and faint pictures do (never 0 or 255, which the blitter would skip or copy).
SDL_Texture* CanvasTexture(SDL_Renderer* renderer, Alpha kind) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    for (int y = 0; y < kHeight; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < kWidth; ++x) {
            Uint32 alpha = kind == Alpha::Opaque  ? 255
                           : kind == Alpha::Clear ? 0
                                                  : 16 + (x * 7 + y * 3) % 224;
            row[x] = (alpha << 24) | ((x & 255) << 16) | ((y & 255) << 8) | 0x80;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture)
        SDL_SetTextureBlendMode(texture,
                                kind == Alpha::Opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return texture;
}

// Draws CANVASES canvases of pixels with DRAW(rect): whole canvases, then the rest as rows.
template <class Draw>
void Cover(double canvases, Draw draw) {
    for (; canvases >= 1; canvases -= 1) draw(SDL_Rect{0, 0, kWidth, kHeight});
    int rows = static_cast<int>(canvases * kHeight + 0.5);
    if (rows > 0) draw(SDL_Rect{0, 0, kWidth, rows});
}

// The video driver and the renderer a window gets, SDL's choice as for the app's window.
int PrintWindowRenderer() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          450, 800, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) {
        std::fprintf(stderr, "no window renderer: %s\n", SDL_GetError());
        return 1;
    }
    // An OpenGL renderer names the GL implementation under it (a GPU's, or Mesa's on the CPU).
    std::string gl;
    if (std::string(info.name).rfind("opengl", 0) == 0) {
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned kGlRenderer = 0x1F01;
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
        if (name) gl = std::string(" (") + reinterpret_cast<const char*>(name) + ")";
    }
    std::printf("video driver %s, window renderer %s%s\n", SDL_GetCurrentVideoDriver(), info.name,
                gl.c_str());
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--window-renderer") return PrintWindowRenderer();
    const bool inWindow = argc > 1 && std::string(argv[1]) == "--window";
    if (inWindow) --argc, ++argv;
    if (argc < 6) {
        std::fprintf(stderr,
                     "usage: bench_frame_floor OPAQUE_FILLS BLENDED_FILLS OPAQUE_COPIES "
                     "BLENDED_COPIES CLEAR_COPIES [FRAMES]\n");
        return 2;
    }
    double opaqueFills = std::atof(argv[1]), blendedFills = std::atof(argv[2]);
    double opaqueCopies = std::atof(argv[3]), blendedCopies = std::atof(argv[4]);
    double clearCopies = std::atof(argv[5]);
    int frames = argc > 6 ? std::atoi(argv[6]) : 600;
    SDL_Surface* frame = nullptr;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (inWindow) {
        // As the app opens its window and renderer.
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
        window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                  kHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        renderer = window ? SDL_CreateRenderer(window, -1,
                                               SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                          : nullptr;
    } else {
        frame = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
        renderer = frame ? SDL_CreateSoftwareRenderer(frame) : nullptr;
    }
    SDL_Texture* opaque = renderer ? CanvasTexture(renderer, Alpha::Opaque) : nullptr;
    SDL_Texture* blended = renderer ? CanvasTexture(renderer, Alpha::Partial) : nullptr;
    SDL_Texture* clear = renderer ? CanvasTexture(renderer, Alpha::Clear) : nullptr;
    if (!opaque || !blended || !clear) {
        std::fprintf(stderr, "cannot set up the renderer: %s\n", SDL_GetError());
        return 1;
    }
    auto drawFrame = [&] {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 238, 245, 252, 255);
        Cover(opaqueFills, [&](SDL_Rect r) { SDL_RenderFillRect(renderer, &r); });
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 36);
        Cover(blendedFills, [&](SDL_Rect r) { SDL_RenderFillRect(renderer, &r); });
        Cover(opaqueCopies, [&](SDL_Rect r) { SDL_RenderCopy(renderer, opaque, &r, &r); });
        Cover(blendedCopies, [&](SDL_Rect r) { SDL_RenderCopy(renderer, blended, &r, &r); });
        Cover(clearCopies, [&](SDL_Rect r) { SDL_RenderCopy(renderer, clear, &r, &r); });
        if (window) {
            SDL_PumpEvents();
            SDL_RenderPresent(renderer);
        }
    };
    for (int i = 0; i < 60; ++i) drawFrame();  // as the frame benchmarks warm up
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        auto start = std::chrono::steady_clock::now();
        drawFrame();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("floor, %d frames %s 720x1280: median %.3f ms, p99 %.3f ms\n", frames,
                window ? "in a window" : "headless", ms[ms.size() / 2], ms[ms.size() * 99 / 100]);
    std::printf("peak-rss %ld\n", bench::ProcStatusKiB("VmHWM"));
    SDL_DestroyTexture(opaque);
    SDL_DestroyTexture(blended);
    SDL_DestroyTexture(clear);
    SDL_DestroyRenderer(renderer);
    if (frame) SDL_FreeSurface(frame);
    if (window) {
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
    return 0;
}
