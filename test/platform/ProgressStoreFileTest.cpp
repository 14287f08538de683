// The store's file at its edges: a file cut short, side files left unwritable, no room on the
// disk, the data folder removed while the app runs, and a salvage cut short by a kill.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "../support/StoreFolderTest.h"
#include "../support/TempFolder.h"
#include "platform/engine/Log.h"
#include "platform/store/ProgressStore.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

using test_support::Logged;
using test_support::ReadBytes;
using test_support::WriteBytes;

// A practice count of 1-9 for each of many kana-like keys: no value is 0, so a value made of
// zero-filled bytes shows.
constexpr int kCounts = 600;
std::string CountKey(int i) {
    return "kana" + std::to_string(i) + "_PracticeCount";
}
int CountOf(int i) {
    return 1 + i % 9;
}

void WriteCounts(const std::string& path) {
    ProgressStore store;
    store.Open(path);
    for (int i = 0; i < kCounts; ++i) store.SetInt(CountKey(i), CountOf(i));
    store.Close();
}

// Keys that hold another value than the one written (absent keys are not counted).
int WrongCounts(const ProgressStore& store) {
    int wrong = 0;
    for (int i = 0; i < kCounts; ++i) {
        if (store.HasKey(CountKey(i)) && store.GetInt(CountKey(i), -1) != CountOf(i)) ++wrong;
    }
    return wrong;
}

int PresentCounts(const ProgressStore& store) {
    int present = 0;
    for (int i = 0; i < kCounts; ++i) present += store.HasKey(CountKey(i));
    return present;
}

class ProgressStoreFileTest : public test_support::StoreFolderTest {
  protected:
    ProgressStoreFileTest() : StoreFolderTest("progress-store-file") {}

    void Empty() {
        for (const auto& entry : fs::directory_iterator(dir_.path())) fs::remove_all(entry.path());
    }
};

// A file whose length is not what its header says: a partly written last page reads as zeros
// where its bytes are missing, and zeros make plausible values.
struct CutCase {
    const char* name;
    long change;     // bytes cut (negative) or appended (positive)
    bool wholePage;  // CHANGE is in pages rather than bytes
};

TEST_F(ProgressStoreFileTest, FileOfAnotherLengthThanItsHeaderSaysIsSalvagedWithoutInventedValues) {
    const std::vector<CutCase> cases = {
        {"cut by 1 byte", -1, false},      {"cut by 3 bytes", -3, false},
        {"cut by 300 bytes", -300, false}, {"cut by a whole page", -1, true},
        {"10 bytes appended", 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Empty();
        WriteCounts(path_);
        std::string bytes = ReadBytes(path_);
        ASSERT_FALSE(fs::exists(path_ + "-wal")) << "a cleanly closed store has no log";
        const long pageSize =
            static_cast<unsigned char>(bytes[16]) << 8 | static_cast<unsigned char>(bytes[17]);
        const long change = c.wholePage ? c.change * pageSize : c.change;
        if (change < 0) {
            bytes.resize(bytes.size() - static_cast<std::size_t>(-change));
        } else {
            bytes.append(static_cast<std::size_t>(change), '\x5a');
        }
        WriteBytes(path_, bytes);
        Log::ClearRecent();

        ProgressStore store;
        ASSERT_TRUE(store.Open(path_));
        EXPECT_EQ(WrongCounts(store), 0) << "no key holds a value it was not given";
        EXPECT_EQ(store.Keys().size(), static_cast<std::size_t>(PresentCounts(store)))
            << "no key appears that was not written";
        EXPECT_GT(PresentCounts(store), kCounts / 2) << "the rows on whole pages are kept";
        ASSERT_EQ(AsideFiles().size(), 1u) << "the file is taken for damaged";
        EXPECT_TRUE(ReadBytes(AsideFiles()[0]) == bytes) << "and kept aside as it was";
        const int salvaged = PresentCounts(store);
        store.Close();

        ASSERT_TRUE(store.Open(path_));
        EXPECT_EQ(PresentCounts(store), salvaged);
        EXPECT_EQ(WrongCounts(store), 0);
        EXPECT_EQ(AsideFiles().size(), 1u) << "the new file is whole";
    }
}

// Runs BODY in a child process as an ordinary user (permissions do not bind root); the child's
// exit code, or -1 when the child cannot drop its privileges.
int RunAsOrdinaryUser(const fs::path& dir, const std::function<int()>& body) {
    fs::permissions(dir, fs::perms::all, fs::perm_options::add);
    const pid_t child = fork();
    if (child < 0) return -2;
    if (child == 0) {
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
            std::_Exit(100);
        }
        std::_Exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status)) return -2;
    return WEXITSTATUS(status) == 100 ? -1 : WEXITSTATUS(status);
}

