#include "platform/store/ProgressStore.h"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/engine/Log.h"

namespace eng {
namespace {

static_assert(sizeof(int) == sizeof(std::int32_t), "store integers are 32-bit ints");

// The type column of the table; the numbers are part of the file format.
enum StoredType : int { kStoredInt = 1, kStoredFloat = 2, kStoredString = 3 };

// One table, clustered on the key, so that reading it visits every page holding a value: a
// damaged page shows up when the store is opened, not later. The value column has no declared
// type, so SQLite keeps each value's own storage class (a float stays a REAL).
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv ("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

// Durability: write-ahead log with synchronous=FULL. A commit appends the changed pages and a
// commit frame to the log and fsyncs the log before COMMIT returns, so a flushed value survives
// a killed process and a power cut. A commit cut short leaves frames without a valid commit
// frame (the log is checksummed); opening ignores them, so the file shows the previous state
// in full. With a rollback journal the commit point is the deletion of the journal, and
// synchronous=FULL does not sync that directory change, so the last flush could roll back
// after a power cut. Checkpoints copy committed pages only, and are themselves restartable.
constexpr const char* kJournalMode = "PRAGMA journal_mode=WAL";
constexpr const char* kSynchronous = "PRAGMA synchronous=FULL";
// Another connection (a second copy of the app) holding the write lock is waited for this long.
constexpr int kBusyTimeoutMs = 500;

// Errors that mean the file is not a store we can use, as opposed to one we cannot reach right
// now (locked, I/O error, read-only); only the former is moved aside.
bool IsDamage(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // a table of another shape: no such column, no such table
            return true;
        default:
            return false;
    }
}

std::string TimestampForFileName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

std::string ColumnBytes(sqlite3_stmt* st, int column) {
    const void* data = sqlite3_column_blob(st, column);
    const int size = sqlite3_column_bytes(st, column);
    return data ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size))
                : std::string();
}

}  // namespace

ProgressStore::~ProgressStore() {
    // Logging may already be gone during static destruction; close without it.
    if (db_) FlushImpl(false);
    Disconnect();
}

ProgressStore& ProgressStore::Instance() {
    static ProgressStore store;
    return store;
}

bool ProgressStore::Open(const std::string& path) {
    Close();
    values_.clear();
    dirty_.clear();
    clearAll_ = false;
    path_ = path;

    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ignored;
    if (!parent.empty()) std::filesystem::create_directories(parent, ignored);

    std::map<std::string, Value> loaded;
    const int rc = Connect(&loaded);
    if (rc == SQLITE_OK) {
        values_ = std::move(loaded);
        return true;
    }
    if (!db_ || !IsDamage(rc)) {
        Log::Error("progress store: cannot use " + path + " (" + lastError_ +
                   "); values are kept in memory only");
        Disconnect();
        return false;
    }
    if (!MoveAside(lastError_)) {
        Log::Error("progress store: values are kept in memory only");
        return false;
    }
    if (Connect(nullptr) != SQLITE_OK) {
        Log::Error("progress store: cannot create " + path + " (" + lastError_ +
                   "); values are kept in memory only");
        Disconnect();
        return false;
    }
    Log::Warn("progress store: starting empty at " + path);
    return true;
}

void ProgressStore::Close() {
    if (!db_) return;
    FlushImpl(true);
    Disconnect();
}

int ProgressStore::Connect(std::map<std::string, Value>* load) {
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        lastError_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        return rc;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Read before anything is written, so that a file found unusable is moved aside untouched.
    if (load) rc = Load(*load);
    if (rc == SQLITE_OK) rc = Configure();
    return rc;
}

