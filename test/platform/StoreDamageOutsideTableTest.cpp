// A fault the fuzz targets found: a store file damaged outside its table.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../support/TempFolder.h"
#include "platform/engine/Log.h"
#include "platform/store/ProgressStore.h"

namespace eng {
namespace {

// A file whose table reads well but whose pages elsewhere are damaged (found by fuzzing):
// adopted as it was, the flushes written into it were gone the next time it was opened.
TEST(StoreDamageOutsideTableTest, IsMovedAsideAtOpenSoThatFlushesSurvive) {
    test_support::TempFolder dir("store-damage-outside-table");
    ASSERT_FALSE(dir.path().empty());
    const std::string path = (dir / "progress.db").string();
    std::filesystem::copy_file(KANA_SOURCE_DIR "/test/fixtures/store/damaged-outside-table.db",
                               path);
    Log::SetQuiet(true);
    ProgressStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetInt("GameCoin", 120);
    ASSERT_TRUE(store.Flush());
    store.Close();
    ProgressStore reopened;
    ASSERT_TRUE(reopened.Open(path));
    Log::SetQuiet(false);
    EXPECT_EQ(reopened.GetInt("GameCoin", -1), 120);
    EXPECT_EQ(reopened.Keys().size(), 1u);
    bool movedAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        movedAside |= entry.path().filename().string().rfind("progress.db.corrupt-", 0) == 0;
    EXPECT_TRUE(movedAside);
}

}  // namespace
}  // namespace eng
