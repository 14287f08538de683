#pragma once
#include <cstddef>
#include <memory>
#include <string>

namespace eng {

// A file's bytes mapped read-only into memory: pages are read from the page cache as they are
// touched, with no copy and no system call per read.
class MappedFile {
  public:
    // Null when the file cannot be opened or mapped (an empty file maps nothing).
    static std::unique_ptr<MappedFile> Open(const std::string& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const void* data() const { return m_data; }
    std::size_t size() const { return m_size; }

  private:
    MappedFile(const void* data, std::size_t size) : m_data(data), m_size(size) {}
    const void* m_data;
    std::size_t m_size;
};

}  // namespace eng
