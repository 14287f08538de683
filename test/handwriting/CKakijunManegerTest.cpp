/*
 * Checks that a keeper of stroke templates holds the strokes of its latest load and nothing else.
 * Each test loads templates by name, then compares the keeper's public lists and index getters
 * with expected counts or with a StrokeTemplate loaded separately. The resource root and the log
 * are shared by the whole process, so the fixture sets them before each test, then restores the
 * root and turns quiet off again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../support/TempFolder.h"
#include "handwriting/CKakijunManeger.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace {

// The keeper reads the generated templates of the build.
class KakijunManeger : public ::testing::Test {
  protected:
    void SetUp() override {
        // Read before SetRoot replaces it; otherwise TearDown would put back the test's own root.
        m_previousRoot = eng::Resources::Root();
        eng::Resources::SetRoot(KANA_ASSET_DIR);
        eng::Log::SetQuiet(true);
        eng::Log::ClearRecent();
        m_keeper.Awake();
    }
    void TearDown() override {
        eng::Log::SetQuiet(false);
        eng::Resources::SetRoot(m_previousRoot);
    }
    // The lists run in parallel, one entry per stroke, so a load or reset that forgets one of them
    // shows up as a differing length.
    void ExpectListSizes(std::size_t n) const {
        EXPECT_EQ(m_keeper.m_PolygonObj.size(), n);
        EXPECT_EQ(m_keeper.m_StartMarkPositionList.size(), n);
        EXPECT_EQ(m_keeper.m_StartMarkOffsetList.size(), n);
        EXPECT_EQ(m_keeper.m_StartMarkRadiusList.size(), n);
        EXPECT_EQ(m_keeper.m_EndMarkPositionList.size(), n);
        EXPECT_EQ(m_keeper.m_EndMarkRadiusList.size(), n);
        EXPECT_EQ(m_keeper.GetStrokeCount(), static_cast<int>(n));
    }
    // Every getter answers harmlessly for an index without a stroke.
    void ExpectNoStroke(int index) const {
        SCOPED_TRACE(index);
        EXPECT_FALSE(m_keeper.HasStroke(index));
        EXPECT_EQ(m_keeper.getPolygonCollider(index).pathCount(), 0u);
        // Even the origin, where the default marks lie, must be outside a region without paths.
        EXPECT_FALSE(m_keeper.getPolygonCollider(index).Contains({0, 0}));
        EXPECT_EQ(m_keeper.getStartMarkRadius(index), 0.f);
        EXPECT_EQ(m_keeper.getEndMarkRadius(index), 0.f);
        EXPECT_EQ(m_keeper.getStartMarkOffset(index), (eng::Vec2{}));
        EXPECT_EQ(m_keeper.getStartMarkPosition(index), (eng::Vec3{}));
        EXPECT_EQ(m_keeper.getEndMarkPosition(index), (eng::Vec3{}));
        EXPECT_TRUE(m_keeper.getGuide(index).empty());
    }
    CKakijunManeger m_keeper;
    std::string m_previousRoot;
};

TEST_F(KakijunManeger, StartsEmpty) {
    ExpectListSizes(0);
    ExpectNoStroke(0);
}

TEST_F(KakijunManeger, EachLoadReplacesTheWholeTemplate) {
    m_keeper.LoadPolygonColider2d("Kakujun/ku");
    ExpectListSizes(1);
    auto ku = StrokeTemplate::Load("Kakujun/ku");
    ASSERT_TRUE(ku);

    // No Initialize comes between the loads: ku has 1 stroke and gi 6, so a load that appended
    // would leave 7.
    m_keeper.LoadPolygonColider2d("Kakujun/gi");
    ExpectListSizes(6);
    auto gi = StrokeTemplate::Load("Kakujun/gi");
    ASSERT_TRUE(gi);
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const TemplateStroke& s = gi->strokes[k];
        EXPECT_EQ(m_keeper.getPolygonCollider(k).paths, s.region.paths);
        EXPECT_EQ(m_keeper.getStartMarkPosition(k), s.start.position);
        EXPECT_EQ(m_keeper.getStartMarkOffset(k), s.start.offset);
        EXPECT_EQ(m_keeper.getStartMarkRadius(k), s.start.radius);
        EXPECT_EQ(m_keeper.getEndMarkPosition(k), s.end.position);
        EXPECT_EQ(m_keeper.getEndMarkRadius(k), s.end.radius);
        EXPECT_EQ(m_keeper.getGuide(k), s.guide);
        // The list entries are the getters' answers.
        EXPECT_EQ(m_keeper.m_PolygonObj[k], &m_keeper.getPolygonCollider(k));
    }
    // Nothing of ku remains: its only stroke differs from gi's first.
    EXPECT_NE(m_keeper.getStartMarkPosition(0), ku->strokes[0].start.position);
    // With six strokes the valid indices are 0 to 5, so 6 is the first past the end and -1 the
    // last before the start.
    ExpectNoStroke(6);
    ExpectNoStroke(-1);
}

TEST_F(KakijunManeger, AMissingOrBrokenTemplateLeavesNoStrokes) {
    test_support::TempFolder dir("kakijun-maneger");
    ASSERT_FALSE(dir.path().empty());
    std::filesystem::create_directories(dir / "Kakujun");
    // The elements are never closed, so this file exists but cannot be parsed, while "none" has no
    // file at all.
    std::ofstream(dir / "Kakujun" / "broken.xml") << "<StrokeTemplate><Stroke><Region>";
    for (const char* name : {"Kakujun/none", "Kakujun/broken"}) {
        SCOPED_TRACE(name);
        // Each round first loads three good strokes, so that empty lists afterwards prove the
        // failed load dropped them.
        eng::Resources::SetRoot(KANA_ASSET_DIR);
        m_keeper.LoadPolygonColider2d("Kakujun/ka");
        ExpectListSizes(3);
        eng::Resources::SetRoot(dir.string());
        // Cleared after the good load, so a line naming the template can only come from the
        // failing one.
        eng::Log::ClearRecent();
        m_keeper.LoadPolygonColider2d(name);
        ExpectListSizes(0);
        ExpectNoStroke(0);
        bool logged = false;
        for (const std::string& line : eng::Log::Recent())
            logged = logged || line.find(name) != std::string::npos;
        EXPECT_TRUE(logged);
    }
}

TEST_F(KakijunManeger, InitializeEmptiesTheLists) {
    m_keeper.LoadPolygonColider2d("Kakujun/a");
    ExpectListSizes(3);
    // No load follows, so the reset alone must take the lists from three entries to none.
    m_keeper.Initialize();
    ExpectListSizes(0);
}

}  // namespace
