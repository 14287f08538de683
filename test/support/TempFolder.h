#pragma once
// A folder of its own for one fixture or benchmark run, under the system's temp folder and named
// kana-LABEL-PID-XXXXXX: runs side by side (CTest's parallel cases, two benchmark processes) never
// share it, so none can delete another's files. It is removed with its contents when it goes.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>

namespace test_support {

class TempFolder {
  public:
    // LABEL says whose folder it is (a test's name will do); characters that a file name
    // cannot hold become '_'.
    explicit TempFolder(std::string label) {
        std::replace_if(
            label.begin(), label.end(),
            [](unsigned char c) { return !std::isalnum(c) && c != '-' && c != '_'; }, '_');
        std::string pattern = (std::filesystem::temp_directory_path() /
                               ("kana-" + label + "-" + std::to_string(::getpid()) + "-XXXXXX"))
                                  .string();
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~TempFolder() {
        if (m_path.empty()) return;
        namespace fs = std::filesystem;
        // A test may leave a folder read-only (a store that cannot write there): the owner gets
        // the folders back before they go, as each is reached and before it is entered.
        std::error_code ec, entryError;
        fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ec);
        for (fs::recursive_directory_iterator it(m_path, ec), end; !ec && it != end;
             it.increment(ec))
            if (it->is_directory(entryError) && !it->is_symlink(entryError))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add,
                                entryError);
        fs::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Empty when the folder could not be made. The folder stands wherever a path is taken.
    const std::filesystem::path& path() const { return m_path; }
    operator const std::filesystem::path&() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const {
        return m_path / relative;
    }
    std::string string() const { return m_path.string(); }

  private:
    std::filesystem::path m_path;
};

}  // namespace test_support
