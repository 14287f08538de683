#include "platform/store/StoreFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kHeaderSize = 100;
constexpr std::uintmax_t kLogHeaderSize = 32;  // a log without a single page in it

std::uint32_t BigEndian(const std::string& bytes, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// What the header of a store file says about its length.
struct Header {
    std::size_t pageSize = 0;
    std::optional<std::size_t> pages;  // none where the header's count is not kept up to date
};

std::optional<Header> ReadHeader(const std::string& bytes) {
    if (bytes.size() < kHeaderSize || bytes.compare(0, 16, std::string("SQLite format 3\0", 16)))
        return std::nullopt;
    Header header;
    const std::uint32_t size = BigEndian(bytes, 16, 2);
    header.pageSize = size == 1 ? 65536 : size;
    if (header.pageSize < 512 || header.pageSize > 65536 ||
        (header.pageSize & (header.pageSize - 1)) != 0)
        return std::nullopt;
    // The count is valid only where the file was last written by a version that keeps it: the
    // change counter and the "valid for" number then agree.
    const std::uint32_t pages = BigEndian(bytes, 28, 4);
    if (pages != 0 && BigEndian(bytes, 24, 4) == BigEndian(bytes, 92, 4)) header.pages = pages;
    return header;
}

// The first LIMIT bytes of the file at PATH (all of them for 0).
std::string ReadBytes(const std::string& path, std::size_t limit) {
    std::ifstream in(path, std::ios::binary);
    if (limit == 0) return std::string(std::istreambuf_iterator<char>(in), {});
    std::string bytes(limit, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(limit));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

std::uintmax_t SizeOr0(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// Reads a store image held in memory.
StoreContents ReadImage(const std::string& image) {
    StoreContents contents;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr);
    auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
    if (rc == SQLITE_OK && !buffer) rc = SQLITE_NOMEM;
    if (rc == SQLITE_OK) {
        std::memcpy(buffer, image.data(), image.size());
        rc = sqlite3_deserialize(db, "main", buffer, static_cast<sqlite3_int64>(image.size()),
                                 static_cast<sqlite3_int64>(image.size()),
                                 SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
        buffer = nullptr;  // SQLite owns it now, even when it failed
    }
    sqlite3_free(buffer);
    if (rc == SQLITE_OK) {
        contents = StoreReader(db).Read();
    } else {
        contents.failure = rc;
        contents.error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    }
    sqlite3_close(db);
    return contents;
}

bool SameValue(const StoredValue& a, const StoredValue& b) {
    if (a.index() != b.index()) return false;
    if (const auto* f = std::get_if<float>(&a)) {
        return std::memcmp(f, &std::get<float>(b), sizeof(float)) == 0;
    }
    return a == b;
}

bool Writable(const std::string& path) {
#ifdef _WIN32
    return _access(path.c_str(), 2) == 0;
#else
    return access(path.c_str(), W_OK) == 0;
#endif
}

std::time_t ToTimeT(fs::file_time_type when) {
#if defined(_LIBCPP_VERSION)
    // libc++ before 17 (the browser build's) has no file_clock::to_sys: the clocks' distance
    // now, to the second, is what a file's time needs.
    const auto since = when - fs::file_time_type::clock::now();
    return std::chrono::system_clock::to_time_t(
        std::chrono::system_clock::now() +
        std::chrono::duration_cast<std::chrono::system_clock::duration>(since));
#else
    return std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(when));
#endif
}

}  // namespace

bool LogHoldsPages(const std::string& path) {
    return SizeOr0(path + "-wal") > kLogHeaderSize;
}

std::optional<std::string> LengthProblem(const std::string& path) {
    // A log with pages in it or a journal holds what the file is still to become: the file's
    // length then says nothing (a checkpoint cut short leaves it shorter than its header).
    if (LogHoldsPages(path) || SizeOr0(path + "-journal") > 0) return std::nullopt;
    const std::uintmax_t size = SizeOr0(path);
    if (size == 0) return std::nullopt;
    const std::optional<Header> header = ReadHeader(ReadBytes(path, kHeaderSize));
    if (!header) return std::nullopt;
    if (const std::uintmax_t past = size % header->pageSize) {
        return "cut short or lengthened: " + std::to_string(past) + " bytes past its last whole " +
               std::to_string(header->pageSize) + "-byte page";
    }
    if (header->pages && *header->pages != size / header->pageSize) {
        return "its header counts " + std::to_string(*header->pages) + " pages, the file holds " +
               std::to_string(size / header->pageSize);
    }
    return std::nullopt;
}

StoreContents ReadWithoutMissingBytes(const std::string& path) {
    std::string bytes = ReadBytes(path, 0);
    const std::optional<Header> header = ReadHeader(bytes);
    if (!header) {
        StoreContents none;
        none.failure = SQLITE_NOTADB;
        none.error = "no store header";
        return none;
    }
    // Read as a file of its own, without the log it was written with.
    bytes[18] = bytes[19] = 1;
    // Only the last page needs its missing bytes: pages past the end of the file are missing
    // whole, and the reader takes a page it cannot find for damage.
    const std::size_t filePages = (bytes.size() + header->pageSize - 1) / header->pageSize;
    const std::size_t length = filePages * header->pageSize;
    std::string ones = bytes;
    bytes.resize(length, '\0');
    ones.resize(length, '\xff');
    StoreContents zeros = ReadImage(bytes);
    const StoreContents other = ReadImage(ones);
    if (zeros.failure != SQLITE_OK) return zeros;
    for (auto it = zeros.values.begin(); it != zeros.values.end();) {
        const auto found = other.values.find(it->first);
        const bool agreed = found != other.values.end() && SameValue(found->second, it->second);
        if (!agreed) ++zeros.unreadableRows;
        it = agreed ? std::next(it) : zeros.values.erase(it);
    }
    zeros.damaged = true;
    return zeros;
}

std::string RepairSideFiles(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec) || !Writable(path)) return "";
    std::string done;
    for (const char* suffix : {"-shm", "-wal"}) {
        const std::string side = path + suffix;
        if (!fs::exists(side, ec) || Writable(side)) continue;
        fs::permissions(side, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add,
                        ec);
        if (!done.empty()) done += "; ";
        if (Writable(side)) {
            done += "made the write-protected " + side + " writable";
        } else if (std::string(suffix) == "-shm" && fs::remove(side, ec)) {
            done += "removed the write-protected " + side;
        } else {
            done += "cannot make " + side + " writable";
        }
    }
    return done;
}

