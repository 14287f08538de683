// How a windowed run ends when it is not closed from its window: by a signal (the terminal that
// started it closed, Ctrl+C, a plain kill) or by losing its display (the X server gone). Each
// time the progress made since the last write must reach the store, and the process must end
// without a fault. The real app runs as a child process on a menu whose start pays a one-time
// reward that is not yet written to the file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "../support/AppProcess.h"
#include "../support/TempFolder.h"
#include "content/StoreKeys.h"
#include "platform/store/ProgressStore.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test_support::AppProcess;

constexpr int kCoinsBefore = 100;
constexpr int kCoinsAfterReward = 350;  // all hiragana rows cleared: 250 on the next menu start

// A data folder whose next menu start pays the hiragana set's reward.
class WindowedEnd : public ::testing::Test {
  protected:
    void SetUp() override { Seed(); }

    // A fresh folder holding only the seeded store.
    void Seed() {
        ASSERT_FALSE(data_.path().empty());
        for (const auto& entry : fs::directory_iterator(data_.path())) fs::remove_all(entry);
        eng::ProgressStore store;
        ASSERT_TRUE(store.Open(StorePath()));
        store.SetInt(StoreKeys::kGameCoin, kCoinsBefore);
        for (int row = 0; row < 10; ++row) store.SetInt(StoreKeys::HandWriteUnlock(row), 1);
        store.Close();
    }

    std::string StorePath() const { return (data_.path() / "progress.db").string(); }

    int StoredCoins() const {
        eng::ProgressStore store;
        if (!store.Open(StorePath())) return -1;
        return store.GetInt(StoreKeys::kGameCoin, -1);
    }

    // The windowed app on the menu, its display chosen by ENV.
    std::unique_ptr<AppProcess> StartApp(std::map<std::string, std::string> env) {
        env.emplace("SDL_AUDIODRIVER", "dummy");
        env.emplace("ASAN_OPTIONS", test_support::SanitizerOptionsForWindowedRun());
        return std::make_unique<AppProcess>(
            KANA_APP_PATH,
            std::vector<std::string>{"--scene", "MainMenuScene", "--assets", KANA_ASSET_DIR,
                                     "--data-dir", data_.string()},
            env, (data_.path() / "app.err").string());
    }

    // Until the menu has run long enough to pay its reward (due half a second after it starts).
    static void PlayALittle(AppProcess& app) {
        ASSERT_TRUE(app.WaitForError("screen MainMenuScene loaded", 120s)) << app.Error();
        std::this_thread::sleep_for(4s);
        ASSERT_TRUE(app.Running()) << app.Error();
    }

    test_support::TempFolder data_{"windowed-end"};
};

TEST_F(WindowedEnd, HangUpInterruptAndTerminateEachQuitAsTheWindowsCloseButtonDoes) {
    for (int signal : {SIGHUP, SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        Seed();
        auto app = StartApp({{"SDL_VIDEODRIVER", "offscreen"}, {"DISPLAY", ""}});
        PlayALittle(*app);
        app->Signal(signal);
        const auto status = app->Wait(60s);
        ASSERT_TRUE(status.has_value()) << "still running after the signal";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
            << "wait status " << *status << "\n"
            << app->Error();
        EXPECT_FALSE(test_support::HasSanitizerReport(app->Error())) << app->Error();
        EXPECT_EQ(StoredCoins(), kCoinsAfterReward);
    }
}

// A virtual X server of the test's own, on a display number it picks itself.
class VirtualDisplay {
  public:
    explicit VirtualDisplay(const std::string& errFile) {
        int pipeFds[2];
        if (::pipe2(pipeFds, O_CLOEXEC) != 0) return;
        m_server = std::make_unique<AppProcess>(
            "/usr/bin/Xvfb",
            std::vector<std::string>{"-displayfd", std::to_string(pipeFds[1]), "-nolisten", "tcp",
                                     "-screen", "0", "600x1000x24"},
            std::map<std::string, std::string>{}, errFile, pipeFds[1]);
        ::close(pipeFds[1]);
        std::string number;
        char c = 0;
        while (::read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(pipeFds[0]);
        if (!number.empty()) m_name = ":" + number;
    }
    const std::string& name() const { return m_name; }
    AppProcess& server() { return *m_server; }

  private:
    std::unique_ptr<AppProcess> m_server;
    std::string m_name;
};

TEST_F(WindowedEnd, LosingTheDisplayConnectionWritesTheStoreAndEndsWithoutAFault) {
    ASSERT_TRUE(fs::exists("/usr/bin/Xvfb")) << "Xvfb is missing: run scripts/setup.sh";
    VirtualDisplay display((data_.path() / "xvfb.err").string());
    ASSERT_FALSE(display.name().empty()) << display.server().Error();
    auto app = StartApp({{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", display.name()}});
    PlayALittle(*app);

    display.server().Signal(SIGTERM);
    ASSERT_TRUE(display.server().Wait(30s).has_value());
    const auto status = app->Wait(60s);
    ASSERT_TRUE(status.has_value()) << "still running without its display\n" << app->Error();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1)
        << "wait status " << *status << "\n"
        << app->Error();
    EXPECT_FALSE(test_support::HasSanitizerReport(app->Error())) << app->Error();
    EXPECT_NE(app->Error().find("the display went away"), std::string::npos) << app->Error();
    EXPECT_EQ(StoredCoins(), kCoinsAfterReward);
}

}  // namespace
