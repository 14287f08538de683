/*
 * Writes a line around each store flush and reads such a file back into the last completed digest
 * and a possibly unfinished one. Both sides rely on the same form, a stage word and sixteen hex
 * digits.
 */
#include "platform/store/FlushJournal.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/store/ProgressStore.h"

namespace eng {

bool AttachFlushJournal(ProgressStore& store, const std::string& path) {
    // Never closed: the store's last flush may come from its destructor at exit.
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) return false;
    store.SetFlushObserver([file](ProgressStore::FlushStage stage, const ProgressStore& s) {
        const char* word = stage == ProgressStore::FlushStage::Begin  ? "begin"
                           : stage == ProgressStore::FlushStage::Done ? "done"
                                                                      : "failed";
        // Zero padding keeps the length fixed: 0x1f becomes 000000000000001f.
        std::fprintf(file, "%s %016" PRIx64 "\n", word, s.Digest());
        std::fflush(file);
    });
    return true;
}

FlushJournalReading ReadFlushJournal(const std::string& path) {
    FlushJournalReading reading;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string stage, digest, extra;
        // The length check drops a line cut short, such as "done 12ab", which would otherwise
        // parse as a smaller digest.
        if (!(words >> stage >> digest) || (words >> extra) || digest.size() != 16) continue;
        std::uint64_t value = 0;
        if (std::sscanf(digest.c_str(), "%16" SCNx64, &value) != 1) continue;
        if (stage == "begin") {
            // Stays set if the journal ends here.
            reading.pending = value;
        } else if (stage == "done") {
            reading.lastDone = value;
            reading.pending.reset();
        } else if (stage == "failed") {
            // A failed flush leaves lastDone at the earlier digest.
            reading.pending.reset();
        }
    }
    return reading;
}

}  // namespace eng