int ProgressStore::Configure() {
    sqlite3_stmt* mode = nullptr;
    int rc = sqlite3_prepare_v2(db_, kJournalMode, -1, &mode, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(mode);
    if (rc == SQLITE_ROW) {
        const std::string granted = ColumnBytes(mode, 0);
        if (granted != "wal") {
            Log::Warn("progress store: write-ahead log unavailable, journal mode " + granted);
        }
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) lastError_ = sqlite3_errmsg(db_);
    sqlite3_finalize(mode);
    if (rc != SQLITE_OK) return rc;

    for (const char* sql : {kSynchronous, kCreateTable}) {
        rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            lastError_ = sqlite3_errmsg(db_);
            return rc;
        }
    }
    // Keys and values are always bound, never spliced into the SQL.
    rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO kv (key, type, value) VALUES (?1, ?2, ?3)",
                            -1, &upsert_, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key = ?1", -1, &erase_, nullptr);
    }
    if (rc != SQLITE_OK) lastError_ = sqlite3_errmsg(db_);
    return rc;
}

int ProgressStore::Load(std::map<std::string, Value>& into) {
    // A new or empty file has no table yet; that is not damage. Garbage fails right here.
    bool hasTable = false;
    int rc = sqlite3_exec(
        db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'kv'",
        [](void* found, int, char**, char**) {
            *static_cast<bool*>(found) = true;
            return 0;
        },
        &hasTable, nullptr);
    if (rc != SQLITE_OK) {
        lastError_ = sqlite3_errmsg(db_);
        return rc;
    }
    if (!hasTable) return SQLITE_OK;

    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM kv", -1, &select, nullptr);
    int skipped = 0;
    while (rc == SQLITE_OK && (rc = sqlite3_step(select)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        const int valueType = sqlite3_column_type(select, 2);
        std::string key = ColumnBytes(select, 0);
        switch (sqlite3_column_int(select, 1)) {
            case kStoredInt: {
                const sqlite3_int64 v = sqlite3_column_int64(select, 2);
                if (valueType == SQLITE_INTEGER && v >= std::numeric_limits<std::int32_t>::min() &&
                    v <= std::numeric_limits<std::int32_t>::max()) {
                    into[std::move(key)] = static_cast<std::int32_t>(v);
                } else {
                    ++skipped;
                }
                break;
            }
            case kStoredFloat:
                if (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER) {
                    into[std::move(key)] = static_cast<float>(sqlite3_column_double(select, 2));
                } else if (valueType == SQLITE_NULL) {
                    // SQLite stores a NaN as NULL.
                    into[std::move(key)] = std::numeric_limits<float>::quiet_NaN();
                } else {
                    ++skipped;
                }
                break;
            case kStoredString:
                if (valueType == SQLITE_TEXT || valueType == SQLITE_BLOB) {
                    into[std::move(key)] = ColumnBytes(select, 2);
                } else {
                    ++skipped;
                }
                break;
            default:
                ++skipped;
                break;
        }
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    if (rc != SQLITE_OK) lastError_ = sqlite3_errmsg(db_);
    sqlite3_finalize(select);
    if (rc == SQLITE_OK && skipped > 0) {
        Log::Warn("progress store: skipped " + std::to_string(skipped) +
                  " rows of unknown type in " + path_);
    }
    return rc;
}

void ProgressStore::Disconnect() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = nullptr;
    erase_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

bool ProgressStore::MoveAside(const std::string& reason) {
    namespace fs = std::filesystem;
    Disconnect();
    const std::string stem = path_ + ".corrupt-" + TimestampForFileName();
    std::string aside = stem;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n) aside = stem + "-" + std::to_string(n);
    fs::rename(path_, aside, ec);
    if (ec) {
        Log::Error("progress store: " + path_ + " is unusable (" + reason +
                   ") and cannot be moved aside: " + ec.message());
        return false;
    }
    // A log or journal left beside the new file would be replayed into it, so it goes along.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string companion = path_ + suffix;
        if (!fs::exists(companion, ec)) continue;
        fs::rename(companion, aside + suffix, ec);
        if (ec) fs::remove(companion, ec);
        if (ec) {
            Log::Error("progress store: cannot remove " + companion + ": " + ec.message());
            return false;
        }
    }
    Log::Error("progress store: " + path_ + " is unusable (" + reason + "); moved it aside to " +
               aside);
    return true;
}

