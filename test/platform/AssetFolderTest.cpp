#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "platform/shell/AssetFolder.h"

namespace {

namespace fs = std::filesystem;

struct LocateCase {
    const char* name;
    std::vector<const char*> folders;  // made under the fixture's root
    const char* file;                  // a plain file made there too, or nullptr
    const char* installed;             // relative to bin/
    const char* expected;              // relative to the root; nullptr: nothing found
};

// A build tree keeps its assets beside the executable; an installed tree has them under the
// prefix's share folder; the first wins when both are there.
TEST(AssetFolderTest, LocatesTheBuildTreeFirstThenTheInstalledFolder) {
    const std::vector<LocateCase> cases = {
        {"build tree", {"bin/assets"}, nullptr, "../share/kana-note", "bin/assets"},
        {"installed", {"bin", "share/kana-note"}, nullptr, "../share/kana-note", "share/kana-note"},
        {"both", {"bin/assets", "share/kana-note"}, nullptr, "../share/kana-note", "bin/assets"},
        {"trailing separator",
         {"bin", "share/kana-note"},
         nullptr,
         "../share/kana-note/",
         "share/kana-note"},
        {"neither", {"bin", "share"}, nullptr, "../share/kana-note", nullptr},
        // Without an installed place the executable's own folder must not pass for the assets.
        {"no installed place", {"bin"}, nullptr, "", nullptr},
        // A file where the folders should be is no asset folder.
        {"files in the way", {"bin", "share"}, "share/kana-note", "../share/kana-note", nullptr},
        {"file beside the executable",
         {"bin", "share/kana-note"},
         "bin/assets",
         "../share/kana-note",
         "share/kana-note"},
    };
    for (const LocateCase& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::TempFolder root(std::string("asset-folder-") + c.name);
        ASSERT_FALSE(root.path().empty());
        for (const char* folder : c.folders) fs::create_directories(root / folder);
        if (c.file) std::ofstream(root / c.file) << "not a folder";
        const std::string exeDir = (root / "bin").string() + "/";
        std::optional<std::string> found = eng::AssetFolder::Locate(exeDir, c.installed);
        if (!c.expected) {
            EXPECT_FALSE(found.has_value()) << *found;
            continue;
        }
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(*found, (root / c.expected).string());
    }
}

}  // namespace