std::string AsideStamp(std::time_t when) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &when);
#else
    localtime_r(&when, &local);
#endif
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

std::vector<AsideCopy> AsideCopies(const std::string& path) {
    const fs::path store(path);
    const std::string prefix = store.filename().string() + ".corrupt-";
    struct Found {
        AsideCopy copy;
        int number;  // the -n of copies moved aside within one second
    };
    std::vector<Found> found;
    std::error_code ec;
    const fs::path folder = store.has_parent_path() ? store.parent_path() : fs::path(".");
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        std::tm t{};
        int number = 1;
        char rest = 0;
        const int read =
            std::sscanf(name.c_str() + prefix.size(), "%4d%2d%2d-%2d%2d%2d-%d%c", &t.tm_year,
                        &t.tm_mon, &t.tm_mday, &t.tm_hour, &t.tm_min, &t.tm_sec, &number, &rest);
        if (read != 6 && read != 7) continue;  // a side file of a copy, or another name
        t.tm_year -= 1900;
        t.tm_mon -= 1;
        t.tm_isdst = -1;
        found.push_back({{it->path().string(), std::mktime(&t)}, number});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.copy.movedAt != b.copy.movedAt ? a.copy.movedAt < b.copy.movedAt
                                                : a.number < b.number;
    });
    std::vector<AsideCopy> copies;
    for (const Found& f : found) copies.push_back(f.copy);
    return copies;
}

std::optional<std::time_t> LastChange(const std::string& path) {
    std::optional<std::time_t> latest;
    for (const std::string& file : {path, path + "-wal"}) {
        std::error_code ec;
        const fs::file_time_type when = fs::last_write_time(file, ec);
        if (ec) continue;
        const std::time_t t = ToTimeT(when);
        if (!latest || t > *latest) latest = t;
    }
    return latest;
}

void SyncFolderOf(const std::string& path) {
#ifndef _WIN32
    const fs::path parent = fs::path(path).parent_path();
    const int fd = open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
#endif
}

}  // namespace eng
