#pragma once
// The store's file as files on the disk: its length against its header, the side files SQLite
// keeps beside it and the copies of damaged files kept aside.
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/StoreReader.h"

namespace eng {

// Why the file at PATH is not as long as its header says: a length that is not a whole number
// of pages, or another page count than the header's. Only where the file alone holds the store
// (no log or journal beside it with pages still to go in); none when it is as long as it should
// be, or not a database at all (SQLite says so itself).
std::optional<std::string> LengthProblem(const std::string& path);

// A log beside PATH holds pages that are not in the file yet.
bool LogHoldsPages(const std::string& path);

// Reads the file at PATH, whose length is wrong, without taking bytes that are not there for
// data: SQLite reads the missing bytes of a page as zeros, and a zero is a plausible count. The
// file is read twice, the missing bytes of its last page once zeros and once ones; a row counts
// only where both reads agree.
StoreContents ReadWithoutMissingBytes(const std::string& path);

// SQLite makes the shared-memory and log files with the permissions of the store file at that
// time. Left write-protected by a run on a write-protected store, they keep SQLite from ever
// writing the store again once it is writable: give them their owner's write permission back,
// or remove the shared-memory file (it only indexes the log, and is rebuilt). Only while the
// store file itself may be written. Returns what was done, for the log, or an empty string.
std::string RepairSideFiles(const std::string& path);

// The copies of damaged files moved aside from PATH (PATH + ".corrupt-<stamp>[-n]"), with the
// time each was moved aside; the newest last.
struct AsideCopy {
    std::string path;
    std::time_t movedAt;
};
std::vector<AsideCopy> AsideCopies(const std::string& path);
std::string AsideStamp(std::time_t when);  // the <stamp> of a copy moved aside at WHEN

// The latest change to the store at PATH: the file or its log. None when neither exists.
std::optional<std::time_t> LastChange(const std::string& path);

// Makes the renames and new files in the folder of PATH last (a power cut may lose them
// otherwise).
void SyncFolderOf(const std::string& path);

}  // namespace eng