// A run on a write-protected store file leaves a write-protected shared-memory file beside it
// (SQLite makes it with the store file's permissions). Once the file may be written again, that
// leftover must not keep every later run from writing.
TEST_F(ProgressStoreFileTest, SideFileLeftWriteProtectedByAnEarlierRunIsRepaired) {
    const int code = RunAsOrdinaryUser(dir_.path(), [this] {
        {
            ProgressStore store;
            if (!store.Open(path_)) return 10;
            store.SetInt("GameCoin", 5);
            store.Close();
        }
        fs::permissions(path_,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        {
            ProgressStore store;
            if (store.Open(path_)) return 11;  // read-only, as it should be
            store.Close();
        }
        if (!fs::exists(path_ + "-shm")) return 12;
        if (access((path_ + "-shm").c_str(), W_OK) == 0) return 13;
        fs::permissions(path_, fs::perms::owner_write, fs::perm_options::add);

        ProgressStore store;
        if (!store.Open(path_)) return 20;
        store.SetInt("GameCoin", 7);
        if (!store.Flush()) return 21;
        store.Close();
        ProgressStore reopened;
        reopened.Open(path_);
        return reopened.GetInt("GameCoin", 0) == 7 ? 0 : 22;
    });
    if (code == -1) GTEST_SKIP() << "cannot run as an ordinary user, so permissions do not bind";
    EXPECT_EQ(code, 0) << "10-13: the leftover was not made; 20: the store stays read-only; 21: "
                          "the flush fails; 22: the value is not in the file";
}

// Too little room on the disk, made in-process: a file-size limit of 20 KB (the store's
// shared-memory file alone takes 32 KB) for the start-up, lifted before the second flush.
TEST_F(ProgressStoreFileTest, StoreThatCouldNotBeWrittenAtStartIsWrittenWhenRoomComesBack) {
    for (const bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "a store with values" : "no store yet");
        Empty();
        if (existing) WriteCounts(path_);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending us
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            const rlimit room = limit;
            limit.rlim_cur = 20 * 1024;
            setrlimit(RLIMIT_FSIZE, &limit);
            ProgressStore store;
            const bool opened = store.Open(path_);
            store.SetInt("GameCoin", 42);
            const bool firstFlush = store.Flush();
            setrlimit(RLIMIT_FSIZE, &room);
            if (opened || firstFlush) std::_Exit(10);  // the limit did not bind
            if (!store.Flush()) std::_Exit(20);
            store.SetInt("Language", 3);
            store.Close();
            std::_Exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 10) << "the file-size limit did not bind";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the flush after room came back failed";

        ProgressStore store;
        ASSERT_TRUE(store.Open(path_));
        EXPECT_EQ(store.GetInt("GameCoin", 0), 42);
        EXPECT_EQ(store.GetInt("Language", 0), 3);
        if (existing) {
            EXPECT_EQ(PresentCounts(store), kCounts);
            EXPECT_EQ(WrongCounts(store), 0);
        }
        EXPECT_TRUE(AsideFiles().empty());
    }
}

// The data folder removed while the app runs: the open file is gone with it, so everything is
// written to a new file, whether changes are pending or not.
TEST_F(ProgressStoreFileTest, DataFolderRemovedWhileOpenIsWrittenAnew) {
    const fs::path data = dir_ / "data";
    const std::string path = (data / "progress.db").string();
    for (const bool pending : {true, false}) {
        SCOPED_TRACE(pending ? "a change made after the removal" : "nothing pending");
        fs::remove_all(data);
        Log::ClearRecent();
        {
            ProgressStore store;
            ASSERT_TRUE(store.Open(path));
            store.SetInt("GameCoin", 300);
            store.SetString("ka_PointGetTime", "-8585492788854775808");
            ASSERT_TRUE(store.Flush());
            fs::remove_all(data);
            if (pending) {
                store.SetInt("GameCoin", 310);
                EXPECT_TRUE(store.Flush());
            }
            store.Close();
        }
        EXPECT_TRUE(Logged("removed")) << "the log says what happened";
        ProgressStore store;
        ASSERT_TRUE(store.Open(path));
        EXPECT_EQ(store.GetInt("GameCoin", 0), pending ? 310 : 300);
        EXPECT_EQ(store.GetString("ka_PointGetTime", ""), "-8585492788854775808");
    }
}

std::string Stamp(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

// What a salvage cut short by a kill leaves, and what the next start makes of it.
struct LeftoverCase {
    const char* name;
    std::function<void(const std::string& path)> leave;
    bool recovered;  // the counts are in the store after the start
};

TEST_F(ProgressStoreFileTest, SalvageCutShortIsFinishedOrRecoveredAtTheNextStart) {
    const auto asideNamed = [](const std::string& path, std::time_t when) {
        return path + ".corrupt-" + Stamp(when);
    };
    const std::vector<LeftoverCase> cases = {
        {"the salvage written, the damaged file moved aside, not yet renamed into place",
         [&](const std::string& path) {
             WriteCounts(path + ".salvage");
             WriteBytes(asideNamed(path, std::time(nullptr)), "damaged");
         },
         true},
        {"a salvage half written beside the damaged file",
         [&](const std::string& path) {
             WriteCounts(path);
             WriteBytes(path + ".salvage-part", std::string(5000, '\x01'));
         },
         true},
        {"an empty store made right after the file was moved aside",
         [&](const std::string& path) {
             WriteCounts(path);
             fs::rename(path, asideNamed(path, std::time(nullptr)));
             ProgressStore empty;
             empty.Open(path);
             empty.Close();
         },
         true},
        {"an empty store written long after the aside copy was made",
         [&](const std::string& path) {
             WriteCounts(path);
             fs::rename(path, asideNamed(path, std::time(nullptr) - 3600));
             ProgressStore empty;
             empty.Open(path);
             empty.Close();
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Empty();
        c.leave(path_);
        Log::ClearRecent();
        ProgressStore store;
        ASSERT_TRUE(store.Open(path_));
        EXPECT_EQ(PresentCounts(store), c.recovered ? kCounts : 0);
        EXPECT_EQ(WrongCounts(store), 0);
        store.SetInt("GameCoin", 9);
        ASSERT_TRUE(store.Flush());
        store.Close();
        EXPECT_FALSE(fs::exists(path_ + ".salvage"));
        EXPECT_FALSE(fs::exists(path_ + ".salvage-part"));

        ProgressStore reopened;
        ASSERT_TRUE(reopened.Open(path_));
        EXPECT_EQ(PresentCounts(reopened), c.recovered ? kCounts : 0);
        EXPECT_EQ(reopened.GetInt("GameCoin", 0), 9);
    }
}

}  // namespace
}  // namespace eng
