/*
 * Runs a ProgressStore on real files in a test folder and checks what it holds in memory, what
 * reaches the file and what it rescues from a damaged one. The usual path is to open, change,
 * flush or close, then open again, because opening rereads the file and so shows what was really
 * written. Damaged and foreign files are made with raw SQLite calls or by overwriting bytes while
 * no store has the file open; the store must then open, keep what it can and move the old file
 * aside. Forked children play the process that dies without closing and the user whom file
 * permissions bind, and the parent judges the result.
 */
#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <set>
#include <variant>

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

// Base of the plain tests here and of DamagedStoreTest, so a change to its setup reaches both
// groups. The tests take path_, dir_ and AsideFiles() from the folder fixture.
class ProgressStoreTest : public test_support::StoreFolderTest {
  protected:
    ProgressStoreTest() : StoreFolderTest("progress-store") {}
};

// Each getter is given a default that differs from zero or empty, so a getter that returned a
// blank value instead of the default would show.
TEST_F(ProgressStoreTest, AbsentKeysGiveTheDefaultAndReadsCreateNothing) {
    ProgressStore store;
    ASSERT_TRUE(store.Open(path_));
    EXPECT_EQ(store.GetInt("GameCoin", 7), 7);
    EXPECT_EQ(store.GetFloat("KatakanaYouonWWRBestRecord", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("VideoPointGetTime", "never"), "never");
    EXPECT_FALSE(store.HasKey("GameCoin"));
    EXPECT_EQ(store.TypeOf("GameCoin"), ProgressStore::Type::None);
    EXPECT_TRUE(store.Keys().empty());
    // A read that stored its default would be counted here as a change waiting to be written.
    EXPECT_EQ(store.PendingChanges(), 0u);
    store.Close();

    // The second opening looks at the file itself: closing after reads alone must not have left a
    // row in it.
    ASSERT_TRUE(store.Open(path_));
    EXPECT_TRUE(store.Keys().empty());
}

// Each value is written, read back at once, then read back from the file by a new store.
struct RoundTripCase {
    // A std::string rather than a C string, because one key contains a NUL and another is empty.
    std::string key;
    std::variant<int, float, std::string> value;
};

TEST_F(ProgressStoreTest, EveryTypeRoundTripsThroughMemoryAndFile) {
    using T = ProgressStore::Type;
    // The values sit where a conversion could change them: both ends of int, negative zero, the
    // smallest denormal, infinity, NaN (which SQLite turns into NULL when it is bound as a double)
    // and text with a NUL inside. The strings with a NUL are built with an explicit length, 3 and
    // 7, since the constructor without one would stop at the NUL. The quoted key and value would
    // break any statement put together from text instead of bound parameters.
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
    // Used for the writer before its flush and for the reader after it, so memory and file are
    // held to the same expectations. The defaults -1, 1.0f and "?" are values that no case stores,
    // so a missing key cannot pass for a present one.
    const auto check = [&cases](const ProgressStore& store, const char* stage) {
        SCOPED_TRACE(stage);
        // The count catches keys that merge. If the key with a NUL were cut there, it would become
        // "nul", which another case already uses, and 19 cases would leave 18 keys.
        ASSERT_EQ(store.Keys().size(), cases.size());
        for (const auto& c : cases) {
            SCOPED_TRACE(c.key);
            if (const int* i = std::get_if<int>(&c.value)) {
                EXPECT_EQ(store.TypeOf(c.key), T::Int);
                EXPECT_EQ(store.GetInt(c.key, -1), *i);
            } else if (const float* f = std::get_if<float>(&c.value)) {
                EXPECT_EQ(store.TypeOf(c.key), T::Float);
                const float got = store.GetFloat(c.key, 1.0f);
                // NaN compares unequal even to itself, so it needs its own test. The default is
                // 1.0f, so a NaN can only come from the stored value.
                if (std::isnan(*f)) {
                    EXPECT_TRUE(std::isnan(got));
                } else {
                    EXPECT_EQ(got, *f);
                    // -0.0f == 0.0f is true, so the comparison above would not notice a lost sign.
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
        // A variant holds one alternative at a time, so just one of these three calls runs for a
        // case.
        if (const int* i = std::get_if<int>(&c.value)) writer.SetInt(c.key, *i);
        if (const float* f = std::get_if<float>(&c.value)) writer.SetFloat(c.key, *f);
        if (const auto* s = std::get_if<std::string>(&c.value)) writer.SetString(c.key, *s);
    }
    // Checked before the flush, so these values can only come from memory.
    check(writer, "in memory");
    ASSERT_TRUE(writer.Flush());
    EXPECT_EQ(writer.PendingChanges(), 0u);

    ProgressStore reader;  // a second connection while the first is still open
    ASSERT_TRUE(reader.Open(path_));
    check(reader, "from the file");
    writer.Close();
    reader.Close();
    // Odd keys and values, and two stores open on one file, must not be taken for damage.
    EXPECT_TRUE(AsideFiles().empty());
}

// Each key is read through the two getters that do not match its type. The string "12" would parse
// as a number, so it shows that the store does not convert.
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
    // The old int must be gone as well: were it kept beside the text, the next line would get 5
    // instead of the default.
    EXPECT_EQ(store.TypeOf("int"), ProgressStore::Type::String);
    EXPECT_EQ(store.GetInt("int", -1), -1);
}

// Alternates between looking at memory right after a change and looking at the file after a new
// opening, so a change that reaches only one of the two is caught.
TEST_F(ProgressStoreTest, WritesDeletesAndDeleteAllAreVisibleAtOnceAndPersistAfterFlush) {
    ProgressStore store;
    ASSERT_TRUE(store.Open(path_));
    store.SetInt("GameCoin", 10);
    EXPECT_EQ(store.GetInt("GameCoin", 0), 10);
    store.SetInt("GameCoin", 20);
    EXPECT_EQ(store.GetInt("GameCoin", 0), 20);
    store.SetInt("b", 1);
    store.SetInt("a", 1);
    // Keys come back sorted by byte value, not in the order of writing: 'G' (71) comes before 'a'
    // (97), and "a" comes before "b" although it was written later.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"GameCoin", "a", "b"}));
    ASSERT_TRUE(store.Flush());

    // The row is already in the file by now, so the next flush has to remove it there and not just
    // forget a pending write.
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
    // No Flush before this: Close itself must write the pending changes. The clearing has to reach
    // the file before the new value of "b"; the other way round, "b" would be wiped too.
    store.Close();
    ASSERT_TRUE(store.Open(path_));
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(store.GetInt("b", 0), 2);
}

TEST_F(ProgressStoreTest, ValuesNotFlushedAreLostWhenTheProcessEndsWithoutClose) {
    // The fork comes before the parent opens a store, because an SQLite connection must not be
    // carried across a fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ProgressStore store;
        store.Open(path_);
        store.SetInt("flushed", 1);
        store.SetString("changed", "old");
        // The dividing line of the test: what was set above it must survive, what is set below it
        // must not.
        store.Flush();
        store.SetInt("unflushed", 2);
        store.SetString("changed", "new");
        std::_Exit(0);  // ends without Close or the destructor, like a crash
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal fails here, instead of showing up below as lost values.
    ASSERT_TRUE(WIFEXITED(status));

    ProgressStore store;
    ASSERT_TRUE(store.Open(path_));
    EXPECT_EQ(store.GetInt("flushed", 0), 1);
    // The key was flushed as "old" and then changed in memory only, so the file must still give
    // the earlier value, not nothing.
    EXPECT_EQ(store.GetString("changed", ""), "old");
    EXPECT_FALSE(store.HasKey("unflushed"));
}

// A file with no readable row is moved aside, byte for byte, and an empty store takes its place.
struct DamagedFile {
    const char* name;
    // Returns the bytes the test file shall have. It may first build a real database at the path,
    // which the test then overwrites with the returned bytes.
    std::string (*make)(const std::string& path);
};

// The fixed seed gives the same 65536 bytes on every run, so a failure can be repeated.
std::string RandomBytes(const std::string&) {
    std::mt19937 gen(42);
    std::string bytes(64 * 1024, '\0');
    for (char& c : bytes) c = static_cast<char>(gen());
    return bytes;
}

// 24 bytes of plain text, less than the 100 bytes an SQLite header takes.
std::string TextFile(const std::string&) {
    return "GameCoin=500\nLanguage=1\n";
}

// The first 100 bytes of a real store of many values: the header and nothing else.
std::string TruncatedToHeader(const std::string& path) {
    {
        // The store is closed before its bytes are read, so that the rows are in the main file and
        // not in the log beside it.
        ProgressStore store;
        store.Open(path);
        for (int i = 0; i < 5000; ++i)
            store.SetString("key" + std::to_string(i), std::string(40, 'v'));
        store.Close();
    }
    return ReadBytes(path).substr(0, 100);
}

// An SQLite database whose kv table has other columns.
std::string ForeignTable(const std::string& path) {
    // The database is sound and does hold a row, but it has neither a key nor a value column, so
    // the row cannot be read as one of the store's.
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE kv (name TEXT, payload BLOB); INSERT INTO kv VALUES ('a', 'b');",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return ReadBytes(path);
}

// Open has to succeed for these files too: the damaged file gives way to a new one at the same
// path, which must then take writes like any other store.
TEST_F(ProgressStoreTest, FileWithoutAReadableRowIsMovedAsideAndTheStoreStartsEmpty) {
    const std::vector<DamagedFile> files = {
        {"random bytes", RandomBytes},
        {"text file", TextFile},
        {"header only", TruncatedToHeader},
        {"table of another shape", ForeignTable},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        // Each case starts in an empty folder, otherwise the count of files moved aside would
        // include those of the case before.
        for (const auto& entry : fs::directory_iterator(dir_.path())) fs::remove(entry.path());
        const std::string bytes = file.make(path_);
        WriteBytes(path_, bytes);
        Log::ClearRecent();

        ProgressStore store;
        ASSERT_TRUE(store.Open(path_));
        EXPECT_TRUE(store.IsOpen());
        EXPECT_TRUE(store.Keys().empty());
        const auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both files in full on a
        // mismatch.
        EXPECT_TRUE(ReadBytes(aside[0]) == bytes) << "the moved file is left as it was";
        EXPECT_TRUE(Logged(aside[0].string())) << "the log names the moved file";

        store.SetInt("GameCoin", 5);
        ASSERT_TRUE(store.Flush());
        store.Close();
        ASSERT_TRUE(store.Open(path_));
        EXPECT_EQ(store.GetInt("GameCoin", 0), 5);
        // Still one: opening the replacement file must not find it damaged again.
        EXPECT_EQ(AsideFiles().size(), 1u);
    }
}

// SQLite keeps each value in the storage class the column's declared type makes of it; a table
// declared otherwise than the store's holds the same values in other classes.
struct DeclaredTypesCase {
    const char* name;
    const char* create;
    const char* insert;  // ?1 key, ?2 type marker, ?3 value, bound as the store binds them
    bool integerKeys;    // the key column takes only integers: keys are 1, 2, 3...
};

// Builds each table by hand, lets the store read it, then makes the store write and read again.
// Both readings go through the same check, so a value changed while being read or while being
// written back is caught.
TEST_F(ProgressStoreTest, TableWithOtherDeclaredTypesKeepsEveryValueAndTakesFlushes) {
    using V = std::variant<int, float, std::string>;
    // Chosen to suffer under a column's declared type. A TEXT column turns the int -1 into "-1",
    // and a REAL column turns the text "12" into 12.0, so the type must come from the marker and
    // not from the stored class. The long number is a multiple of 1024, so a double holds it
    // exactly and nothing is lost on the way through REAL.
    const std::vector<V> values = {
        V(std::numeric_limits<int>::max()),
        V(-1),
        V(12345.678f),
        V(std::string("-8585492788854775808")),
        V(std::string("12")),
        V(std::string("")),
        V(std::string("かな")),
    };
    const char* kInsert = "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3)";
    // The last table has no type marker, but its value column has no declared type either, so
    // SQLite keeps the class each value was bound with and the type can be told from that. Its
    // insert skips ?2, yet the loop below may still bind it: using ?3 makes SQLite count three
    // parameters.
    const std::vector<DeclaredTypesCase> cases = {
        {"value TEXT",
         "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value TEXT) "
         "WITHOUT ROWID",
         kInsert, false},
        {"value REAL",
         "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value REAL) "
         "WITHOUT ROWID",
         kInsert, false},
        {"key INTEGER PRIMARY KEY",
         "CREATE TABLE kv (key INTEGER PRIMARY KEY, type INTEGER NOT NULL, value)", kInsert, true},
        {"no type column", "CREATE TABLE kv (key TEXT PRIMARY KEY, value)",
         "INSERT INTO kv (key, value) VALUES (?1, ?3)", false},
    };
    // For i = 0 this gives "1" in the table with integer keys and "key0" in the others. The 1
    // matches the i + 1 bound below, and the store must hand the integer key back as text.
    const auto keyOf = [](const DeclaredTypesCase& c, std::size_t i) {
        return c.integerKeys ? std::to_string(i + 1) : "key" + std::to_string(i);
    };
    const auto check = [&](const ProgressStore& store, const DeclaredTypesCase& c) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::string key = keyOf(c, i);
            SCOPED_TRACE(key);
            if (const int* n = std::get_if<int>(&values[i])) {
                EXPECT_EQ(store.TypeOf(key), ProgressStore::Type::Int);
                // The default is 0 here and not -1, since -1 is one of the stored values.
                EXPECT_EQ(store.GetInt(key, 0), *n);
            } else if (const float* f = std::get_if<float>(&values[i])) {
                EXPECT_EQ(store.TypeOf(key), ProgressStore::Type::Float);
                EXPECT_EQ(store.GetFloat(key, 0.f), *f);
            } else {
                EXPECT_EQ(store.TypeOf(key), ProgressStore::Type::String);
                EXPECT_EQ(store.GetString(key, "?"), std::get<std::string>(values[i]));
            }
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove(entry.path());
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, c.create, nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_stmt* insert = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(db, c.insert, -1, &insert, nullptr), SQLITE_OK);
            for (std::size_t i = 0; i < values.size(); ++i) {
                const std::string key = keyOf(c, i);
                if (c.integerKeys) {
                    sqlite3_bind_int64(insert, 1, static_cast<sqlite3_int64>(i + 1));
                } else {
                    // SQLITE_TRANSIENT makes SQLite take its own copy; the key string is destroyed
                    // at the end of each round of the loop.
                    sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                }
                // The alternatives are in the order of the type numbers 1, 2, 3.
                sqlite3_bind_int(insert, 2, static_cast<int>(values[i].index()) + 1);
                if (const int* n = std::get_if<int>(&values[i])) sqlite3_bind_int(insert, 3, *n);
                if (const float* f = std::get_if<float>(&values[i]))
                    sqlite3_bind_double(insert, 3, *f);
                if (const auto* text = std::get_if<std::string>(&values[i]))
                    sqlite3_bind_text(insert, 3, text->c_str(), -1, SQLITE_TRANSIENT);
                ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE) << sqlite3_errmsg(db);
                // A statement that has been stepped must be reset before it takes new bindings, so
                // the next round depends on this.
                sqlite3_reset(insert);
            }
            // Finalized before the close, because sqlite3_close refuses to close a connection that
            // still has a statement.
            sqlite3_finalize(insert);
            sqlite3_close(db);
        }
        // Without this the "7 rows" message of an earlier case could satisfy the log check below.
        Log::ClearRecent();

        ProgressStore store;
        ASSERT_TRUE(store.Open(path_));
        EXPECT_EQ(store.Keys().size(), values.size());
        check(store, c);
        EXPECT_TRUE(Logged(std::to_string(values.size()) + " rows"))
            << "the log says what was read";
        // Whether the old file is moved aside or not is left open, 0 or 1; the number is kept to
        // compare with after the next opening.
        const std::size_t aside = AsideFiles().size();
        EXPECT_LE(aside, 1u);

        // A text key cannot be stored in the table whose key is an INTEGER PRIMARY KEY, so for
        // that case the flush can only succeed once the table has been replaced.
        store.SetInt("GameCoin", 7);
        ASSERT_TRUE(store.Flush());
        ASSERT_TRUE(store.Open(path_));
        check(store, c);
        EXPECT_EQ(store.GetInt("GameCoin", 0), 7);
        EXPECT_EQ(AsideFiles().size(), aside) << "the table now has the store's own shape";
    }
}

