#include "platform/shell/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/os/Browser.h"

namespace eng {

DataFolderLock::Outcome DataFolderLock::Acquire(const std::string& folder) {
    Release();
    m_holderPid = 0;
    // In a browser every tab of the app sees the same folder, and the page's start-up code has
    // already asked the browser which tab holds it.
    if (Browser::OtherTabHoldsApp()) return Outcome::HeldByOther;
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    // Close-on-exec: a program the app starts (the browser for a link) must not inherit the
    // lock and keep the folder locked after the app has gone.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return Outcome::Unavailable;
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const bool other = errno == EWOULDBLOCK;
        if (other) {
            char text[24] = {};
            const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
            if (got > 0) m_holderPid = std::strtol(text, nullptr, 10);
        }
        ::close(fd);
        return other ? Outcome::HeldByOther : Outcome::Unavailable;
    }
    // Who holds it, for the second copy's message; the lock itself is the flock, not the text.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // The text is only a courtesy; the lock holds without it.
    }
    m_fd = fd;
    return Outcome::Held;
}

void DataFolderLock::Release() {
    if (m_fd < 0) return;
    ::close(m_fd);  // closing the only descriptor lets go of the flock
    m_fd = -1;
}

}  // namespace eng
