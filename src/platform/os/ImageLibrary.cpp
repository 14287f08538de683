/*
 * Resolves SDL_image's calls once, on the first Get(), keeping even a failure for the rest of the
 * run, and publishes a success in g_loaded so that QuitIfLoaded() can shut down without triggering
 * a load.
 */
#include "platform/os/ImageLibrary.h"

#include <atomic>

#include "platform/os/LoadedLibrary.h"

namespace eng {

namespace {
std::atomic<const ImageLibrary*> g_loaded{nullptr};

const ImageLibrary* LoadLibrary() {
#ifdef KANA_LINKED_MEDIA_LIBRARIES
    // Linked into the program (the browser build): nothing to load.
    static const ImageLibrary linked{&IMG_Load, &IMG_SavePNG, &IMG_Quit};
    g_loaded = &linked;
    return &linked;
#else
    LoadedLibrary library;
    if (!library.Load(KANA_IMAGE_LIBRARY, "no pictures")) return nullptr;
    static ImageLibrary image;
    library.Find("IMG_Load", image.Load);
    library.Find("IMG_SavePNG", image.SavePNG);
    library.Find("IMG_Quit", image.Quit);
    if (!library.Complete()) return nullptr;
    // Set only once every call is found, so QuitIfLoaded() never meets a null Quit.
    g_loaded = &image;
    return &image;
#endif
}
}  // namespace

const ImageLibrary* ImageLibrary::Get() {
    static const ImageLibrary* const image = LoadLibrary();
    return image;
}

void ImageLibrary::QuitIfLoaded() {
    if (const ImageLibrary* image = g_loaded) image->Quit();
}

}  // namespace eng
