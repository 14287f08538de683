#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <variant>

#include "platform/engine/Log.h"
#include "platform/store/ProgressStore.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class ProgressStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kana-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = (dir_ / "progress.db").string();
        Log::SetQuiet(true);
        Log::ClearRecent();
    }
    void TearDown() override {
        Log::SetQuiet(false);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Files beside the store whose names start with "progress.db.corrupt-" and end there (no
    // log or shared-memory companions).
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("progress.db.corrupt-", 0) == 0 &&
                name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    bool Logged(const std::string& fragment) const {
        for (const auto& line : Log::Recent()) {
            if (line.find(fragment) != std::string::npos) return true;
        }
        return false;
    }

    fs::path dir_;
    std::string path_;
};

TEST_F(ProgressStoreTest, AbsentKeysGiveTheDefaultAndReadsCreateNothing) {
    ProgressStore store;
    ASSERT_TRUE(store.Open(path_));
    EXPECT_EQ(store.GetInt("GameCoin", 7), 7);
    EXPECT_EQ(store.GetFloat("KatakanaYouonWWRBestRecord", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("VideoPointGetTime", "never"), "never");
    EXPECT_FALSE(store.HasKey("GameCoin"));
    EXPECT_EQ(store.TypeOf("GameCoin"), ProgressStore::Type::None);
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_EQ(store.PendingChanges(), 0u);
    store.Close();

    ASSERT_TRUE(store.Open(path_));
    EXPECT_TRUE(store.Keys().empty());
}

// Each value is written, read back at once, then read back from the file by a new store.
struct RoundTripCase {
    std::string key;
    std::variant<int, float, std::string> value;
};

TEST_F(ProgressStoreTest, EveryTypeRoundTripsThroughMemoryAndFile) {
    using T = ProgressStore::Type;
    const std::vector<RoundTripCase> cases = {
        {"GameCoin", 123},
        {"min", std::numeric_limits<int>::min()},
        {"max", std::numeric_limits<int>::max()},
        {"zero", 0},
        {"KatakanaYouonWWRBestRecord", 12345.678f},
        {"negzero", -0.0f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"huge", std::numeric_limits<float>::max()},
        {"inf", -std::numeric_limits<float>::infinity()},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
        {"empty", ""},
        {"ka_PointGetTime", "-8585492788854775808"},
        {"kana", "かな カナ 가나 ✓"},
        {"nul", std::string("a\0b", 3)},
        {"long", std::string(200000, 'x')},
        {"it's \"quoted\"; DROP TABLE kv; --", "'); DELETE FROM kv; --"},
        {"鍵_PracticeCount", 3},
        {std::string("nul\0key", 7), 9},
        {"", "empty key"},
    };
    const auto check = [&cases](const ProgressStore& store, const char* stage) {
        SCOPED_TRACE(stage);
        ASSERT_EQ(store.Keys().size(), cases.size());
        for (const auto& c : cases) {
            SCOPED_TRACE(c.key);
            if (const int* i = std::get_if<int>(&c.value)) {
                EXPECT_EQ(store.TypeOf(c.key), T::Int);
                EXPECT_EQ(store.GetInt(c.key, -1), *i);
            } else if (const float* f = std::get_if<float>(&c.value)) {
                EXPECT_EQ(store.TypeOf(c.key), T::Float);
                const float got = store.GetFloat(c.key, 1.0f);
                if (std::isnan(*f)) {
                    EXPECT_TRUE(std::isnan(got));
                } else {
                    EXPECT_EQ(got, *f);
                    EXPECT_EQ(std::signbit(got), std::signbit(*f));
                }
            } else {
                EXPECT_EQ(store.TypeOf(c.key), T::String);
                EXPECT_EQ(store.GetString(c.key, "?"), std::get<std::string>(c.value));
            }
        }
    };

    ProgressStore writer;
    ASSERT_TRUE(writer.Open(path_));
    for (const auto& c : cases) {
        if (const int* i = std::get_if<int>(&c.value)) writer.SetInt(c.key, *i);
        if (const float* f = std::get_if<float>(&c.value)) writer.SetFloat(c.key, *f);
        if (const auto* s = std::get_if<std::string>(&c.value)) writer.SetString(c.key, *s);
    }
    check(writer, "in memory");
    ASSERT_TRUE(writer.Flush());
    EXPECT_EQ(writer.PendingChanges(), 0u);

    ProgressStore reader;  // a second connection while the first is still open
    ASSERT_TRUE(reader.Open(path_));
    check(reader, "from the file");
    writer.Close();
    reader.Close();
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(ProgressStoreTest, ReadingWithAnotherTypeGivesTheDefault) {
    ProgressStore store;
    ASSERT_TRUE(store.Open(path_));
    store.SetInt("int", 5);
    store.SetFloat("float", 1.5f);
    store.SetString("string", "12");
    ASSERT_TRUE(store.Flush());
    ASSERT_TRUE(store.Open(path_));  // reopening rereads the file

    EXPECT_EQ(store.GetString("int", "d"), "d");
    EXPECT_EQ(store.GetFloat("int", -1.f), -1.f);
    EXPECT_EQ(store.GetInt("float", -1), -1);
    EXPECT_EQ(store.GetString("float", "d"), "d");
    EXPECT_EQ(store.GetInt("string", -1), -1);
    EXPECT_EQ(store.GetFloat("string", -1.f), -1.f);
    EXPECT_EQ(store.GetInt("int", -1), 5);  // a mismatched read changed nothing

    // A write of another type replaces the key's type.
    store.SetString("int", "now text");
    EXPECT_EQ(store.TypeOf("int"), ProgressStore::Type::String);
    EXPECT_EQ(store.GetInt("int", -1), -1);
}

TEST_F(ProgressStoreTest, WritesDeletesAndDeleteAllAreVisibleAtOnceAndPersistAfterFlush) {
    ProgressStore store;
    ASSERT_TRUE(store.Open(path_));
    store.SetInt("GameCoin", 10);
    EXPECT_EQ(store.GetInt("GameCoin", 0), 10);
    store.SetInt("GameCoin", 20);
    EXPECT_EQ(store.GetInt("GameCoin", 0), 20);
    store.SetInt("b", 1);
    store.SetInt("a", 1);
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"GameCoin", "a", "b"}));
    ASSERT_TRUE(store.Flush());

    store.DeleteKey("a");
    EXPECT_FALSE(store.HasKey("a"));
    ASSERT_TRUE(store.Flush());
    ASSERT_TRUE(store.Open(path_));
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"GameCoin", "b"}));
    EXPECT_EQ(store.GetInt("GameCoin", 0), 20);

    // Everything cleared, then one key written again before the same flush.
    store.DeleteAll();
    EXPECT_TRUE(store.Keys().empty());
    store.SetInt("b", 2);
    store.Close();
    ASSERT_TRUE(store.Open(path_));
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(store.GetInt("b", 0), 2);
}

