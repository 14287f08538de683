#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace eng {

// A value of the progress store: a 32-bit integer, a float or a string.
using StoredValue = std::variant<std::int32_t, float, std::string>;

// The store's file holds one table, kv, with a row per key. Its type column holds these
// numbers; they are part of the file format.
enum StoredType : int { kStoredInt = 1, kStoredFloat = 2, kStoredString = 3 };

// Clustered on the key, so that reading the table visits every page holding a value: a damaged
// page shows up when the store is opened, not later. The value column has no declared type, so
// SQLite keeps each value's own storage class (a float stays a REAL).
inline constexpr const char* kCreateStoreTable =
    "CREATE TABLE IF NOT EXISTS kv ("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

}  // namespace eng
