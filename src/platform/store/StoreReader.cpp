#include "platform/store/StoreReader.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <deque>
#include <limits>
#include <utility>
#include <vector>

#include "platform/engine/DecimalText.h"

namespace eng {
namespace {

// Seeks into the unread stretches of a damaged table. Each costs two descents of the index, so
// even a wrecked file is salvaged in milliseconds.
constexpr int kMaxSeeks = 256;

// The columns of every walk over the table (the rowid only where the table has one).
enum Column : int { kRowid = 0, kKey = 1, kMarker = 2, kValue = 3 };

constexpr double kInt64Bound = 9223372036854775808.0;  // 2^63

std::string Bytes(sqlite3_stmt* st, int column) {
    const void* data = sqlite3_column_blob(st, column);
    const int size = sqlite3_column_bytes(st, column);
    return data ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size))
                : std::string();
}

bool SameName(const std::string& a, const char* b) {
    return std::equal(a.begin(), a.end(), b, b + std::char_traits<char>::length(b),
                      [](char x, char y) {
                          return std::tolower(static_cast<unsigned char>(x)) ==
                                 std::tolower(static_cast<unsigned char>(y));
                      });
}

std::optional<std::int64_t> Integral(double d) {
    if (!(d >= -kInt64Bound && d < kInt64Bound) || d != std::trunc(d)) return std::nullopt;
    return static_cast<std::int64_t>(d);
}

