#pragma once
#include <string>

namespace eng {

// The device the app runs on: language, screen, links, quitting.
class Device {
  public:
    // A language tag: "en", "ja", "ko", "it", "fr", "de", "es", "pt", "ru", "zh-Hans", "zh-Hant",
    // "zh".
    static std::string SystemLanguage();
    static void SetSystemLanguage(const std::string& tag);  // scripts and tests
    // The window (or phone screen) in pixels.
    static int ScreenWidth() { return s_screenWidth; }
    static int ScreenHeight() { return s_screenHeight; }
    static void SetScreenSize(int width, int height) {
        s_screenWidth = width;
        s_screenHeight = height;
    }
    // The size of one screen pixel in millimetres, as the platform reports it (the display's
    // DPI on a desktop, the CSS pixel in a browser); 0 while unknown.
    static float MillimetresPerPixel() { return s_millimetresPerPixel; }
    static void SetMillimetresPerPixel(float millimetres) { s_millimetresPerPixel = millimetres; }
    static void SetTargetFrameRate(int fps) { s_fps = fps; }
    static int TargetFrameRate() { return s_fps; }
    static void Quit() { s_quit = true; }
    static bool QuitRequested() { return s_quit; }
    static void ClearQuit() { s_quit = false; }
    // Opens an http(s) link in the browser; other schemes are refused. Headless runs only record.
    static bool OpenUrl(const std::string& url);
    static const std::string& LastOpenedUrl() { return s_lastUrl; }
    static void SetHeadless(bool headless) { s_headless = headless; }
    static bool Headless() { return s_headless; }

  private:
    static inline int s_fps = 60;
    static inline int s_screenWidth = 720, s_screenHeight = 1280;
    static inline float s_millimetresPerPixel = 0;
    static inline bool s_quit = false;
    static inline bool s_headless = false;
    static inline std::string s_lastUrl;
    static inline std::string s_language;
};

// Maps a locale such as "ja_JP.UTF-8", "zh_TW" or "pt-BR" to the tags above.
std::string NormalizeLanguageTag(const std::string& locale);

}  // namespace eng
