#pragma once
// A journal of the store's flushes, for the test that kills the app at random moments and must
// then know what the last completed flush left in the file.
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

class ProgressStore;

// Appends a line to PATH for every stage of every flush of STORE: "begin DIGEST" before the
// write, "done DIGEST" or "failed DIGEST" after it (ProgressStore::Digest in hex). Each line is
// handed to the system before the flush goes on, so it outlives the process however that ends.
// False when PATH cannot be opened for appending.
bool AttachFlushJournal(ProgressStore& store, const std::string& path);

// What a journal says the file may hold.
struct FlushJournalReading {
    std::optional<std::uint64_t> lastDone;  // the last flush that completed
    std::optional<std::uint64_t> pending;   // a flush begun after it that never ended
};
// Reads the journal at PATH; lines it does not know (one cut short) are skipped.
FlushJournalReading ReadFlushJournal(const std::string& path);

}  // namespace eng
