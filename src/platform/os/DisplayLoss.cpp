#include "platform/os/DisplayLoss.h"

#include <SDL.h>
#include <unistd.h>

#include "platform/os/LoadedLibrary.h"

#if __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#define KANA_HAVE_XLIB 1
#endif

namespace eng {

#ifdef KANA_HAVE_XLIB
namespace {

void (*g_end)() = nullptr;

// Runs inside the Xlib call that found the connection gone. Only END's own work happens here:
// it writes files, it draws nothing. A display call made meanwhile fails again and comes back
// here, where the second entry leaves at once.
int DisplayLost(::Display*) {
    static bool ending = false;
    if (!ending) {
        ending = true;
        if (g_end) g_end();
    }
    // Returning would let Xlib call exit(); the window, the renderer and SDL cannot be torn
    // down over the dead connection, and nothing else is left to keep.
    _exit(1);
}

}  // namespace

void EndWhenDisplayLost(void (*end)()) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || SDL_strcmp(driver, "x11") != 0) return;
    // SDL loads Xlib itself; the same library, loaded again here, gives its handler slot.
    static LoadedLibrary xlib;
    using SetHandler = XIOErrorHandler (*)(XIOErrorHandler);
    static SetHandler setHandler = nullptr;
    if (!setHandler) {
        if (!xlib.Load("libX11.so.6", "ending cleanly when the display goes away")) return;
        xlib.Find("XSetIOErrorHandler", setHandler);
        if (!xlib.Complete()) return;
    }
    g_end = end;
    setHandler(&DisplayLost);
}
#else
void EndWhenDisplayLost(void (*)()) {}
#endif

}  // namespace eng
