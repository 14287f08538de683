#pragma once
// The authored stroke sources (assets/strokes/*.strokes): each kana's strokes in writing order,
// each stroke a few points of its centreline from start to end in the 500 x 500 writing box
// (origin at the centre, y up), and the voicing marks relative to their own centre.
//
//   # comment
//   kana ka か                 file name and kana
//     stroke -150,120 -60,130 40,135 75,110! 60,-100
//   mark dakuten
//     stroke -12,14 6,-8
//
// A point ending in "!" is a corner: the curve through the points bends sharply there.
#include <map>
#include <string>
#include <vector>

#include "Image.h"

namespace strokes {

struct AuthoredStroke {
    Polyline points;
    std::vector<bool> corners;  // one flag per point
    int line = 0;               // where it was written, for messages
};

struct AuthoredShape {
    std::string name;  // file name of a kana, or the mark's name
    std::string kana;  // the kana itself (empty for marks)
    std::vector<AuthoredStroke> strokes;
    int line = 0;
};

struct StrokeSources {
    std::map<std::string, AuthoredShape> kana;   // by file name
    std::map<std::string, AuthoredShape> marks;  // "dakuten", "handakuten"
};

// Adds the shapes of one source file; false with a message naming SOURCENAME and the line.
bool ParseStrokeSource(const std::string& text, const std::string& sourceName, StrokeSources& out,
                       std::string& error);

// Adds every "*.strokes" file of FOLDER, in name order; false with a message naming the file.
bool LoadStrokeSources(const std::string& folder, StrokeSources& out, std::string& error);

// A smooth curve through the authored points (centripetal Catmull-Rom, broken at corners),
// sampled about every STEP units.
Polyline SmoothCurve(const AuthoredStroke& stroke, double step);

}  // namespace strokes
