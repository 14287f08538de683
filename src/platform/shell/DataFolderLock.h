#pragma once
#include <string>

namespace eng {

// One running copy of the app per data folder: two copies would each keep what they read at
// start and overwrite each other's progress. The lock is an flock on a file in the folder, so
// the system lets go of it when the process ends in any way (a crash or a kill leaves no stale
// lock behind). In a browser, where the folder is the site's storage, the tab that holds the
// app's lock is the one copy.
class DataFolderLock {
  public:
    enum class Outcome {
        Held,         // this process holds the folder
        HeldByOther,  // another copy of the app has the folder open
        Unavailable,  // the lock file cannot be made (a read-only folder): nothing to guard
    };
    static constexpr const char* kFileName = "app.lock";

    DataFolderLock() = default;
    ~DataFolderLock() { Release(); }
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Outcome Acquire(const std::string& folder);
    void Release();
    bool Held() const { return m_fd >= 0; }
    // The process id the holder wrote into the file, 0 when unknown (after HeldByOther).
    long HolderPid() const { return m_holderPid; }

  private:
    int m_fd = -1;
    long m_holderPid = 0;
};

}  // namespace eng