TEST_F(ProgressStoreTest, ValuesNotFlushedAreLostWhenTheProcessEndsWithoutClose) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ProgressStore store;
        store.Open(path_);
        store.SetInt("flushed", 1);
        store.SetString("changed", "old");
        store.Flush();
        store.SetInt("unflushed", 2);
        store.SetString("changed", "new");
        std::_Exit(0);  // ends without Close or the destructor, like a crash
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));

    ProgressStore store;
    ASSERT_TRUE(store.Open(path_));
    EXPECT_EQ(store.GetInt("flushed", 0), 1);
    EXPECT_EQ(store.GetString("changed", ""), "old");
    EXPECT_FALSE(store.HasKey("unflushed"));
}

// A file that is not a store is moved aside, byte for byte, and an empty store takes its place.
struct DamagedFile {
    const char* name;
    std::string (*make)(const std::string& path);
};

std::string RandomBytes(const std::string&) {
    std::mt19937 gen(42);
    std::string bytes(64 * 1024, '\0');
    for (char& c : bytes) c = static_cast<char>(gen());
    return bytes;
}

std::string TextFile(const std::string&) {
    return "GameCoin=500\nLanguage=1\n";
}

// A real store of many values, cut to part of its length.
std::string Truncated(const std::string& path, double keep) {
    {
        ProgressStore store;
        store.Open(path);
        for (int i = 0; i < 5000; ++i)
            store.SetString("key" + std::to_string(i), std::string(40, 'v'));
        store.Close();
    }
    std::string bytes = ReadFile(path);
    bytes.resize(static_cast<std::size_t>(static_cast<double>(bytes.size()) * keep));
    return bytes;
}
std::string TruncatedToHalf(const std::string& path) {
    return Truncated(path, 0.5);
}
std::string TruncatedToHeader(const std::string& path) {
    return Truncated(path, 1.0).substr(0, 100);
}

