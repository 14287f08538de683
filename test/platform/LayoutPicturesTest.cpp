// The pictures a screen layout names, read ahead of the screen so that they can be decoded
// while the window opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/DeepXml.h"
#include "../support/TempFolder.h"
#include "platform/engine/Resources.h"
#include "platform/widgets/Widgets.h"

namespace eng {
namespace {

struct LayoutCase {
    const char* name;
    std::string layout;  // empty: no file
    // The expected result: each picture once, at the place where it is first named. An empty list
    // covers a layout without image pictures as well as one that is missing or cannot be parsed.
    std::vector<std::string> pictures;
};

class LayoutPicturesTest : public ::testing::TestWithParam<LayoutCase> {
  protected:
    void SetUp() override {
        ASSERT_FALSE(m_dir.path().empty());
        // The root is shared by the whole process, so the old one is saved before it is replaced
        // and TearDown puts it back for later tests.
        m_previousRoot = Resources::Root();
        Resources::SetRoot(m_dir.string());
        std::filesystem::create_directories(m_dir.path() / "Scenes");
    }
    void TearDown() override { Resources::SetRoot(m_previousRoot); }
    test_support::TempFolder m_dir{"layout-pictures"};
    std::string m_previousRoot;
};

TEST_P(LayoutPicturesTest, NamesEachImagePictureOnceInLayoutOrder) {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before it is read below.
    if (!GetParam().layout.empty())
        std::ofstream(m_dir.path() / "Scenes" / "First.xml") << GetParam().layout;
    EXPECT_EQ(PicturesNamedInLayout("First"), GetParam().pictures);
}

// In the first case the second "A/one" is dropped and the circle, which has no sprite, adds
// nothing, leaving one, two, three. The malformed case expects nothing at all, although "A/one"
// stands before the error.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutPicturesTest,
    ::testing::Values(
        LayoutCase{"NestedAndRepeated",
                   R"(<Scene><Object><Image sprite="A/one"/><Object><Image sprite="A/two"/>
                      </Object></Object><Object><Image sprite="A/one"/><Image shape="circle"/>
                      </Object><Object><Image sprite="A/three"/></Object></Scene>)",
                   {"A/one", "A/two", "A/three"}},
        LayoutCase{"OnlyImagesCount",
                   R"(<Scene><Object sprite="A/object"><Text text="sprite"/></Object></Scene>)",
                   {}},
        LayoutCase{"Missing", "", {}},
        LayoutCase{"Malformed", R"(<Scene><Object><Image sprite="A/one"/></Scene>)", {}},
        LayoutCase{"NestedFarDeeperThanAnyLayout",
                   "<Scene>" + test_support::NestedXml(30000, R"(<Image sprite="A/deep"/>)") +
                       R"(<Image sprite="A/after"/></Scene>)",
                   {"A/deep", "A/after"}}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace eng
