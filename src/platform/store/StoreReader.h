#pragma once
#include <map>
#include <optional>
#include <string>

#include "platform/store/StoreFormat.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// Errors that mean the file is not a store we can use, as opposed to one we cannot reach right
// now (locked, I/O error, read-only).
bool IsStoreDamage(int rc);

// What a store file held, as far as it could be read.
struct StoreContents {
    std::map<std::string, StoredValue> values;
    int unreadableRows = 0;   // rows whose key or value has no store type
    bool otherShape = false;  // the table is not declared the way the store declares it
    bool damaged = false;     // parts of the file could not be read; rows there are lost
    int failure = 0;          // SQLITE_OK, or why nothing could be read (locked, read-only, I/O)
    std::string error;        // SQLite's message for the damage or the failure
};

// Reads every row of a store file that can be read.
//
// Whatever the columns' declared types: SQLite keeps a value in the storage class its column's
// affinity makes of it (a TEXT column turns 5 into "5", a REAL one turns "12" into 12.0), so a
// value is converted back to the type its row names where that is exact, and otherwise keeps
// its own storage class.
//
// And past damaged pages: a read that meets one ends there, so the rows beyond it are reached
// by reading backwards from the end and then by seeking into the unread stretches between,
// halving them, until every intact page between damaged ones has been found (or a bounded
// number of seeks is spent). Out of reach are only the rows that the table's index keeps
// between two damaged pages that are neighbours in key order: finding one takes a seek to its
// exact key.
class StoreReader {
  public:
    explicit StoreReader(sqlite3* db) : db_(db) {}
    ~StoreReader();
    StoreReader(const StoreReader&) = delete;
    StoreReader& operator=(const StoreReader&) = delete;

    StoreContents Read();

  private:
    // A row's place in the table's order: its key, or its rowid in an order-keeping encoding.
    using Position = std::string;
    enum class Order { Key, Rowid, None };
    enum class End { Complete, Damage, Failure };
    struct Walk {
        End end = End::Complete;
        int rc = 0;                    // SQLite's code where the walk broke off
        std::optional<Position> last;  // the last row read, in the walk's direction
    };

    void ReadTable();
    bool FindTable();
    bool Prepare();
    bool PrepareSalvage();
    sqlite3_stmt* PrepareWalk(const std::string& sql);
    Walk Step(sqlite3_stmt* st, const std::optional<Position>& from,
              const std::optional<Position>& stop, bool descending);
    void Keep(sqlite3_stmt* st);
    void FillGaps(const std::optional<Position>& low, const std::optional<Position>& high);
    std::optional<Position> Between(const std::optional<Position>& low,
                                    const std::optional<Position>& high) const;
    void Note(int rc);  // a failure to read the table at all

    sqlite3* db_;
    Order order_ = Order::None;
    std::string select_;                    // the columns of every walk
    std::string orderBy_;                   // the column the table is ordered by
    sqlite3_stmt* all_ = nullptr;           // every row in the table's order
    sqlite3_stmt* allBackwards_ = nullptr;  // every row, last first
    sqlite3_stmt* from_ = nullptr;          // rows at or after ?1
    sqlite3_stmt* before_ = nullptr;        // rows before ?1, last first
    StoreContents contents_;
};

}  // namespace eng
