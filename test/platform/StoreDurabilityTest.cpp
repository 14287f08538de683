// A flushed store survives the process being killed, and a kill in the middle of a flush leaves
// the previous flush or the new one, never a mixture.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "../support/TempFolder.h"
#include "platform/engine/Log.h"
#include "platform/store/ProgressStore.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// What the child tells the parent, one record per write on the pipe.
struct Note {
    char what;  // 'F' flushed, 'E' entering Flush of a batch, 'D' that Flush returned true
    int batch;
};

void Send(int fd, char what, int batch) {
    const Note note{what, batch};
    if (write(fd, &note, sizeof note) != static_cast<ssize_t>(sizeof note)) std::_Exit(3);
}

bool Receive(int fd, Note& note) {
    return read(fd, &note, sizeof note) == static_cast<ssize_t>(sizeof note);
}

std::string KeyOf(int i) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "k%05d", i);
    return buffer;
}

class StoreDurabilityTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        path_ = (dir_ / "progress.db").string();
        Log::SetQuiet(true);
    }
    void TearDown() override { Log::SetQuiet(false); }

    // Runs body(writeEnd) in a child process; returns the child's id and the parent's read end.
    template <typename Body>
    pid_t Spawn(int& readEnd, Body body) {
        int fds[2];
        if (pipe(fds) != 0) return -1;
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            body(fds[1]);
            std::_Exit(0);
        }
        close(fds[1]);
        readEnd = fds[0];
        return pid;
    }

    static void KillAndReap(pid_t pid) {
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
    }

    test_support::TempFolder dir_{"store-durability"};
    std::string path_;
};

TEST_F(StoreDurabilityTest, EveryFlushedValueSurvivesAKillRightAfterFlush) {
    int readEnd = -1;
    const pid_t child = Spawn(readEnd, [this](int out) {
        ProgressStore store;
        store.Open(path_);
        for (int round = 1; round <= 3; ++round) {
            for (int i = 0; i < 200; ++i) {
                store.SetInt("int" + std::to_string(i), i * round);
                store.SetFloat("float" + std::to_string(i), static_cast<float>(i) / round);
                store.SetString("string" + std::to_string(i), "round " + std::to_string(round));
            }
            store.DeleteKey("int0");
            if (!store.Flush()) std::_Exit(2);
        }
        store.SetInt("unflushed", 1);
        Send(out, 'F', 3);
        for (;;) pause();
    });
    ASSERT_GT(child, 0);
    Note note{};
    ASSERT_TRUE(Receive(readEnd, note));
    KillAndReap(child);
    close(readEnd);

    ProgressStore store;
    ASSERT_TRUE(store.Open(path_));
    EXPECT_FALSE(store.HasKey("int0"));
    EXPECT_FALSE(store.HasKey("unflushed"));
    for (int i = 1; i < 200; ++i) {
        ASSERT_EQ(store.GetInt("int" + std::to_string(i), -1), i * 3) << i;
        ASSERT_EQ(store.GetFloat("float" + std::to_string(i), -1.f), static_cast<float>(i) / 3)
            << i;
        ASSERT_EQ(store.GetString("string" + std::to_string(i), ""), "round 3") << i;
    }
    EXPECT_EQ(store.Keys().size(), 599u);
}

// A batch value: the batch number, padded so that a batch (about 4 MB) outgrows SQLite's page
// cache. Pages then leave memory in the middle of a flush, which is where a store without a
// working journal writes half a batch into the file.
std::string BatchValue(int batch) {
    std::string value = "batch " + std::to_string(batch) + " ";
    value.resize(200, '.');
    return value;
}

// The child flushes batch after batch of kKeys keys, all holding the batch number; the parent
// kills it a random moment after it announced a Flush (a flush takes some tens of milliseconds
// here). Whatever is in the file then must be one whole batch: the last one whose Flush
// returned, or the one being flushed.
TEST_F(StoreDurabilityTest, KillDuringFlushLeavesOneWholeBatch) {
    constexpr int kKeys = 20000;
    constexpr int kRuns = 6;
    std::mt19937 gen(2026);
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const int killBatch = 1 + static_cast<int>(gen() % 3);
        const auto delay = std::chrono::microseconds(gen() % 80000);

        int readEnd = -1;
        const int firstBatch = run * 100;  // batch numbers never repeat between runs
        const pid_t child = Spawn(readEnd, [this, firstBatch](int out) {
            ProgressStore store;
            store.Open(path_);
            for (int batch = firstBatch;; ++batch) {
                const std::string value = BatchValue(batch);
                for (int i = 0; i < kKeys; ++i) store.SetString(KeyOf(i), value);
                store.SetInt("batch", batch);
                Send(out, 'E', batch);
                if (store.Flush()) Send(out, 'D', batch);
            }
        });
        ASSERT_GT(child, 0);
        int lastDone = -1;
        int lastEntered = -1;
        const auto track = [&](const Note& note) {
            if (note.what == 'D') lastDone = note.batch;
            if (note.what == 'E') lastEntered = note.batch;
        };
        Note note{};
        while (lastEntered < firstBatch + killBatch && Receive(readEnd, note)) track(note);
        std::this_thread::sleep_for(delay);
        KillAndReap(child);
        // Everything the child said before it died is still in the pipe.
        while (Receive(readEnd, note)) track(note);
        close(readEnd);
        ASSERT_GE(lastDone, firstBatch) << "the first batch of each run completes before the kill";

        ProgressStore store;
        ASSERT_TRUE(store.Open(path_)) << "the file opens after the kill";
        const int batch = store.GetInt("batch", -1);
        EXPECT_TRUE(batch == lastDone || batch == lastEntered)
            << "found batch " << batch << ", last flushed " << lastDone << ", entered "
            << lastEntered;
        ASSERT_EQ(store.Keys().size(), static_cast<std::size_t>(kKeys + 1));
        int mixed = 0;
        const std::string expected = BatchValue(batch);
        for (int i = 0; i < kKeys; ++i) mixed += store.GetString(KeyOf(i), "") != expected;
        EXPECT_EQ(mixed, 0) << "keys from another batch than " << batch;
        store.Close();
    }
}

}  // namespace
}  // namespace eng
