#pragma once
// A fixture for tests of the progress store's file: a folder of its own holding "progress.db",
// the log quiet and its recent lines cleared, and the copies of damaged files moved aside.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "platform/engine/Log.h"

namespace test_support {

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Whether a line the log kept since the test began holds FRAGMENT.
inline bool Logged(const std::string& fragment) {
    for (const auto& line : eng::Log::Recent())
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

class StoreFolderTest : public ::testing::Test {
  protected:
    explicit StoreFolderTest(const char* folderName) : dir_(folderName) {}

    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        path_ = (dir_ / "progress.db").string();
        eng::Log::SetQuiet(true);
        eng::Log::ClearRecent();
    }
    void TearDown() override { eng::Log::SetQuiet(false); }

    // Files beside the store whose names start with "progress.db.corrupt-" and end there (no
    // log or shared-memory companions).
    std::vector<std::filesystem::path> AsideFiles() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("progress.db.corrupt-", 0) == 0 &&
                name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos)
                found.push_back(entry.path());
        }
        return found;
    }

    TempFolder dir_;
    std::string path_;
};

}  // namespace test_support