// An SQLite database whose kv table has other columns.
std::string ForeignTable(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE kv (name TEXT, payload BLOB); INSERT INTO kv VALUES ('a', 'b');",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return ReadFile(path);
}

TEST_F(ProgressStoreTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    const std::vector<DamagedFile> files = {
        {"random bytes", RandomBytes},
        {"text file", TextFile},
        {"truncated to half", TruncatedToHalf},
        {"header only", TruncatedToHeader},
        {"table of another shape", ForeignTable},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove(entry.path());
        const std::string bytes = file.make(path_);
        WriteFile(path_, bytes);
        Log::ClearRecent();

        ProgressStore store;
        ASSERT_TRUE(store.Open(path_));
        EXPECT_TRUE(store.IsOpen());
        EXPECT_TRUE(store.Keys().empty());
        const auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(ReadFile(aside[0]) == bytes) << "the moved file is left as it was";
        EXPECT_TRUE(Logged(aside[0].string())) << "the log names the moved file";

        store.SetInt("GameCoin", 5);
        ASSERT_TRUE(store.Flush());
        store.Close();
        ASSERT_TRUE(store.Open(path_));
        EXPECT_EQ(store.GetInt("GameCoin", 0), 5);
        EXPECT_EQ(AsideFiles().size(), 1u);
    }
}

// Damage where opening does not look: the list of free pages, which only a later write reads.
TEST_F(ProgressStoreTest, DamageFoundByAFlushIsRepairedFromTheValuesInMemory) {
    {
        ProgressStore store;
        ASSERT_TRUE(store.Open(path_));
        for (int i = 0; i < 4000; ++i)
            store.SetString("key" + std::to_string(i), std::string(40, 'v'));
        ASSERT_TRUE(store.Flush());
        for (int i = 100; i < 4000; ++i) store.DeleteKey("key" + std::to_string(i));
        store.Close();
    }
    std::string bytes = ReadFile(path_);
    const auto be = [&bytes](std::size_t at, int n) {
        std::size_t v = 0;
        for (int k = 0; k < n; ++k) v = v << 8 | static_cast<unsigned char>(bytes[at + k]);
        return v;
    };
    const std::size_t pageSize = be(16, 2);
    const std::size_t freeTrunk = be(32, 4);
    ASSERT_GT(freeTrunk, 0u) << "deleting made free pages";
    std::mt19937 gen(7);
    for (std::size_t i = 0; i < pageSize; ++i)
        bytes[(freeTrunk - 1) * pageSize + i] = static_cast<char>(gen());
    WriteFile(path_, bytes);

    ProgressStore store;
    ASSERT_TRUE(store.Open(path_));
    ASSERT_EQ(store.Keys().size(), 100u) << "the table itself reads fine";
    for (int i = 0; i < 3000; ++i) store.SetInt("new" + std::to_string(i), i);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(AsideFiles().size(), 1u);
    store.Close();

    ASSERT_TRUE(store.Open(path_));
    EXPECT_EQ(store.Keys().size(), 3100u);
    EXPECT_EQ(store.GetString("key99", ""), std::string(40, 'v'));
    EXPECT_EQ(store.GetInt("new2999", 0), 2999);
}

TEST_F(ProgressStoreTest, FailedFlushKeepsChangesForTheNextFlush) {
    ProgressStore store;
    ASSERT_TRUE(store.Open(path_));
    store.SetInt("GameCoin", 1);

    // Another connection holds the write lock longer than the store waits.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(Logged("flush of 1 changes failed"));
    EXPECT_EQ(store.PendingChanges(), 1u);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(AsideFiles().empty()) << "a locked file is not damaged";
    ASSERT_TRUE(store.Open(path_));
    EXPECT_EQ(store.GetInt("GameCoin", 0), 1);
}

TEST_F(ProgressStoreTest, UnusablePathKeepsValuesInMemory) {
    WriteFile(dir_ / "file", "not a directory");
    ProgressStore store;
    EXPECT_FALSE(store.Open((dir_ / "file" / "progress.db").string()));
    EXPECT_FALSE(store.IsOpen());
    store.SetInt("GameCoin", 4);
    EXPECT_EQ(store.GetInt("GameCoin", 0), 4);
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(Logged("kept in memory only"));
    EXPECT_EQ(ReadFile(dir_ / "file"), "not a directory");
}

}  // namespace
}  // namespace eng
