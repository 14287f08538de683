#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace eng {

class Painter;

// What the operating system told the app since the last pump, in window pixels.
struct OsEvent {
    enum class Kind { Quit, Background, Press, Release, Move, Back, Resize };
    Kind kind;
    Vec2 position;  // Press, Release, Move
    int width = 0;  // Resize
    int height = 0;
};

// The window (or the headless frame), its renderer and the OS event queue: the app shell's
// only way to the display, so that nothing above this layer needs SDL.
class Display {
  public:
    Display();
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Starts the video subsystem; headless selects the offscreen and dummy drivers.
    bool StartVideo(bool headless);
    // A window of WIDTH x HEIGHT pixels, or a 720 x 1280 offscreen frame when headless.
    bool Open(bool headless, int width, int height, const std::string& title);
    // The window (or frame) and its renderer only, the video subsystem kept.
    void CloseWindow();
    // Everything, the video subsystem included.
    void Close();

    std::unique_ptr<Painter> CreatePainter();
    std::vector<OsEvent> PollEvents();
    // Lets the OS see the app is alive without reading its events (headless runs).
    void PumpQuietly();
    void Present();
    bool SaveScreenshot(const std::string& path);

    static std::string ExecutableDir();
    // Whether a window can be opened: a display server (or a chosen video driver), or a page.
    static bool CanOpenWindow();
    // The user's folder for the app's data, ending in '/'; "" when the system names none that
    // is absolute (no HOME, or HOME and XDG_DATA_HOME empty or relative).
    static std::string UserDataDir(const std::string& org, const std::string& app);
    static void Sleep(float seconds);
    static std::string LastError();
    // A message box that waits for the user: what the app says when it cannot start.
    static void ShowMessage(const std::string& title, const std::string& text);

  private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

}  // namespace eng
