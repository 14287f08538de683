/*
 * Checks how stroke templates are read from XML, first from text in memory and then from files.
 * The in-memory tests go through ParseText and look at the parsed strokes, at the hit tests of
 * regions and marks, and at the error text of refused input. The file tests write templates into a
 * temporary folder that serves as the resource root, load them by name and look for failures in
 * the recent log. Root and log settings are shared by the whole process, so the fixture sets them
 * before each file test and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../support/DeepXml.h"
#include "../support/TempFolder.h"
#include "handwriting/StrokeTemplate.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace {

using eng::Vec2;

// The first stroke carries every optional part and the second leaves them out, so one text covers
// both reading and defaults. The first region is a 20-unit square with a 4-unit square inside it.
const char* kTwoStrokes = R"(<StrokeTemplate kana="に" file="test">
  <Stroke>
    <Region><Path>-10,-10 10,-10 10,10 -10,10</Path><Path>-2,-2 2,-2 2,2 -2,2</Path></Region>
    <StartMark x="1" y="2" z="-3" offsetX="4" offsetY="5" radius="6"/>
    <EndMark x="7" y="8" z="9" offsetX="100" offsetY="100" radius="10"/>
    <Guide>0,0 5,5</Guide>
  </Stroke>
  <Stroke>
    <Region><Path>0,0 1,0 0,1</Path></Region>
    <StartMark x="0" y="0" radius="1"/>
    <EndMark x="1" y="1" radius="2"/>
  </Stroke>
</StrokeTemplate>)";

// Text that is not well-formed XML gets its own error here, so a caller finds a message whichever
// stage refuses the input.
std::optional<StrokeTemplate> ParseText(const std::string& text, std::string& error) {
    eng::XmlDocument doc;
    if (!doc.load_string(text.c_str())) {
        error = "not XML";
        return std::nullopt;
    }
    return StrokeTemplate::Parse(doc, error);
}

TEST(StrokeTemplate, ReadsRegionsMarksAndGuideOfEveryStroke) {
    std::string error;
    auto t = ParseText(kTwoStrokes, error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->kana, "に");
    EXPECT_EQ(t->file, "test");
    ASSERT_EQ(t->strokes.size(), 2u);
    const TemplateStroke& first = t->strokes[0];
    ASSERT_EQ(first.region.pathCount(), 2u);
    EXPECT_EQ(first.region.paths[0].size(), 4u);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(first.start.position, (eng::Vec3{1, 2, -3}));
    EXPECT_EQ(first.start.offset, (Vec2{4, 5}));
    EXPECT_FLOAT_EQ(first.start.radius, 6);
    EXPECT_EQ(first.end.position, (eng::Vec3{7, 8, 9}));
    EXPECT_FLOAT_EQ(first.end.radius, 10);
    // End marks carry no offset: an offset written in the file is not read.
    EXPECT_EQ(first.end.offset, (Vec2{0, 0}));
    EXPECT_EQ(first.guide, (std::vector<Vec2>{{0, 0}, {5, 5}}));
    // Optional parts default: z and offsets to zero, a missing guide to none.
    EXPECT_EQ(t->strokes[1].start.position, (eng::Vec3{0, 0, 0}));
    EXPECT_TRUE(t->strokes[1].guide.empty());
}

TEST(StrokeTemplate, RegionsAreEvenOddAndMarksAreOffsetCircles) {
    std::string error;
    auto t = ParseText(kTwoStrokes, error);
    ASSERT_TRUE(t) << error;
    const TemplateStroke& s = t->strokes[0];
    // Inside the outer square only, so it lies in one path and counts as covered.
    EXPECT_TRUE(s.region.Contains({8, 0}));
    EXPECT_FALSE(s.region.Contains({0, 0}));  // inside the second path: a hole
    EXPECT_FALSE(s.region.Contains({11, 0}));
    // The start circle is centred on position + offset (5, 7), radius 6.
    EXPECT_TRUE(s.start.Contains({5, 13}));
    // The bare position without its offset. It lies about 6.4 from the true centre (5, 7), just
    // beyond the radius of 6, so a circle that ignored the offset would fail here. The point above
    // lies exactly 6 away, which shows that the rim belongs to the mark.
    EXPECT_FALSE(s.start.Contains({1, 2}));
    // A region without paths contains nothing.
    EXPECT_FALSE(StrokeRegion{}.Contains({0, 0}));
}

TEST(StrokeTemplate, RejectsIncompleteOrMalformedTemplates) {
    // A complete stroke body without a guide, for the cases whose fault lies elsewhere in the
    // template.
    const std::string stroke = R"(<Region><Path>0,0 1,0 0,1</Path></Region>
        <StartMark x="0" y="0" radius="1"/><EndMark x="1" y="1" radius="1"/>)";
    struct Case {
        const char* why;
        std::string text;
    };
    // All of these are well-formed XML, so the refusal has to come from StrokeTemplate::Parse and
    // not from the XML reader. Some guard against lenient number reading: "1px" starts with a
    // valid number, and a NaN radius would slip past a check that only refuses values of zero or
    // less.
    const Case cases[] = {
        {"another root", "<Template><Stroke>" + stroke + "</Stroke></Template>"},
        {"no strokes", "<StrokeTemplate/>"},
        {"no region", R"(<StrokeTemplate><Stroke><StartMark x="0" y="0" radius="1"/>
            <EndMark x="1" y="1" radius="1"/></Stroke></StrokeTemplate>)"},
        {"a path of two points", R"(<StrokeTemplate><Stroke><Region><Path>0,0 1,0</Path></Region>
            <StartMark x="0" y="0" radius="1"/><EndMark x="1" y="1" radius="1"/></Stroke>
            </StrokeTemplate>)"},
        {"a point without its y", R"(<StrokeTemplate><Stroke><Region><Path>0,0 1 0,1</Path>
            </Region><StartMark x="0" y="0" radius="1"/><EndMark x="1" y="1" radius="1"/>
            </Stroke></StrokeTemplate>)"},
        {"a number with trailing text", R"(<StrokeTemplate><Stroke><Region>
            <Path>0,0 1px,0 0,1</Path></Region><StartMark x="0" y="0" radius="1"/>
            <EndMark x="1" y="1" radius="1"/></Stroke></StrokeTemplate>)"},
        {"no start mark", R"(<StrokeTemplate><Stroke><Region><Path>0,0 1,0 0,1</Path></Region>
            <EndMark x="1" y="1" radius="1"/></Stroke></StrokeTemplate>)"},
        {"no end mark", R"(<StrokeTemplate><Stroke><Region><Path>0,0 1,0 0,1</Path></Region>
            <StartMark x="1" y="1" radius="1"/></Stroke></StrokeTemplate>)"},
        {"a mark without radius", R"(<StrokeTemplate><Stroke><Region><Path>0,0 1,0 0,1</Path>
            </Region><StartMark x="0" y="0"/><EndMark x="1" y="1" radius="1"/></Stroke>
            </StrokeTemplate>)"},
        {"a zero radius", R"(<StrokeTemplate><Stroke><Region><Path>0,0 1,0 0,1</Path></Region>
            <StartMark x="0" y="0" radius="1"/><EndMark x="1" y="1" radius="0"/></Stroke>
            </StrokeTemplate>)"},
        {"a radius that is not a number", R"(<StrokeTemplate><Stroke><Region>
            <Path>0,0 1,0 0,1</Path></Region><StartMark x="0" y="0" radius="nan"/>
            <EndMark x="1" y="1" radius="1"/></Stroke></StrokeTemplate>)"},
        {"a broken guide",
         "<StrokeTemplate><Stroke>" + stroke + "<Guide>0,0 x,1</Guide></Stroke></StrokeTemplate>"},
        // One good stroke does not save a template whose second stroke is broken.
        {"a broken second stroke", "<StrokeTemplate><Stroke>" + stroke +
                                       "</Stroke><Stroke><Region/></Stroke></StrokeTemplate>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::string error;
        EXPECT_FALSE(ParseText(c.text, error));
        // A refusal must also say why, so an empty result alone is not enough.
        EXPECT_FALSE(error.empty());
    }
}

class StrokeTemplateFiles : public ::testing::Test {
  protected:
    // The old root is saved before the assertion because GoogleTest runs TearDown even when SetUp
    // fails, and TearDown would otherwise set an empty root. Quiet mode must still leave lines in
    // Log::Recent(), since Logged reads them there.
    void SetUp() override {
        m_previousRoot = eng::Resources::Root();
        ASSERT_FALSE(m_dir.path().empty());
        std::filesystem::create_directories(m_dir / "Kakujun");
        eng::Resources::SetRoot(m_dir.string());
        eng::Log::SetQuiet(true);
        eng::Log::ClearRecent();
    }
    void TearDown() override {
        eng::Log::SetQuiet(false);
        eng::Resources::SetRoot(m_previousRoot);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a test loads it.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(m_dir / "Kakujun" / (name + ".xml")) << text;
    }
    // Matches any part of a line, so tests depend on the template's name appearing in the message
    // and not on its wording.
    bool Logged(const std::string& part) const {
        for (const std::string& line : eng::Log::Recent())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    std::string m_previousRoot;
    // Built before SetUp and destroyed after TearDown, so the resource root has already been
    // restored when the folder object goes.
    test_support::TempFolder m_dir{"stroke-template"};
};

TEST_F(StrokeTemplateFiles, LoadsAGoodFile) {
    Write("ni", kTwoStrokes);
    auto t = StrokeTemplate::Load("Kakujun/ni");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->strokes.size(), 2u);
}

TEST_F(StrokeTemplateFiles, AMissingMalformedOrIncompleteFileIsLoggedAndGivesNothing) {
    // The first 200 bytes end inside the first start mark's tag, which leaves broken XML. The next
    // file is well-formed but has no strokes. The third gets its deep nesting just before the
    // closing root tag, so both strokes ahead of it are intact and must still not be returned.
    Write("cut", std::string(kTwoStrokes).substr(0, 200));
    Write("empty", "<StrokeTemplate kana=\"x\"/>");
    // Good strokes followed by nesting far deeper than any template.
    Write("deep", std::string(kTwoStrokes)
                      .replace(std::string(kTwoStrokes).rfind("</"), 0,
                               test_support::NestedXml(100000, "", "Note")));
    // The first name is never written and stands for the missing file.
    for (const char* name : {"Kakujun/none", "Kakujun/cut", "Kakujun/empty", "Kakujun/deep"}) {
        SCOPED_TRACE(name);
        // Cleared for each name, so the line found below must come from this load.
        eng::Log::ClearRecent();
        EXPECT_FALSE(StrokeTemplate::Load(name));
        EXPECT_TRUE(Logged(name));
    }
}

// The rewarded mini-lesson draws a kana from its template's guides: all of them or none, never
// a kana with a stroke missing or cut short.
TEST_F(StrokeTemplateFiles, GuidesComeWholeOrNotAtAll) {
    const std::string stroke = R"(<Region><Path>0,0 9,0 0,9</Path></Region>
        <StartMark x="0" y="0" radius="1"/><EndMark x="9" y="9" radius="1"/>)";
    // The first stroke always has a good guide, so a refused file shows that one bad stroke
    // discards the guides of the others as well.
    auto tmpl = [&](const std::string& guides) {
        return "<StrokeTemplate><Stroke>" + stroke + "<Guide>0,0 5,5</Guide></Stroke><Stroke>" +
               stroke + guides + "</Stroke></StrokeTemplate>";
    };
    Write("good", tmpl("<Guide>9,0 0,9 -3,4</Guide>"));
    // The fault sits in the middle point, where a reader that stopped at the first error would
    // return a guide cut short.
    Write("badpoint", tmpl("<Guide>9,0 5,x 0,9</Guide>"));
    // StrokeTemplate::Parse accepts a stroke without a guide, but LoadGuides must refuse it, since
    // that stroke would be missing from the drawing.
    Write("unguided", tmpl(""));
    // A single point parses as a number pair but gives no line to draw.
    Write("onepoint", tmpl("<Guide>9,0</Guide>"));
    // Guides come back in stroke order with their points in file order, one list per stroke.
    EXPECT_EQ(StrokeTemplate::LoadGuides("Kakujun/good"),
              (std::vector<std::vector<Vec2>>{{{0, 0}, {5, 5}}, {{9, 0}, {0, 9}, {-3, 4}}}));
    for (const char* name :
         {"Kakujun/badpoint", "Kakujun/unguided", "Kakujun/onepoint", "Kakujun/none"}) {
        SCOPED_TRACE(name);
        eng::Log::ClearRecent();
        // An empty list is the only sign of failure the caller gets, so the reason has to reach
        // the log.
        EXPECT_TRUE(StrokeTemplate::LoadGuides(name).empty());
        EXPECT_TRUE(Logged(name));
    }
}

}  // namespace
