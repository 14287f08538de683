// One copy of the app per data folder: a second one is turned away with a message while the
// first runs, and a first one that died in any way (killed, crashed) leaves nothing that keeps
// the next start out.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "../support/AppProcess.h"
#include "../support/TempFolder.h"
#include "platform/shell/DataFolderLock.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test_support::AppProcess;
using Outcome = DataFolderLock::Outcome;

TEST(DataFolderLockTest, OneHolderAtATimeUntilItLetsGo) {
    test_support::TempFolder folder("folder-lock");
    DataFolderLock first, second;
    ASSERT_EQ(first.Acquire(folder.string()), Outcome::Held);
    EXPECT_EQ(second.Acquire(folder.string()), Outcome::HeldByOther);
    EXPECT_EQ(second.HolderPid(), ::getpid());
    EXPECT_FALSE(second.Held());
    first.Release();
    EXPECT_EQ(second.Acquire(folder.string()), Outcome::Held);
}

TEST(DataFolderLockTest, AHolderThatIsKilledLeavesTheFolderFree) {
    test_support::TempFolder folder("folder-lock-killed");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        DataFolderLock lock;
        const char held = lock.Acquire(folder.string()) == Outcome::Held ? 'y' : 'n';
        if (::write(ready[1], &held, 1) != 1) ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');
    DataFolderLock mine;
    EXPECT_EQ(mine.Acquire(folder.string()), Outcome::HeldByOther);
    EXPECT_EQ(mine.HolderPid(), child);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(mine.Acquire(folder.string()), Outcome::Held);
    ::close(ready[0]);
    ::close(ready[1]);
}

// The real app: a windowed copy holds the folder; a second copy, windowed or a headless script,
// says the app is already open and leaves, and the first one goes on undisturbed.
TEST(DataFolderLockTest, ASecondCopyOfTheAppOnTheSameFolderSaysSoAndLeaves) {
    test_support::TempFolder folder("second-copy");
    const std::string data = (folder.path() / "data").string();
    const std::map<std::string, std::string> env{
        {"SDL_VIDEODRIVER", "offscreen"},
        {"SDL_AUDIODRIVER", "dummy"},
        {"DISPLAY", ""},
        {"ASAN_OPTIONS", test_support::SanitizerOptionsForWindowedRun()}};
    auto app = [&](std::vector<std::string> args, const std::string& err) {
        args.insert(args.end(), {"--assets", KANA_ASSET_DIR, "--data-dir", data});
        return std::make_unique<AppProcess>(KANA_APP_PATH, args, env,
                                            (folder.path() / err).string());
    };
    auto first = app({"--scene", "MainMenuScene"}, "first.err");
    ASSERT_TRUE(first->WaitForError("screen MainMenuScene loaded", 120s)) << first->Error();

    const std::string script = (folder.path() / "touch.kana").string();
    std::ofstream(script) << "store.set GameCoin int 5\n";
    const struct {
        const char* what;
        std::vector<std::string> args;
    } seconds[] = {
        {"windowed", {"--scene", "MainMenuScene"}},
        {"headless script", {"--headless", "--script", script}},
    };
    for (const auto& second : seconds) {
        SCOPED_TRACE(second.what);
        auto copy = app(second.args, "second.err");
        const auto status = copy->Wait(60s);
        ASSERT_TRUE(status.has_value()) << "the second copy kept running";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) != 0) << *status;
        const std::string said = copy->Error();
        EXPECT_NE(said.find("already open on this data folder: " + data + " (process " +
                            std::to_string(first->pid()) + ")"),
                  std::string::npos)
            << said;
        EXPECT_FALSE(test_support::HasSanitizerReport(said)) << said;
    }
    EXPECT_TRUE(first->Running());
    first->Signal(SIGTERM);
    const auto status = first->Wait(60s);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << first->Error();

    // Once the first has gone, a copy starts as usual.
    auto after = app({"--headless", "--script", script}, "after.err");
    const auto afterStatus = after->Wait(60s);
    ASSERT_TRUE(afterStatus.has_value());
    EXPECT_TRUE(WIFEXITED(*afterStatus) && WEXITSTATUS(*afterStatus) == 0) << after->Error();
}

}  // namespace
}  // namespace eng
