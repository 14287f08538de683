// The perfect writer: for every handwriting kana, writing each stroke along its template's guide
// through the real app completes the kana once; before each stroke, writing it backwards or
// writing the next stroke in its place is rejected.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "content/KanaSets.h"
#include "platform/engine/PointList.h"

namespace {

struct SetChoice {
    int setNumber;
    int script;    // PracticeIsHiragana
    int category;  // PracticeCategoryNumber
};

const SetChoice kHandwritingSets[] = {{0, 1, 1}, {1, 1, 2}, {3, 2, 1}, {4, 2, 2}};

// The guide points of every stroke of a template, as the script's point list ("x,y x,y ...").
std::vector<std::string> GuideStrokes(const std::string& file) {
    pugi::xml_document doc;
    std::vector<std::string> strokes;
    std::string path = std::string(KANA_ASSET_DIR) + "/Kakujun/" + file + ".xml";
    if (!doc.load_file(path.c_str())) return strokes;
    for (auto stroke : doc.child("StrokeTemplate").children("Stroke"))
        strokes.push_back(stroke.child("Guide").text().as_string());
    return strokes;
}

// Whether a guide's first and last points are further apart than a start mark is wide.
bool EndsApart(const std::string& guide) {
    auto points = eng::ParsePointList(guide);
    if (!points || points->empty()) return false;
    eng::Vec2 d = points->back() - points->front();
    return std::hypot(d.x, d.y) > 90;
}

std::string Script(const SetChoice& choice, std::vector<std::string>& problems) {
    std::ostringstream s;
    s << "store.set PracticeIsHiragana int " << choice.script << "\n"
      << "store.set PracticeCategoryNumber int " << choice.category << "\n";
    const auto& entries = KanaSetEntries(choice.setNumber);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto strokes = GuideStrokes(entries[i].fileName);
        if (static_cast<int>(strokes.size()) != entries[i].strokes) {
            problems.push_back(entries[i].fileName + ": template has " +
                               std::to_string(strokes.size()) + " guides, the catalogue " +
                               std::to_string(entries[i].strokes));
            continue;
        }
        s << "echo \"" << entries[i].fileName << "\"\n"
          << "store.set NihongoPracticeStartNumber int " << i << "\n"
          << "scene WritePracticeScene\n"
          << "wait 0.1\n";
        for (std::size_t k = 0; k < strokes.size(); ++k) {
            // A stroke whose ends lie apart cannot be started from its end; a closed one (a ring)
            // reads the same both ways.
            if (EndsApart(strokes[k]))
                s << "stroke.along WriteLineView guide reverse\n"
                  << "expect.field WriteLineView m_nWriteCount " << k << "\n";
            if (k + 1 < strokes.size())
                s << "stroke.along WriteLineView nextGuide\n"
                  << "expect.field WriteLineView m_nWriteCount " << k << "\n";
            s << "stroke WriteLineView " << strokes[k] << "\nwait 0.05\n";
        }
        s << "expect.store " << entries[i].fileName << "_PracticeCount 1\n";
    }
    return s.str();
}

class PerfectWriter : public ::testing::TestWithParam<SetChoice> {};

TEST_P(PerfectWriter, EveryKanaOfTheSetCompletesOnce) {
    std::vector<std::string> problems;
    std::string script = Script(GetParam(), problems);
    for (auto& p : problems) ADD_FAILURE() << p;

    test_support::TempFolder dir("perfect-writer-set" + std::to_string(GetParam().setNumber));
    ASSERT_FALSE(dir.path().empty());
    std::ofstream(dir / "perfect.kana") << script;
    std::string command = std::string(KANA_APP_PATH) + " --headless --script " +
                          (dir / "perfect.kana").string() + " --assets " + KANA_ASSET_DIR +
                          " --data-dir " + (dir / "data").string() + " > " +
                          (dir / "out.txt").string() + " 2>&1";
    int status = std::system(command.c_str());
    std::ifstream out(dir / "out.txt");
    std::stringstream log;
    log << out.rdbuf();
    std::string text = log.str();
    // The failing kana is the last one echoed before the failing line.
    EXPECT_EQ(status, 0) << text.substr(text.size() > 2000 ? text.size() - 2000 : 0);
}

INSTANTIATE_TEST_SUITE_P(HandwritingSets, PerfectWriter, ::testing::ValuesIn(kHandwritingSets),
                         [](const auto& choice) {
                             return "set" + std::to_string(choice.param.setNumber);
                         });

}  // namespace
