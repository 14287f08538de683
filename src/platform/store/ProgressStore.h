#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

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
    // there. A file that is not a store (not a database, damaged, or with a table of another
    // shape) is renamed to PATH + ".corrupt-<timestamp>", logged, and the store starts empty at
    // PATH. Returns false when no file can be used; the store then works in memory only.
    bool Open(const std::string& path);
    void Close();  // flushes, then closes; the values stay readable in memory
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

    bool HasKey(const std::string& key) const;
    Type TypeOf(const std::string& key) const;
    std::vector<std::string> Keys() const;  // sorted by bytes
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes every change since the last successful Flush in one transaction. On failure the
    // changes stay pending for the next Flush, and the failure is logged.
    bool Flush();
    std::size_t PendingChanges() const { return dirty_.size() + (clearAll_ ? 1 : 0); }

  private:
    using Value = std::variant<std::int32_t, float, std::string>;

    int Connect(std::map<std::string, Value>* load);  // opens path_, loads, prepares
    int Configure();
    int Load(std::map<std::string, Value>& into);
    void Disconnect();
    bool MoveAside(const std::string& reason);
    int WriteChanges();
    bool FlushImpl(bool logFailures);
    void Touch(const std::string& key) { dirty_.insert(key); }

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    std::map<std::string, Value> values_;
    std::set<std::string> dirty_;  // keys written or deleted since the last flush
    bool clearAll_ = false;        // DeleteAll since the last flush
    std::string lastError_;        // SQLite's message for the last failed call
};

}  // namespace eng
