#pragma once
#include <functional>
#include <memory>
#include <string>

namespace eng {

class Painter;

struct AppConfig {
    bool headless = false;
    std::string assetDir;  // empty: "assets" next to the executable
    std::string dataDir;   // empty: the user's data folder
    std::string shotsDir = ".";
    std::string firstScene;  // empty: "LoginScene", else "MainMenuScene", else the demo
    int windowWidth = 450, windowHeight = 800;
    // Headless scripts draw only when a screenshot is taken; benchmarks draw every frame.
    bool drawEveryFrame = true;
};

// The app shell: window or headless surface, the frame loop, the store's lifetime.
class App {
  public:
    static App& Get();
    bool Init(const AppConfig& config);
    void Shutdown();
    // Ends the process with CODE once what the learner earned is kept: the screens end and the
    // store is written and closed, as in Shutdown; then it exits without taking down what the
    // operating system frees at once anyway (the window and its renderer, the audio device,
    // whose close waits for its last buffers, the libraries, every picture and text).
    [[noreturn]] void ExitProcess(int code);
    // Runs frames until the user quits (windowed) — returns the exit code.
    int RunLoop();
    // One frame of DT seconds: events, pointer, logic, drawing, presenting.
    void Frame(float dt);
    bool SaveScreenshot(const std::string& path);
    bool Initialized() const { return m_initialized; }
    const AppConfig& config() const { return m_config; }
    std::string DefaultFirstScene() const;
    // Called when the app is about to lose the user (quit, background): flush what matters.
    void FlushStore();
    // Whatever a screen changed is written when it is left, for every screen: the one place
    // the store is written on a screen change (Init sets it up; tests without a shell too).
    static void WriteStoreOnEveryScreenChange();
    // The moment the first frame was presented, in seconds since Init began (benchmarks).
    double FirstFrameSeconds() const { return m_firstFrameSeconds; }
    // The frame's painter while the app runs (benchmarks read what it drew).
    Painter* painter();

  private:
    void PumpEvents();
    struct Impl;
    std::unique_ptr<Impl> m;
    AppConfig m_config;
    bool m_initialized = false;
    double m_firstFrameSeconds = -1;
};

}  // namespace eng