int ProgressStore::WriteChanges() {
    const auto exec = [this](const char* sql) {
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) lastError_ = sqlite3_errmsg(db_);
        return rc;
    };
    int rc = exec("BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return rc;
    if (clearAll_) rc = exec("DELETE FROM kv");
    for (auto key = dirty_.begin(); rc == SQLITE_OK && key != dirty_.end(); ++key) {
        const auto found = values_.find(*key);
        sqlite3_stmt* st = found == values_.end() ? erase_ : upsert_;
        sqlite3_bind_text(st, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
        if (found != values_.end()) {
            const Value& value = found->second;
            if (const auto* i = std::get_if<std::int32_t>(&value)) {
                sqlite3_bind_int(st, 2, kStoredInt);
                sqlite3_bind_int(st, 3, *i);
            } else if (const auto* f = std::get_if<float>(&value)) {
                sqlite3_bind_int(st, 2, kStoredFloat);
                sqlite3_bind_double(st, 3, *f);
            } else {
                const std::string& s = std::get<std::string>(value);
                sqlite3_bind_int(st, 2, kStoredString);
                sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        rc = sqlite3_step(st);
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
        if (rc != SQLITE_OK) lastError_ = sqlite3_errmsg(db_);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    if (rc == SQLITE_OK) rc = exec("COMMIT");
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_)) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return rc;
}

bool ProgressStore::Flush() {
    return FlushImpl(true);
}

bool ProgressStore::FlushImpl(bool logFailures) {
    if (dirty_.empty() && !clearAll_) return true;
    const std::string changes = std::to_string(PendingChanges()) + " changes";
    if (!db_) {
        if (logFailures)
            Log::Error("progress store: not open; " + changes + " kept in memory only");
        return false;
    }
    int rc = WriteChanges();
    if (rc != SQLITE_OK && IsDamage(rc)) {
        // The file went bad while open. Memory holds every value, so a new file loses nothing.
        const std::string reason = lastError_;
        clearAll_ = true;
        for (const auto& [key, value] : values_) dirty_.insert(key);
        // The destructor (logFailures false) may run after logging is gone: no recovery there.
        if (logFailures && MoveAside(reason)) {
            rc = Connect(nullptr);
            if (rc == SQLITE_OK) rc = WriteChanges();
            if (rc == SQLITE_OK) Log::Warn("progress store: rewrote every value to " + path_);
        }
        if (!db_ || rc != SQLITE_OK) Disconnect();
    }
    if (rc == SQLITE_OK) {
        dirty_.clear();
        clearAll_ = false;
        return true;
    }
    if (logFailures) Log::Error("progress store: flush of " + changes + " failed: " + lastError_);
    return false;
}

int ProgressStore::GetInt(const std::string& key, int def) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return def;
    const auto* v = std::get_if<std::int32_t>(&found->second);
    return v ? *v : def;
}

float ProgressStore::GetFloat(const std::string& key, float def) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return def;
    const auto* v = std::get_if<float>(&found->second);
    return v ? *v : def;
}

std::string ProgressStore::GetString(const std::string& key, const std::string& def) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return def;
    const auto* v = std::get_if<std::string>(&found->second);
    return v ? *v : def;
}

void ProgressStore::SetInt(const std::string& key, int v) {
    values_[key] = static_cast<std::int32_t>(v);
    Touch(key);
}

void ProgressStore::SetFloat(const std::string& key, float v) {
    values_[key] = v;
    Touch(key);
}

void ProgressStore::SetString(const std::string& key, const std::string& v) {
    values_[key] = v;
    Touch(key);
}

bool ProgressStore::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

ProgressStore::Type ProgressStore::TypeOf(const std::string& key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return Type::None;
    switch (found->second.index()) {
        case 0:
            return Type::Int;
        case 1:
            return Type::Float;
        default:
            return Type::String;
    }
}

std::vector<std::string> ProgressStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

void ProgressStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) != 0) Touch(key);
}

void ProgressStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

}  // namespace eng
