#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/store/StoreFormat.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

struct StoreContents;

// Everything the app remembers: one flat namespace of string keys holding 32-bit integers,
// floats or strings, kept in memory and written to a SQLite file by Flush.
//
// A key has the type it was last written with. A read with another type returns the read's
// default instead of converting: each key has one type by design, so a mismatch is a fault in
// the caller, and a conversion would hide it behind a plausible value.
//
// Single-threaded: the main loop owns the store.
class ProgressStore {
  public:
    enum class Type { None, Int, Float, String };

    ProgressStore() = default;
    ~ProgressStore();
    ProgressStore(const ProgressStore&) = delete;
    ProgressStore& operator=(const ProgressStore&) = delete;

    static ProgressStore& Instance();  // the app's store

    // Closes any open file, then loads every value of PATH into memory, replacing what was
    // there. A file that is damaged, not as long as its header says, or whose table is declared
    // otherwise than the store's is salvaged: every row that can be read is kept and written
    // to a new file, which then takes the place of the old one, renamed to PATH +
    // ".corrupt-<timestamp>"; all of it is logged. A salvage cut short by a kill is finished at
    // the next Open, and an empty store beside a copy moved aside at its last change is
    // recovered from that copy. Returns true when PATH is open for writing. Otherwise the store
    // works in memory: with the values read from a file that cannot be written now (read-only
    // mode, which writes and deletes nothing; later flushes try again where the whole file was
    // read), or empty when there is no file to read.
    bool Open(const std::string& path);
    void Close();  // flushes (or logs why it cannot), then closes; the values stay in memory
    bool IsOpen() const { return db_ != nullptr; }
    const std::string& Path() const { return path_; }

    // Reads never create a key.
    int GetInt(const std::string& key, int def) const;
    float GetFloat(const std::string& key, float def) const;
    std::string GetString(const std::string& key, const std::string& def) const;
    // Writes are visible to every later read at once and reach the file with the next Flush.
    void SetInt(const std::string& key, int v);
    void SetFloat(const std::string& key, float v);
    void SetString(const std::string& key, const std::string& v);

    // Copies the file as it is now to PATH + "." + LABEL + "-<timestamp>" (a name no file has),
    // so that a change that has to drop something of a stored value (a value converted to its
    // key's type) loses nothing the learner had. Call it before that change is flushed. False
    // (logged) when no file is open for writing or the copy fails.
    bool KeepCopy(const std::string& label, const std::string& reason);

    bool HasKey(const std::string& key) const;
    Type TypeOf(const std::string& key) const;
    std::vector<std::string> Keys() const;  // sorted by bytes
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes every change since the last successful Flush in one transaction. Returns true only
    // when nothing is left unwritten. On failure (read-only mode and no open file included) the
    // changes stay pending for the next Flush, and the failure is logged. A file removed while
    // open is noticed, and every value written to a new one.
    bool Flush();
    std::size_t PendingChanges() const { return dirty_.size() + (clearAll_ ? 1 : 0); }
    // The last flush left changes unwritten (until one writes them all).
    bool SaveFailing() const { return saveFailing_; }

    // Told around every write of the file: as it begins, when the values in memory are what
    // the file holds once it succeeds, and as it ends, done or failed. Tests that kill the app
    // journal these to know what the last completed write left in the file.
    enum class FlushStage { Begin, Done, Failed };
    using FlushObserver = std::function<void(FlushStage, const ProgressStore&)>;
    void SetFlushObserver(FlushObserver observer) { flushObserver_ = std::move(observer); }

    // A digest of every key, type and value (NaNs all alike): the same values give the same
    // digest, whether held in memory or read back from the file.
    std::uint64_t Digest() const;

  private:
    using Value = StoredValue;

    int Connect(const std::string& name, int flags);
    int Configure();  // write-ahead log, table and statements of a file open for writing
    int ConnectForWriting(const std::string& name);  // Connect and Configure, or nothing open
    bool OpenReadOnly(const std::string& reason);
    bool PassesQuickCheck(std::string& problem);
    bool KeepReadOnly(const std::string& reason, bool retryLater);
    bool Replace(const StoreContents& found);
    bool WriteSalvage(const std::string& reason);
    bool PutSalvageInPlace();
    void FinishSalvageCutShort();
    void RecoverFromAside();
    void Disconnect();
    bool MoveAside(const std::string& reason);
    int WriteChanges();
    bool FlushImpl(bool logFailures);
    void NoticeFileGone();
    bool Reopen();
    bool WriteAll(bool logFailures);
    void Touch(const std::string& key) { dirty_.insert(key); }
    void TouchAll();

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    std::map<std::string, Value> values_;
    std::set<std::string> dirty_;  // keys written or deleted since the last flush
    bool clearAll_ = false;        // DeleteAll since the last flush
    std::string lastError_;        // SQLite's message for the last failed call
    std::string readOnly_;         // why the file that was read cannot be written, if it cannot
    bool reopenable_ = false;      // memory holds the whole file: a flush may open it again
    bool saveFailing_ = false;     // the last flush failed
    FlushObserver flushObserver_;
};

}  // namespace eng
