/*
 * Maps a whole file for reading and ties the mapping to the object's lifetime.
 */
#include "platform/os/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

std::unique_ptr<MappedFile> MappedFile::Open(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    // Starting from MAP_FAILED lets a failed check and a failed mmap leave by the same path, after
    // the descriptor is closed. Mapping zero bytes is an error, hence the size test.
    void* data = MAP_FAILED;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        data =
            ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    // The mapping keeps the file's pages reachable on its own.
    ::close(fd);
    if (data == MAP_FAILED) return nullptr;
    return std::unique_ptr<MappedFile>(
        new MappedFile(data, static_cast<std::size_t>(info.st_size)));
}

MappedFile::~MappedFile() {
    ::munmap(const_cast<void*>(m_data), m_size);
}

}  // namespace eng
