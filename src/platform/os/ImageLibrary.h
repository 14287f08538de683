#pragma once
#include <SDL_image.h>

namespace eng {

// SDL_image's calls, from the library loaded the first time a picture is decoded or saved
// (while the window opens, on the thread that decodes the first screen's pictures). The app is
// not linked with it: the libraries of every format it reads are not loaded at start.
struct ImageLibrary {
    decltype(&IMG_Load) Load = nullptr;
    decltype(&IMG_SavePNG) SavePNG = nullptr;
    decltype(&IMG_Quit) Quit = nullptr;

    // The library, loaded on the first call (from any thread); null (said once in the log)
    // when it or one of its calls cannot be found.
    static const ImageLibrary* Get();
    // Stops the library's decoders if it was loaded.
    static void QuitIfLoaded();
};

}  // namespace eng
