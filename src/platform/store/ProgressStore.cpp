#include "platform/store/ProgressStore.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/engine/FileNames.h"
#include "platform/engine/Log.h"
#include "platform/store/StoreFile.h"
#include "platform/store/StoreReader.h"

namespace eng {
namespace {

static_assert(sizeof(int) == sizeof(std::int32_t), "store integers are 32-bit ints");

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
// The store is single-threaded, so its connections skip SQLite's lock around every call.
constexpr int kOpenForWriting = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
constexpr int kOpenForReading = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;

// A salvage is written beside the damaged file under the first name, renamed to the second once
// it is whole, and only then takes the damaged file's place; a kill at any moment leaves either
// the damaged file to salvage again or a whole salvage to put in place.
constexpr const char* kSalvagePart = ".salvage-part";
constexpr const char* kSalvageReady = ".salvage";
constexpr const char* kSideSuffixes[] = {"-wal", "-shm", "-journal"};
// An empty store last changed no later than this after a damaged file was moved aside is what a
// salvage cut short before it wrote anything left (earlier versions wrote it in place).
constexpr std::time_t kAsideGrace = 60;

void RemoveWithSideFiles(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    for (const char* suffix : kSideSuffixes) std::filesystem::remove(path + suffix, ignored);
}

std::string ColumnBytes(sqlite3_stmt* st, int column) {
    const void* data = sqlite3_column_blob(st, column);
    const int size = sqlite3_column_bytes(st, column);
    return data ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size))
                : std::string();
}

// A URI that opens PATH for reading only. The immutable form also reads a file whose log cannot
// be set up (a folder that takes no new files), at the price of not seeing what a log left
// beside the file still holds.
std::string ReadOnlyUri(const std::string& path, bool immutable) {
    constexpr const char* kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : path) {
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
                           (u >= '0' && u <= '9') || std::strchr("/-._~", c) != nullptr;
        if (plain && u != 0) {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[u >> 4];
            uri += kHex[u & 15];
        }
    }
    return uri + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
}

int BindValue(sqlite3_stmt* st, const StoredValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        const int rc = sqlite3_bind_int(st, 2, kStoredInt);
        return rc != SQLITE_OK ? rc : sqlite3_bind_int(st, 3, *i);
    }
    if (const auto* f = std::get_if<float>(&value)) {
        const int rc = sqlite3_bind_int(st, 2, kStoredFloat);
        return rc != SQLITE_OK ? rc : sqlite3_bind_double(st, 3, *f);
    }
    const std::string& s = std::get<std::string>(value);
    const int rc = sqlite3_bind_int(st, 2, kStoredString);
    return rc != SQLITE_OK
               ? rc
               : sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
}

std::string Rows(std::size_t rows, int unreadable) {
    std::string text = std::to_string(rows) + " rows";
    if (unreadable > 0) text += " (" + std::to_string(unreadable) + " more hold no store value)";
    return text;
}

// Why a file that was read is not used as it is.
std::string Problem(const StoreContents& found) {
    return found.damaged ? "damaged: " + found.error
                         : "a table declared otherwise than the store's";
}

// Reads PATH without writing to it, as far as it can be read.
StoreContents ReadWithoutWriting(const std::string& path) {
    if (LengthProblem(path)) return ReadWithoutMissingBytes(path);
    StoreContents found;
    for (const bool immutable : {false, true}) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(ReadOnlyUri(path, immutable).c_str(), &db, kOpenForReading, nullptr) ==
            SQLITE_OK) {
            found = StoreReader(db).Read();
        } else {
            found.failure = SQLITE_CANTOPEN;
        }
        sqlite3_close(db);
        if (found.failure == SQLITE_OK) break;
    }
    return found;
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
    readOnly_.clear();
    lastError_.clear();
    saveFailing_ = false;
    path_ = path;

    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ignored;
    if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
    FinishSalvageCutShort();
    if (const std::string repaired = RepairSideFiles(path_); !repaired.empty())
        Log::Warn("progress store: " + repaired);

    // A file of the wrong length reads zeros where bytes are missing: read it so that none of
    // them becomes a value, and salvage it.
    if (const std::optional<std::string> problem = LengthProblem(path_)) {
        StoreContents cut = ReadWithoutMissingBytes(path_);
        if (cut.failure == SQLITE_OK) {
            cut.error = *problem;
            values_ = std::move(cut.values);
            return Replace(cut);
        }
    }

    // Read before anything is written, so that a file found unusable is moved aside untouched.
    StoreContents found;
    int rc = Connect(path_, kOpenForWriting);
    if (rc == SQLITE_OK) {
        found = StoreReader(db_).Read();
        rc = found.failure;
        if (rc != SQLITE_OK) lastError_ = found.error;
    }
    if (rc != SQLITE_OK) {
        Disconnect();
        return OpenReadOnly(lastError_);
    }
    values_ = std::move(found.values);
    // Reading the table visits only its own pages; damage elsewhere (the schema, the free
    // pages) would take the writes of the next flushes with it when the file is next opened.
    if (!found.damaged && !found.otherShape && !PassesQuickCheck(found.error)) found.damaged = true;
    if (found.damaged || found.otherShape) return Replace(found);
    if (found.unreadableRows > 0) {
        Log::Warn("progress store: skipped " + std::to_string(found.unreadableRows) +
                  " rows that hold no store value in " + path_);
    }
    // SQLite falls back to reading a file it may not write, without a word.
    if (sqlite3_db_readonly(db_, "main") == 1) return KeepReadOnly("the file is read-only", true);
    rc = Configure();
    if (rc == SQLITE_OK) {
        if (values_.empty()) RecoverFromAside();
        return true;
    }
    // No room for the log, say: a later flush tries again.
    if (!IsStoreDamage(rc)) return KeepReadOnly(lastError_, true);
    found.damaged = true;
    found.error = lastError_;
    return Replace(found);
}

