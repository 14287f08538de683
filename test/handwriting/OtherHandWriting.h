#pragma once
// The project's other font hands (our centrelines fitted to fonts other than the textbook one,
// written by tools/strokes/fit_hands into build/other-hands) and a hand's variation over them,
// shared by the tests that write every kana with them.
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "StrokeJudge.h"
#include "handwriting/StrokeTemplate.h"

namespace hands {

using judge::Line;

// The hands the build fits (tools/strokes/CMakeLists.txt): a longhand, a handwriting, a brush
// and a Mincho font.
inline const char* const kHandNames[] = {"longhand", "handwriting", "brush", "mincho"};

struct HandKana {
    std::vector<std::optional<Line>> strokes;  // nullopt: the fit failed
    std::vector<std::string> failures;
};

struct Hand {
    std::string name, error;
    std::map<std::string, HandKana> kana;  // by file name
};

// Reads build/other-hands/NAME.hand; ERROR says what is missing or broken.
Hand ReadHand(const std::string& name);

struct Box {
    eng::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    void Add(eng::Vec2 p);
    eng::Vec2 Centre() const { return (lo + hi) * 0.5f; }
};

// The fitted strokes mapped by their bounding box onto the box of the same strokes' guides.
std::vector<std::optional<Line>> OntoTemplate(const HandKana& hand, const StrokeTemplate& t);

// How a hand varies one writing of a kana: the whole kana scaled and turned about its centre,
// stretched along one direction, shifted, and every stroke given a smooth sideways wobble.
struct Variation {
    float scaleLow = 0.92f, scaleHigh = 1.08f;
    float turnDegrees = 4;
    float stretchLow = 1, stretchHigh = 1;  // along a direction drawn at random
    // The shift: up to this far in any direction, or (when BOX is positive) anywhere the
    // kana still fits in a box of that half size.
    float shift = 12;
    float box = 0;
    float wobble = 6;
};
std::vector<std::optional<Line>> Vary(const std::vector<std::optional<Line>>& strokes,
                                      std::mt19937& rng, const Variation& how = {});

}  // namespace hands