// A store file of many values in which whole pages are destroyed. Every row on a page that is
// still intact must come back; which rows those are is read from the file's page statistics
// before the damage. The one exception: an index row between two destroyed leaves that are
// neighbours, which only a seek to its exact key could find.
struct PageDamage {
    const char* name;
    std::vector<double> leaves;  // garbage over the leaf pages at these fractions of the leaf list
    double keepFraction;         // the file cut to this fraction of its pages (1: not cut)
    bool neighboursLost;         // leaves next to each other are destroyed
    bool rowidTable;             // the table is declared with rowids, its rows in its leaves
};

// Fills a store with values that can be recomputed from their key number and reads the page layout
// from SQLite, so a test can work out beforehand how many rows a given damage leaves.
class DamagedStoreTest : public ProgressStoreTest {
  protected:
    // Together with "GameCoin" the store holds 10001 rows.
    static constexpr int kKeys = 10000;

    // "GameCoin" is stored first and sorts before every other key.
    void WriteStore(bool rowidTable) {
        {
            // There is no Flush or Close here: the rows reach the file when the store is destroyed
            // at the end of this block, which must happen before the file is opened again or read
            // as bytes.
            ProgressStore store;
            ASSERT_TRUE(store.Open(path_));
            store.SetInt("GameCoin", 4321);
            for (int i = 0; i < kKeys; ++i) {
                const std::string n = std::to_string(i);
                // The remainder picks the type: k0 is the int 0, k1 the float 0.25, k2 the text
                // "value 2". Quarters up to 2499.75 are exact in a float, so they can be compared
                // with ==.
                if (i % 3 == 0) store.SetInt("k" + n, i);
                if (i % 3 == 1) store.SetFloat("k" + n, static_cast<float>(i) / 4);
                if (i % 3 == 2) store.SetString("k" + n, "value " + n);
            }
        }
        if (!rowidTable) return;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        // Copying in key order makes neighbouring keys share leaves. VACUUM then rewrites the
        // file, so no pages of the dropped table stay behind with old copies of the rows.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE rows (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
                               "NULL, value); INSERT INTO rows SELECT * FROM kv ORDER BY key; DROP "
                               "TABLE kv; ALTER TABLE rows RENAME TO kv; VACUUM",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db);
        // Closing the last connection also brings the log's content into the main file, which the
        // test reads as raw bytes.
        sqlite3_close(db);
    }

    // Recomputes what WriteStore stored under this number. An absent key gives false, since none
    // of the defaults was ever written; callers who want to tell lost from wrong must ask HasKey
    // first.
    bool HoldsItsValue(const ProgressStore& store, int i) const {
        const std::string n = std::to_string(i), key = "k" + n;
        if (i % 3 == 0) return store.GetInt(key, -1) == i;
        if (i % 3 == 1) return store.GetFloat(key, -1.f) == static_cast<float>(i) / 4;
        return store.GetString(key, "") == "value " + n;
    }

    struct Page {
        // Counted from 1, as SQLite does, so page N starts at byte (N - 1) * page size.
        int number;
        bool leaf;
        int cells;  // rows held on the page itself
    };
    // Must be called before the damage is done, as it needs a readable file. If the file cannot be
    // opened or the statistics cannot be queried, the result is empty, and the caller's check on
    // the number of leaves fails.
    std::vector<Page> Pages() const {
        sqlite3* db = nullptr;
        std::vector<Page> pages;
        if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            return pages;
        sqlite3_stmt* st = nullptr;
        // dbstat lists one row per page. Filtering by the name kv leaves out the separate key
        // index of a rowid table, whose cells would otherwise count the same rows twice.
        sqlite3_prepare_v2(db,
                           "SELECT pageno, pagetype = 'leaf', ncell FROM dbstat WHERE name = 'kv' "
                           "AND pagetype IN ('leaf', 'internal') ORDER BY pageno",
                           -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            pages.push_back({sqlite3_column_int(st, 0), sqlite3_column_int(st, 1) != 0,
                             sqlite3_column_int(st, 2)});
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return pages;
    }
};

