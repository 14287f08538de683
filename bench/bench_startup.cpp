// Start-up: the app's cold start to the title screen's first presented frame, against a bare
// SDL program that only creates its window and renderer and presents once. Both run as fresh
// processes with the same video driver: SDL_VIDEODRIVER when set, else the display's (a window,
// under Xvfb too), else the offscreen driver. Each prints the monotonic clock right after its first
// present, so the first figure runs from fork to that moment (library loading included, shutdown
// not); the second, the whole process, from fork to the child's exit.
#include <SDL.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../test/support/TempFolder.h"

namespace {
int BarePresentOnce() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450, 800, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 255, 244, 234, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("presented-at %lld\ndriver %s\n",
                static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                SDL_GetCurrentVideoDriver());
    std::fflush(stdout);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

double NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + now.tv_nsec;
}

struct Run {
    double presentedMs = -1;  // from fork to the child's "presented-at" line; -1: the run failed
    double exitedMs = -1;     // from fork to the child's exit
    std::string output;
};

Run RunChild(const std::vector<std::string>& argv) {
    Run run;
    int out[2];
    if (pipe(out) != 0) return run;
    double start = NowNs();
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        dup2(out[1], 1);
        int devnull = ::open("/dev/null", O_WRONLY);
        if (devnull >= 0) dup2(devnull, 2);
        close(out[0]);
        execv(args[0], args.data());
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[256];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    double exited = NowNs();
    run.output = text;
    auto at = text.find("presented-at ");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos) return run;
    double presented = std::strtod(text.c_str() + at + 13, nullptr);
    run.presentedMs = (presented - start) / 1e6;
    run.exitedMs = (exited - start) / 1e6;
    return run;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--bare") == 0) return BarePresentOnce();
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    int runs = argc > 1 ? std::atoi(argv[1]) : 15;
    std::string self = "/proc/self/exe";
    char path[4096];
    ssize_t n = readlink(self.c_str(), path, sizeof path - 1);
    path[n > 0 ? n : 0] = 0;
    test_support::TempFolder data("bench-startup");
    const std::string dataDir = data.string();
    std::vector<double> bare, app, bareWhole, appWhole;
    std::string driver = "?";
    for (int i = 0; i < runs; ++i) {
        Run b = RunChild({path, "--bare"});
        Run a = RunChild({KANA_APP_PATH, "--assets", KANA_ASSET_DIR, "--data-dir", dataDir,
                          "--scene", "LoginScene", "--exit-after-first-frame"});
        if (b.presentedMs < 0 || a.presentedMs < 0) {
            std::fprintf(stderr, "a run failed\n");
            return 1;
        }
        auto at = b.output.find("driver ");
        if (at != std::string::npos)
            driver = b.output.substr(at + 7, b.output.find('\n', at) - at - 7);
        bare.push_back(b.presentedMs);
        app.push_back(a.presentedMs);
        bareWhole.push_back(b.exitedMs);
        appWhole.push_back(a.exitedMs);
    }
    double b = Median(bare), a = Median(app), bw = Median(bareWhole), aw = Median(appWhole);
    std::printf("video driver: %s, %d runs each, in turn\n", driver.c_str(), runs);
    std::printf(
        "start to the title's first present: app %.1f ms, bare SDL window + renderer %.1f ms: "
        "%.2f\n",
        a, b, a / b);
    std::printf(
        "whole process:                   app %.1f ms, bare SDL window + renderer %.1f ms: %.2f\n",
        aw, bw, aw / bw);
    std::printf("(medians; goal: at most 1.5)\n");
    return 0;
}
