// The floor under the web app's figures: a bare SDL program built for the browser the same way
// as the app (the same emscripten, the same SDL2 from source, WebGL through the "opengles2"
// renderer), doing nothing else.
//   bare.html                a 720 x 1280 canvas, one clear and one present; window.bareFirstFrame
//                            holds the time of that present (ms since the page's start)
//   bare.html?pixels=URL&w=W&h=H   a W x H canvas (the app's canvas size) drawing the picture at
//                            URL (a screenshot of one of the app's screens) whole in every
//                            animation frame: the same pixels as that screen with one textured
//                            draw; window.bareFrames counts the frames drawn
// The page passes W and H as the program's arguments.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>

namespace {
constexpr int kDefaultWidth = 720, kDefaultHeight = 1280;
SDL_Renderer* g_renderer = nullptr;
SDL_Texture* g_picture = nullptr;

void DrawPicture() {
    SDL_SetRenderDrawColor(g_renderer, 255, 248, 236, 255);
    SDL_RenderClear(g_renderer);
    if (g_picture) SDL_RenderCopy(g_renderer, g_picture, nullptr, nullptr);
    SDL_RenderPresent(g_renderer);
    EM_ASM({ window.bareFrames = (window.bareFrames || 0) + 1; });
}

}  // namespace

int main(int argc, char** argv) {
    const int width = argc > 2 ? std::atoi(argv[1]) : kDefaultWidth;
    const int height = argc > 2 ? std::atoi(argv[2]) : kDefaultHeight;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          width > 0 ? width : kDefaultWidth,
                                          height > 0 ? height : kDefaultHeight, 0);
    g_renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!g_renderer) {
        std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
        return 1;
    }
    // The page fetches the picture into the file system before main, when it was asked for one.
    const char* picture = "/pixels.png";
    if (SDL_RWops* probe = SDL_RWFromFile(picture, "rb")) {
        SDL_RWclose(probe);
    } else {
        SDL_SetRenderDrawColor(g_renderer, 255, 248, 236, 255);
        SDL_RenderClear(g_renderer);
        SDL_RenderPresent(g_renderer);
        EM_ASM({ window.bareFirstFrame = performance.now(); });
        return 0;
    }
    SDL_Surface* surface = IMG_Load(picture);
    if (!surface) {
        std::fprintf(stderr, "cannot read %s: %s\n", picture, SDL_GetError());
        return 1;
    }
    g_picture = SDL_CreateTextureFromSurface(g_renderer, surface);
    SDL_FreeSurface(surface);
    emscripten_set_main_loop(DrawPicture, 0, 0);
    return 0;
}