void ProgressStore::Close() {
    // Without a file to write (read-only, or none usable) this logs what stays unwritten.
    if (db_ || !path_.empty()) FlushImpl(true);
    Disconnect();
    reopenable_ = false;
}

int ProgressStore::Connect(const std::string& name, int flags) {
    const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        lastError_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        return rc;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    return SQLITE_OK;
}

int ProgressStore::ConnectForWriting(const std::string& name) {
    int rc = Connect(name, kOpenForWriting);
    if (rc == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 1) {
        rc = SQLITE_READONLY;
        lastError_ = "the file is read-only";
    }
    if (rc == SQLITE_OK) rc = Configure();
    if (rc != SQLITE_OK) Disconnect();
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

    for (const char* sql : {kSynchronous, kCreateStoreTable}) {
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

// SQLite's quick check of the whole file. A check that cannot run now (the file is locked)
// finds nothing: only damage it reports counts.
bool ProgressStore::PassesQuickCheck(std::string& problem) {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    bool passes = true;
    if (rc == SQLITE_ROW) {
        const std::string verdict = ColumnBytes(check, 0);
        passes = verdict == "ok";
        if (!passes) problem = verdict;
    } else if (IsStoreDamage(rc)) {
        passes = false;
        problem = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(check);
    return passes;
}

// PATH cannot be opened or read the way a writer opens it (a folder or a file without write
// permission, no room for the log): read it without writing anything, not even a log.
bool ProgressStore::OpenReadOnly(const std::string& reason) {
    for (const bool immutable : {false, true}) {
        if (Connect(ReadOnlyUri(path_, immutable), kOpenForReading) != SQLITE_OK) continue;
        StoreContents found = StoreReader(db_).Read();
        Disconnect();
        if (found.failure != SQLITE_OK) continue;
        values_ = std::move(found.values);
        if (found.damaged || found.otherShape) {
            Log::Warn("progress store: salvaged " + Rows(values_.size(), found.unreadableRows) +
                      " from " + path_ + " (" + Problem(found) + ") and left the file as it is");
        }
        // Later flushes may write the whole store to the file, if it was read whole: not past
        // a log it could not see, nor in place of a damaged file.
        const bool whole = !immutable || !LogHoldsPages(path_);
        return KeepReadOnly(reason, whole && !found.damaged && !found.otherShape);
    }
    Log::Error("progress store: cannot use " + path_ + " (" + reason +
               "); values are kept in memory only");
    return false;
}

bool ProgressStore::KeepReadOnly(const std::string& reason, bool retryLater) {
    Disconnect();
    reopenable_ = retryLater;
    readOnly_ = reason.empty() ? "unknown error" : reason;
    Log::Error("progress store: " + path_ + " cannot be written (" + readOnly_ +
               "); read-only: its " + std::to_string(values_.size()) +
               " values and every change are kept in memory only");
    return false;
}

// The file is damaged or its table is declared otherwise than the store's. What could be read
// is in memory; it goes to a new file, and the old one is kept aside as it was.
bool ProgressStore::Replace(const StoreContents& found) {
    const std::string reason = Problem(found);
    Log::Warn("progress store: salvaged " + Rows(values_.size(), found.unreadableRows) + " from " +
              path_ + " (" + reason + ")");
    TouchAll();
    Disconnect();
    if (flushObserver_) flushObserver_(FlushStage::Begin, *this);
    const bool written = WriteSalvage(reason);
    if (flushObserver_) flushObserver_(written ? FlushStage::Done : FlushStage::Failed, *this);
    if (!written) return KeepReadOnly(reason + ", and no salvage could take its place", false);
    if (ConnectForWriting(path_) != SQLITE_OK) {
        Log::Error("progress store: cannot open the salvaged " + path_ + " (" + lastError_ +
                   "); values are kept in memory only");
        reopenable_ = true;  // the file holds every value: later flushes may try again
        return false;
    }
    Log::Warn("progress store: wrote the " + std::to_string(values_.size()) +
              " salvaged values to a new " + path_);
    return true;
}

// Writes every value to a new file beside the damaged one, then moves the damaged file aside
// and the new one into its place.
bool ProgressStore::WriteSalvage(const std::string& reason) {
    namespace fs = std::filesystem;
    const std::string part = path_ + kSalvagePart;
    const std::string ready = path_ + kSalvageReady;
    RemoveWithSideFiles(part);
    int rc = ConnectForWriting(part);
    if (rc == SQLITE_OK) rc = WriteChanges();
    Disconnect();  // the last connection folds its log into the file and removes it
    std::error_code ec;
    if (rc == SQLITE_OK && fs::exists(part + "-wal", ec)) {
        rc = SQLITE_IOERR;
        lastError_ = "its log was left beside it";
    }
    if (rc == SQLITE_OK) fs::rename(part, ready, ec);
    if (rc != SQLITE_OK || ec) {
        Log::Error("progress store: cannot write the salvage " + part + " (" +
                   (ec ? ec.message() : lastError_) + ")");
        RemoveWithSideFiles(part);
        return false;
    }
    SyncFolderOf(path_);
    if (!MoveAside(reason)) {
        RemoveWithSideFiles(ready);
        return false;
    }
    if (!PutSalvageInPlace()) return false;
    dirty_.clear();
    clearAll_ = false;
    return true;
}

bool ProgressStore::PutSalvageInPlace() {
    std::error_code ec;
    std::filesystem::rename(path_ + kSalvageReady, path_, ec);
    if (ec) {
        Log::Error("progress store: cannot put the salvage " + path_ + kSalvageReady +
                   " in place: " + ec.message());
        return false;
    }
    SyncFolderOf(path_);
    return true;
}

// A kill in the middle of a salvage leaves a half-written salvage (the damaged file is still in
// place and is salvaged again) or a whole one, with the damaged file moved aside or not yet.
void ProgressStore::FinishSalvageCutShort() {
    RemoveWithSideFiles(path_ + kSalvagePart);
    std::error_code ec;
    if (!std::filesystem::exists(path_ + kSalvageReady, ec)) return;
    Log::Warn("progress store: finishing a salvage that was cut short: " + path_ + kSalvageReady +
              " takes the place of " + path_);
    if (!MoveAside("its salvage was cut short") || !PutSalvageInPlace())
        RemoveWithSideFiles(path_ + kSalvageReady);
}

// An empty store beside a copy of a damaged file moved aside at about the store's last change:
// the salvage of that copy never reached the file. Salvage it again.
void ProgressStore::RecoverFromAside() {
    const std::vector<AsideCopy> copies = AsideCopies(path_);
    const std::optional<std::time_t> changed = LastChange(path_);
    if (copies.empty() || !changed || copies.back().movedAt + kAsideGrace < *changed) return;
    const AsideCopy& copy = copies.back();
    StoreContents found = ReadWithoutWriting(copy.path);
    if (found.failure != SQLITE_OK || found.values.empty()) return;
    values_ = std::move(found.values);
    TouchAll();
    Log::Warn("progress store: " + path_ + " was empty beside " + copy.path +
              ", moved aside just before; recovered " + std::to_string(values_.size()) +
              " values from it");
    FlushImpl(true);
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
    const std::string aside = FreeFileName(path_ + ".corrupt-" + AsideStamp(std::time(nullptr)));
    std::error_code ec;
    // Already gone where a salvage cut short moved it and not yet its side files.
    const bool present = fs::exists(path_, ec);
    if (present) fs::rename(path_, aside, ec);
    if (ec) {
        Log::Error("progress store: cannot move " + path_ + " aside (" + reason +
                   "): " + ec.message());
        return false;
    }
    // A log or journal left beside the new file would be replayed into it, so it goes along.
    for (const char* suffix : kSideSuffixes) {
        const std::string companion = path_ + suffix;
        if (!fs::exists(companion, ec)) continue;
        fs::rename(companion, aside + suffix, ec);
        if (ec) fs::remove(companion, ec);
        if (ec) {
            Log::Error("progress store: cannot remove " + companion + ": " + ec.message());
            return false;
        }
    }
    if (present)
        Log::Error("progress store: " + path_ + " (" + reason + "): moved it aside to " + aside);
    return true;
}

bool ProgressStore::KeepCopy(const std::string& label, const std::string& reason) {
    if (!db_) return false;
    const std::string copy =
        FreeFileName(path_ + "." + label + "-" + AsideStamp(std::time(nullptr)));
    // A consistent copy of what the file holds, the write-ahead log's pages included.
    char* sql = sqlite3_mprintf("VACUUM INTO %Q", copy.c_str());
    const int rc = sql ? sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) : SQLITE_NOMEM;
    sqlite3_free(sql);
    if (rc != SQLITE_OK) {
        Log::Error("progress store: cannot copy " + path_ + " to " + copy + " (" + reason +
                   "): " + sqlite3_errmsg(db_));
        return false;
    }
    Log::Warn("progress store: " + reason + "; the file as it was is kept in " + copy);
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
        rc = sqlite3_bind_text(st, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
        if (rc == SQLITE_OK && found != values_.end()) rc = BindValue(st, found->second);
        if (rc == SQLITE_OK) rc = sqlite3_step(st);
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
    // The destructor (logFailures false) may run after logging is gone: no recovery there.
    if (logFailures) NoticeFileGone();
    if (dirty_.empty() && !clearAll_) {
        saveFailing_ = false;
        return true;
    }
    if (flushObserver_) flushObserver_(FlushStage::Begin, *this);
    if (logFailures && !db_ && reopenable_) Reopen();
    const bool done = WriteAll(logFailures);
    saveFailing_ = !done;
    if (flushObserver_) flushObserver_(done ? FlushStage::Done : FlushStage::Failed, *this);
    return done;
}

// The file removed while open (with its folder, say): writes would go to a file no longer there,
// and be gone with it. Memory holds every value, so they go to a new file.
void ProgressStore::NoticeFileGone() {
    std::error_code ec;
    if (!db_ || std::filesystem::exists(path_, ec) || ec) return;
    Log::Warn("progress store: " + path_ + " was removed while open; writing all " +
              std::to_string(values_.size()) + " values to a new file");
    Disconnect();
    TouchAll();
    reopenable_ = true;
}

// Opens the file for writing again after it could not be (no room, removed, write-protected).
// What it holds is what memory held when it was read, so everything is written again.
bool ProgressStore::Reopen() {
    const std::filesystem::path parent = std::filesystem::path(path_).parent_path();
    std::error_code ignored;
    if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
    if (ConnectForWriting(path_) != SQLITE_OK) return false;
    reopenable_ = false;
    readOnly_.clear();
    TouchAll();
    Log::Warn("progress store: " + path_ + " can be written again; writing all " +
              std::to_string(values_.size()) + " values");
    return true;
}

bool ProgressStore::WriteAll(bool logFailures) {
    const std::string changes = std::to_string(PendingChanges()) + " changes";
    if (!db_) {
        if (logFailures && !readOnly_.empty()) {
            Log::Error("progress store: " + path_ + " is read-only (" + readOnly_ + "); " +
                       changes + " kept in memory only");
        } else if (logFailures) {
            Log::Error("progress store: not open; " + changes + " kept in memory only");
        }
        return false;
    }
    int rc = WriteChanges();
    if (rc != SQLITE_OK && IsStoreDamage(rc)) {
        // The file went bad while open. Memory holds every value, so a new file loses nothing.
        const std::string reason = lastError_;
        TouchAll();
        Disconnect();
        if (logFailures && WriteSalvage(reason)) {
            rc = ConnectForWriting(path_);
            if (rc == SQLITE_OK) Log::Warn("progress store: rewrote every value to " + path_);
            reopenable_ = rc != SQLITE_OK;
            return true;  // the values are in the file either way
        }
        rc = SQLITE_CORRUPT;
    }
    if (rc == SQLITE_OK) {
        dirty_.clear();
        clearAll_ = false;
        return true;
    }
    if (logFailures) Log::Error("progress store: flush of " + changes + " failed: " + lastError_);
    return false;
}

std::uint64_t ProgressStore::Digest() const {
    // FNV-1a over each key and value with their lengths, so that no two contents run together.
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    const auto mixText = [&mix](const std::string& text) {
        const std::uint64_t size = text.size();
        mix(&size, sizeof size);
        mix(text.data(), text.size());
    };
    for (const auto& [key, value] : values_) {
        mixText(key);
        const auto type = static_cast<unsigned char>(value.index());
        mix(&type, 1);
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            mix(i, sizeof *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            const float v = std::isnan(*f) ? std::numeric_limits<float>::quiet_NaN() : *f;
            std::uint32_t bits = 0;
            std::memcpy(&bits, &v, sizeof bits);
            mix(&bits, sizeof bits);
        } else {
            mixText(std::get<std::string>(value));
        }
    }
    return hash;
}

void ProgressStore::TouchAll() {
    clearAll_ = true;
    for (const auto& [key, value] : values_) dirty_.insert(key);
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