// `type` is the column's storage class, taken before any conversion changes it.
std::optional<std::int64_t> ExactInteger(sqlite3_stmt* st, int column, int type) {
    switch (type) {
        case SQLITE_INTEGER:
            return sqlite3_column_int64(st, column);
        case SQLITE_FLOAT:
            return Integral(sqlite3_column_double(st, column));
        case SQLITE_TEXT: {
            const std::string text = Bytes(st, column);
            std::int64_t v = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            if (ec == std::errc() && end == text.data() + text.size()) return v;
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

std::optional<double> ExactReal(sqlite3_stmt* st, int column, int type) {
    switch (type) {
        case SQLITE_INTEGER:
            return static_cast<double>(sqlite3_column_int64(st, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(st, column);
        case SQLITE_TEXT: {
            const std::string text = Bytes(st, column);
            double v = 0;
            const auto [end, ec] = RealFromChars(text.data(), text.data() + text.size(), v);
            if (ec == std::errc() && end == text.data() + text.size()) return v;
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

std::optional<std::string> AsText(sqlite3_stmt* st, int column, int type) {
    switch (type) {
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            return Bytes(st, column);
        case SQLITE_INTEGER:
            return std::to_string(sqlite3_column_int64(st, column));
        case SQLITE_FLOAT:
            // A number that a REAL column made of a text: "12" came back as 12.0.
            if (const auto whole = Integral(sqlite3_column_double(st, column)))
                return std::to_string(*whole);
            return Bytes(st, column);
        default:
            return std::nullopt;
    }
}

std::optional<StoredValue> InOwnClass(sqlite3_stmt* st, int column, int type) {
    switch (type) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_column_int64(st, column);
            // Beyond 32 bits the digits are kept, exactly, for the reader to convert.
            if (v < std::numeric_limits<std::int32_t>::min() ||
                v > std::numeric_limits<std::int32_t>::max())
                return std::to_string(v);
            return static_cast<std::int32_t>(v);
        }
        case SQLITE_FLOAT:
            return static_cast<float>(sqlite3_column_double(st, column));
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            return Bytes(st, column);
        default:
            return std::nullopt;
    }
}

// The value as the type its row names where it converts exactly, else in its own class.
std::optional<StoredValue> Convert(std::optional<std::int64_t> marker, sqlite3_stmt* st,
                                   int column) {
    const int type = sqlite3_column_type(st, column);
    if (marker == kStoredInt) {
        const auto v = ExactInteger(st, column, type);
        if (v && *v >= std::numeric_limits<std::int32_t>::min() &&
            *v <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(*v);
    } else if (marker == kStoredFloat) {
        // SQLite stores a NaN as NULL.
        if (type == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
        if (const auto v = ExactReal(st, column, type)) return static_cast<float>(*v);
    } else if (marker == kStoredString) {
        if (auto v = AsText(st, column, type)) return std::move(*v);
    }
    return InOwnClass(st, column, type);
}

// Rowids as 8 big-endian bytes with the sign bit flipped, so that byte order is number order.
std::string EncodeRowid(std::int64_t rowid) {
    const std::uint64_t u = static_cast<std::uint64_t>(rowid) ^ (std::uint64_t{1} << 63);
    std::string bytes(8, '\0');
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>(u >> (56 - 8 * i));
    return bytes;
}

std::int64_t DecodeRowid(const std::string& bytes) {
    std::uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u = u << 8 | static_cast<unsigned char>(bytes[i]);
    return static_cast<std::int64_t>(u ^ (std::uint64_t{1} << 63));
}

// A string strictly between a and b (a < b) in byte order: the two read as base-256 fractions
// and averaged. None when they are too close for one.
std::optional<std::string> Midpoint(const std::string& a, const std::string& b) {
    const std::size_t n = std::max(a.size(), b.size()) + 1;
    const auto digit = [](const std::string& s, std::size_t i) {
        return i < s.size() ? static_cast<unsigned char>(s[i]) : 0;
    };
    std::vector<int> sum(n);
    int carry = 0;
    for (std::size_t i = n; i-- > 0;) {
        const int s = digit(a, i) + digit(b, i) + carry;
        sum[i] = s & 0xff;
        carry = s >> 8;
    }
    std::string middle(n, '\0');
    for (std::size_t i = 0; i < n; ++i) {
        const int v = carry * 256 + sum[i];
        middle[i] = static_cast<char>(v / 2);
        carry = v % 2;
    }
    while (!middle.empty() && middle.back() == '\0') middle.pop_back();
    if (a < middle && middle < b) return middle;
    return std::nullopt;
}

}  // namespace

bool IsStoreDamage(int rc) {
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

StoreReader::~StoreReader() {
    for (sqlite3_stmt* st : {all_, allBackwards_, from_, before_}) sqlite3_finalize(st);
}

StoreContents StoreReader::Read() {
    // Lets SQLite read a file shorter than its header says (cut off by a full disk or an
    // interrupted copy) as far as it goes, and skip what it cannot make of the schema.
    sqlite3_exec(db_, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
    ReadTable();
    sqlite3_exec(db_, "PRAGMA writable_schema=OFF", nullptr, nullptr, nullptr);
    return std::move(contents_);
}

void StoreReader::ReadTable() {
    if (!FindTable() || !Prepare()) return;
    const Walk forward = Step(all_, std::nullopt, std::nullopt, false);
    if (forward.end == End::Failure) {
        // Not damage: the file cannot be read right now (locked, read-only, I/O). What was read
        // is not all there is, and must not be taken for it.
        const std::string error = contents_.error;
        contents_ = StoreContents();
        contents_.failure = forward.rc;
        contents_.error = error;
    } else if (forward.end == End::Damage) {
        contents_.damaged = true;
        if (order_ == Order::None || !PrepareSalvage()) return;
        const Walk backward = Step(allBackwards_, std::nullopt, forward.last, true);
        if (backward.end != End::Complete) FillGaps(forward.last, backward.last);
    }
}

bool StoreReader::FindTable() {
    // A new or empty file has no table yet; that is not damage. Garbage fails right here.
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(
        db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'kv'", -1, &st, nullptr);
    bool found = false;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        found = rc == SQLITE_ROW;
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_OK) Note(rc);
    return rc == SQLITE_OK && found;
}

bool StoreReader::Prepare() {
    struct Declared {
        std::string name, type;
        bool notNull;
        int pk;
    };
    std::vector<Declared> columns;
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA table_info(kv)", -1, &st, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        columns.push_back({Bytes(st, 1), Bytes(st, 2), sqlite3_column_int(st, 3) != 0,
                           sqlite3_column_int(st, 5)});
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        Note(rc);
        return false;
    }
    // A table WITHOUT ROWID has none to select.
    rc = sqlite3_prepare_v2(db_, "SELECT rowid FROM kv", -1, &st, nullptr);
    const bool hasRowid = rc == SQLITE_OK;
    sqlite3_finalize(st);

    const auto has = [&columns](const char* name) {
        return std::any_of(columns.begin(), columns.end(),
                           [name](const Declared& c) { return SameName(c.name, name); });
    };
    const auto is = [&columns](std::size_t i, const char* name, const char* type, bool notNull,
                               int pk) {
        const Declared& c = columns[i];
        return SameName(c.name, name) && SameName(c.type, type) && c.notNull == notNull &&
               c.pk == pk;
    };
    contents_.otherShape = hasRowid || columns.size() != 3 || !is(0, "key", "TEXT", true, 1) ||
                           !is(1, "type", "INTEGER", true, 0) || !is(2, "value", "", false, 0);
    if (!has("key") || !has("value")) return false;  // nothing here is a store value

    // The order the table is stored in, which walks follow and seeks go by.
    const bool keyIsTheKey = std::count_if(columns.begin(), columns.end(),
                                           [](const Declared& c) { return c.pk; }) == 1 &&
                             std::any_of(columns.begin(), columns.end(), [](const Declared& c) {
                                 return c.pk && SameName(c.name, "key");
                             });
    order_ = hasRowid ? Order::Rowid : keyIsTheKey ? Order::Key : Order::None;
    orderBy_ = order_ == Order::Rowid ? "rowid" : "key";
    select_ = std::string("SELECT ") + (order_ == Order::Rowid ? "rowid" : "NULL") + ", key, " +
              (has("type") ? "type" : "NULL") + ", value FROM kv";
    all_ = PrepareWalk(select_ + (order_ == Order::None ? "" : " ORDER BY " + orderBy_));
    return all_ != nullptr;
}

// Only a damaged table needs these.
bool StoreReader::PrepareSalvage() {
    allBackwards_ = PrepareWalk(select_ + " ORDER BY " + orderBy_ + " DESC");
    from_ = PrepareWalk(select_ + " WHERE " + orderBy_ + " >= ?1 ORDER BY " + orderBy_);
    before_ = PrepareWalk(select_ + " WHERE " + orderBy_ + " < ?1 ORDER BY " + orderBy_ + " DESC");
    return allBackwards_ && from_ && before_;
}

sqlite3_stmt* StoreReader::PrepareWalk(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr);
    if (rc == SQLITE_OK) return st;
    Note(rc);
    sqlite3_finalize(st);
    return nullptr;
}

StoreReader::Walk StoreReader::Step(sqlite3_stmt* st, const std::optional<Position>& from,
                                    const std::optional<Position>& stop, bool descending) {
    sqlite3_reset(st);
    if (from && order_ == Order::Rowid) sqlite3_bind_int64(st, 1, DecodeRowid(*from));
    if (from && order_ == Order::Key) {
        sqlite3_bind_text(st, 1, from->data(), static_cast<int>(from->size()), SQLITE_TRANSIENT);
    }
    Walk walk;
    Position at, last;  // two buffers that take turns, so that a row costs no allocation
    bool read = false;
    for (;;) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            walk.end = IsStoreDamage(rc) ? End::Damage : End::Failure;
            walk.rc = rc;
            if (contents_.error.empty()) contents_.error = sqlite3_errmsg(db_);
            break;
        }
        if (order_ == Order::Rowid) {
            at = EncodeRowid(sqlite3_column_int64(st, kRowid));
        } else {
            const auto* data = static_cast<const char*>(sqlite3_column_blob(st, kKey));
            at.assign(data ? data : "", static_cast<std::size_t>(sqlite3_column_bytes(st, kKey)));
        }
        if (stop && (descending ? at <= *stop : at >= *stop)) break;  // read before
        Keep(st);
        std::swap(at, last);
        read = true;
    }
    sqlite3_reset(st);
    if (read) walk.last = std::move(last);
    return walk;
}

void StoreReader::Keep(sqlite3_stmt* st) {
    auto key = AsText(st, kKey, sqlite3_column_type(st, kKey));
    auto value = Convert(ExactInteger(st, kMarker, sqlite3_column_type(st, kMarker)), st, kValue);
    if (key && value) {
        contents_.values.insert_or_assign(std::move(*key), std::move(*value));
    } else {
        ++contents_.unreadableRows;
    }
}

void StoreReader::FillGaps(const std::optional<Position>& low,
                           const std::optional<Position>& high) {
    // Open stretches (low, high) of the table not read yet; none is an end of the table.
    std::deque<std::pair<std::optional<Position>, std::optional<Position>>> gaps;
    gaps.emplace_back(low, high);
    // Breadth first, so that the seeks spread over every stretch rather than dig into one.
    for (int seeks = 0; !gaps.empty() && seeks < kMaxSeeks; ++seeks) {
        const auto [lo, hi] = gaps.front();
        gaps.pop_front();
        const std::optional<Position> middle = Between(lo, hi);
        if (!middle) continue;
        const Walk up = Step(from_, middle, hi, false);
        const Walk down = Step(before_, middle, lo, true);
        if (up.end == End::Failure || down.end == End::Failure) return;
        if (down.end == End::Damage) gaps.emplace_back(lo, down.last ? down.last : middle);
        if (up.end == End::Damage) gaps.emplace_back(up.last ? up.last : middle, hi);
    }
}

std::optional<StoreReader::Position> StoreReader::Between(
    const std::optional<Position>& low, const std::optional<Position>& high) const {
    if (order_ == Order::Rowid) {
        const Position a = low ? *low : EncodeRowid(std::numeric_limits<std::int64_t>::min());
        const Position b = high ? *high : EncodeRowid(std::numeric_limits<std::int64_t>::max());
        std::optional<Position> middle = Midpoint(a, b);
        if (!middle) return std::nullopt;
        middle->resize(8, '\0');  // rowids are whole: round down
        if (*middle <= a) return std::nullopt;
        return middle;
    }
    const Position a = low ? *low : Position();
    return Midpoint(a, high ? *high : Position(a.size() + 8, '\xff'));
}

void StoreReader::Note(int rc) {
    if (IsStoreDamage(rc)) {
        contents_.damaged = true;
    } else if (contents_.failure == SQLITE_OK) {
        contents_.failure = rc;
    }
    if (contents_.error.empty()) contents_.error = sqlite3_errmsg(db_);
}

}  // namespace eng