// Counts the rows on the pages that the damage spares and expects the store to come back with that
// number, each key with its own value. The damage is done to a copy in memory, which is written
// over the file and later compared with the file moved aside.
TEST_F(DamagedStoreTest, EveryRowOnAnIntactPageIsSalvagedAndTheFileMovedAside) {
    const std::vector<PageDamage> cases = {
        {"one leaf in the middle", {0.5}, 1.0, false, false},
        {"two leaves apart", {0.3, 0.7}, 1.0, false, false},
        {"four leaves spread out", {0.2, 0.4, 0.6, 0.8}, 1.0, false, false},
        {"the leaf furthest into the file", {1.0}, 1.0, false, false},
        {"cut to half its length", {}, 0.5, true, false},
        {"rowid table, three leaves apart", {0.25, 0.5, 0.75}, 1.0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove(entry.path());
        WriteStore(c.rowidTable);
        const std::vector<Page> pages = Pages();
        std::vector<Page> leaves;
        for (const Page& page : pages) {
            if (page.leaf) leaves.push_back(page);
        }
        // With 41 leaves or more, fractions 0.2 apart pick leaves at least 8 places from each
        // other in the list, so the cases that destroy several really leave others between them.
        ASSERT_GT(leaves.size(), 40u) << "the store spans many pages";

        std::string bytes = ReadBytes(path_);
        // The header keeps the page size as two bytes at offset 16, high byte first: 0x10 0x00
        // gives 4096. The casts matter because a plain char may be negative and would spoil the
        // other bits.
        const std::size_t pageSize =
            static_cast<unsigned char>(bytes[16]) << 8 | static_cast<unsigned char>(bytes[17]);
        std::set<int> destroyed;
        std::mt19937 gen(11);
        for (double at : c.leaves) {
            // Fraction 0 is the first leaf and 1.0 the last; with 101 leaves, 0.5 picks index 50.
            // Without the - 1, fraction 1.0 would point past the end.
            const Page& page = leaves[static_cast<std::size_t>(at * (leaves.size() - 1))];
            destroyed.insert(page.number);
            for (std::size_t i = 0; i < pageSize; ++i)
                bytes[(page.number - 1) * pageSize + i] = static_cast<char>(gen());
        }
        // Rounded down to whole pages, so a cut leaves no half page: half of 101 pages keeps 50.
        // With fraction 1 the length stays as it was.
        const int keptPages = static_cast<int>(c.keepFraction * bytes.size() / pageSize);
        bytes.resize(keptPages * pageSize);
        std::size_t intactRows = 0;
        std::size_t intactLeafRows = 0;
        for (const Page& page : pages) {
            if (destroyed.count(page.number) || page.number > keptPages) continue;
            // The inner pages of an index hold rows; those of a rowid table only rowids.
            if (page.leaf || !c.rowidTable) intactRows += page.cells;
            // Counted apart because rows on leaves are the lower bound when neighbouring leaves
            // are gone and rows on inner pages may be out of reach.
            if (page.leaf) intactLeafRows += page.cells;
        }
        // Makes sure the damage costs at least one of the 10001 rows; otherwise the case would
        // show nothing.
        ASSERT_LT(intactRows, kKeys + 1u);
        WriteBytes(path_, bytes);
        Log::ClearRecent();

        ProgressStore store;
        ASSERT_TRUE(store.Open(path_));
        const std::size_t salvaged = store.Keys().size();
        // Cutting the file removes leaves that are next to each other, so only a range can be
        // expected; the other cases must match the count exactly.
        if (c.neighboursLost) {
            EXPECT_GE(salvaged, intactLeafRows);
            EXPECT_LE(salvaged, intactRows);
        } else {
            EXPECT_EQ(salvaged, intactRows);
        }
        EXPECT_EQ(store.GetInt("GameCoin", 0), 4321);
        int wrong = 0;
        for (int i = 0; i < kKeys; ++i) {
            const std::string n = std::to_string(i);
            // Lost keys are not counted here, as the row count above has dealt with them; only a
            // key that is present with another value is wrong.
            if (store.HasKey("k" + n) && !HoldsItsValue(store, i)) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << "a salvaged key holds its own value";
        EXPECT_TRUE(Logged("salvaged " + std::to_string(salvaged) + " rows"));
        const auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(ReadBytes(aside[0]) == bytes) << "the damaged file is moved aside as it was";
        EXPECT_TRUE(Logged(aside[0].string()));

        store.Close();
        ASSERT_TRUE(store.Open(path_));
        EXPECT_EQ(store.Keys().size(), salvaged) << "the salvaged rows are in the new file";
        EXPECT_EQ(store.GetInt("GameCoin", 0), 4321);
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
        // Flushed before the deletes, because keys deleted before they ever reached the file would
        // leave no free pages in it.
        ASSERT_TRUE(store.Flush());
        for (int i = 100; i < 4000; ++i) store.DeleteKey("key" + std::to_string(i));
        store.Close();
    }
    std::string bytes = ReadBytes(path_);
    // Reads n bytes as one number, high byte first, as SQLite's header stores them: 0x10 0x00
    // gives 0x10, then 0x10 << 8 | 0 = 4096.
    const auto be = [&bytes](std::size_t at, int n) {
        std::size_t v = 0;
        for (int k = 0; k < n; ++k) v = v << 8 | static_cast<unsigned char>(bytes[at + k]);
        return v;
    };
    const std::size_t pageSize = be(16, 2);
    // The four bytes at offset 32 name the first page of the free list, or hold 0 when there is
    // none. Page 0 does not exist, so the assertion below also guards the subtraction in the
    // overwriting loop.
    const std::size_t freeTrunk = be(32, 4);
    ASSERT_GT(freeTrunk, 0u) << "deleting made free pages";
    std::mt19937 gen(7);
    for (std::size_t i = 0; i < pageSize; ++i)
        bytes[(freeTrunk - 1) * pageSize + i] = static_cast<char>(gen());
    WriteBytes(path_, bytes);

    ProgressStore store;
    ASSERT_TRUE(store.Open(path_));
    ASSERT_EQ(store.Keys().size(), 100u) << "the table itself reads fine";
    // So many new rows need more pages than the 100 remaining ones occupy, so SQLite turns to the
    // free list and meets the garbage there.
    for (int i = 0; i < 3000; ++i) store.SetInt("new" + std::to_string(i), i);
    // The flush must still report success: the store holds the rows in memory and can write them
    // to a new file, while the damaged one goes aside.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(AsideFiles().size(), 1u);
    store.Close();

    ASSERT_TRUE(store.Open(path_));
    // The 100 keys left after the deletes and the 3000 new ones. Old and new rows must both be
    // there, since the new file is made from all values and not only from the pending changes.
    EXPECT_EQ(store.Keys().size(), 3100u);
    EXPECT_EQ(store.GetString("key99", ""), std::string(40, 'v'));
    EXPECT_EQ(store.GetInt("new2999", 0), 2999);
}

// A failure that will pass must be told apart from damage: the change stays pending, the file
// stays where it is, and the same flush succeeds once the lock is gone.
TEST_F(ProgressStoreTest, FailedFlushKeepsChangesForTheNextFlush) {
    ProgressStore store;
    ASSERT_TRUE(store.Open(path_));
    store.SetInt("GameCoin", 1);

    // Another connection holds the write lock longer than the store waits.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, whereas a plain BEGIN would wait for the first
    // write and not block the store.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(Logged("flush of 1 changes failed"));
    EXPECT_EQ(store.PendingChanges(), 1u);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(AsideFiles().empty()) << "a locked file is not damaged";
    // Opened again so that the value is read from the file and not from the memory that held it
    // all along.
    ASSERT_TRUE(store.Open(path_));
    EXPECT_EQ(store.GetInt("GameCoin", 0), 1);
}

// A regular file stands where the folder should be, so the folder can neither be found nor made.
// The store must go on working as plain memory, with each flush reporting failure.
TEST_F(ProgressStoreTest, UnusablePathKeepsValuesInMemory) {
    WriteBytes(dir_ / "file", "not a directory");
    ProgressStore store;
    EXPECT_FALSE(store.Open((dir_ / "file" / "progress.db").string()));
    EXPECT_FALSE(store.IsOpen());
    store.SetInt("GameCoin", 4);
    EXPECT_EQ(store.GetInt("GameCoin", 0), 4);
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(Logged("kept in memory only"));
    // The file in the way must not be removed or replaced to make room for the folder.
    EXPECT_EQ(ReadBytes(dir_ / "file"), "not a directory");
}

// A store file that can be read but not written: the values are kept, flushes fail and say so,
// and nothing in the folder is deleted or moved.
struct ReadOnlyCase {
    const char* name;
    bool rollbackJournal;  // the file is in rollback-journal mode rather than the store's log
    // Runs after the store file is complete and its bytes are noted, so it may take away the
    // permissions needed to write it.
    void (*obstruct)(const fs::path& dir, const std::string& path);
    bool unprivileged;  // permissions must bind: run as an ordinary user
};

// What the store showed in the child process that opened the file.
struct ReadOnlyOutcome {
    // The starting values are ones the parent's checks reject, so a field that was never filled in
    // cannot pass. The struct goes through a pipe as raw bytes and must therefore hold no pointers
    // or strings; that is why the name is a fixed array.
    bool opened = true;
    int coin = 0;
    char name[16] = {};
    bool flushed = true;
    bool loggedReadOnly = false;
};

// Differs from the 0 and 1 with which the child otherwise exits, so the parent can skip the test
// instead of failing it.
constexpr int kCannotDropPrivileges = 77;

constexpr fs::perms kAllWrite =
    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

// In a folder without write permission no file can be made, renamed or removed, so the store
// cannot create its log there.
void WriteProtectFolder(const fs::path& dir, const std::string&) {
    fs::permissions(dir, kAllWrite, fs::perm_options::remove);
}

// The folder takes new files (the log beside the store) but the store file is read-only.
void WriteProtectFile(const fs::path& dir, const std::string& path) {
    // Write permission is given to everyone, not just the owner, because the child may run as a
    // user who does not own the folder.
    fs::permissions(dir, kAllWrite, fs::perm_options::add);
    fs::permissions(path, kAllWrite, fs::perm_options::remove);
}

// The file is opened in a child, since dropping root's rights cannot be undone in the process that
// did it. The child only collects what it saw; the checks are made in the parent, where the test
// framework can record them.
TEST_F(ProgressStoreTest, FileThatCannotBeWrittenKeepsItsValuesInMemory) {
    const std::vector<ReadOnlyCase> cases = {
        {"folder without write permission", false, WriteProtectFolder, true},
        {"folder without write permission, rollback journal", true, WriteProtectFolder, true},
        {"file without write permission", false, WriteProtectFile, true},
        {"a folder where the log must go", false,
         [](const fs::path&, const std::string& path) { fs::create_directory(path + "-wal"); },
         false},
        {"a folder where the log must go, rollback journal", true,
         [](const fs::path&, const std::string& path) { fs::create_directory(path + "-wal"); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have taken away the write permission, without which an ordinary user
        // could not empty the folder.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
        {
            ProgressStore store;
            ASSERT_TRUE(store.Open(path_));
            store.SetInt("GameCoin", 500);
            store.SetString("name", "かな");
            store.Close();
        }
        if (c.rollbackJournal) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
            // The journal mode is recorded in the file, so the store meets it at its next opening.
            // Leaving the log mode needs the file to itself, hence the store is closed first.
            ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(db);
        }
        // Everyone may read the folder and the file, so that an ordinary user can open them.
        fs::permissions(dir_, fs::perms::others_read | fs::perms::others_exec,
                        fs::perm_options::add);
        const std::string bytes = ReadBytes(path_);
        c.obstruct(dir_, path_);
        std::set<std::string> before;
        for (const auto& entry : fs::directory_iterator(dir_))
            before.insert(entry.path().filename().string());

        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            // Root writes wherever it likes; the permission cases run as nobody.
            if (c.unprivileged && geteuid() == 0 &&
                (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
                // The groups are given up before the user, because without root's rights the
                // process may no longer change them.
                std::_Exit(kCannotDropPrivileges);
            }
            ReadOnlyOutcome out;
            ProgressStore store;
            out.opened = store.Open(path_);
            out.coin = store.GetInt("GameCoin", -1);
            const std::string name = store.GetString("name", "");
            // copy adds no terminating NUL. At most 15 of the 16 zeroed bytes are filled, so one
            // always remains; "かな" takes 6.
            name.copy(out.name, sizeof out.name - 1);
            store.SetInt("GameCoin", 510);
            out.flushed = store.Flush();
            out.loggedReadOnly = Logged("read-only") && Logged("kept in memory only");
            store.Close();
            const bool sent = write(fds[1], &out, sizeof out) == static_cast<ssize_t>(sizeof out);
            // _Exit runs no destructors or exit handlers, so the child's copy of the test does not
            // carry out the parent's cleanup.
            std::_Exit(sent ? 0 : 1);
        }
        // The parent must close its own writing end before it reads: as long as that is open, a
        // child that exits without writing would leave the read waiting forever.
        close(fds[1]);
        ReadOnlyOutcome out;
        const bool received = read(fds[0], &out, sizeof out) == static_cast<ssize_t>(sizeof out);
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        // Looked at before the received flag, because a child that could not drop its rights has
        // sent nothing. The skip ends the whole test, including the cases still to come.
        if (WEXITSTATUS(status) == kCannotDropPrivileges) {
            GTEST_SKIP() << "cannot run as an ordinary user, so permissions do not bind";
        }
        ASSERT_TRUE(received);

        EXPECT_FALSE(out.opened) << "the file cannot take the store's changes";
        // The child read this before it set 510, so it must be the value from the file.
        EXPECT_EQ(out.coin, 500);
        EXPECT_STREQ(out.name, "かな");
        EXPECT_FALSE(out.flushed);
        EXPECT_TRUE(out.loggedReadOnly);
        EXPECT_TRUE(ReadBytes(path_) == bytes);
        // Only names that were there before are looked for: nothing may vanish, while a new side
        // file is allowed.
        for (const std::string& name : before) EXPECT_TRUE(fs::exists(dir_ / name)) << name;
        EXPECT_TRUE(AsideFiles().empty());
    }
}

}  // namespace
}  // namespace eng
