#pragma once
// A learner tracing the visible guide loosely, written through the real writing box: each
// stroke shifted as a whole, wobbling smoothly, begun a little off and lifted a little early or
// late; and the wrong strokes a learner makes, a stroke written backwards and the next stroke
// written in place of the current one, which the box must never take.
#include <map>
#include <random>
#include <string>
#include <vector>

#include "TracerDriver.h"
#include "platform/widgets/Input.h"

namespace tracer_test {

using Line = std::vector<eng::Vec2>;

struct Looseness {
    float shift;       // each stroke moved as a whole by up to this many units
    float stopsShort;  // lifted up to this share of the stroke's length before its end
};
constexpr float kWobble = 6;      // units sideways, smooth along the stroke
constexpr float kStartOff = 12;   // units: where the finger first lands, off the traced path
constexpr float kRunsOn = 0.10f;  // share of the stroke's length past its end
// The finger moves this far between two frames.
constexpr float kStepPerFrame = 8;

// One loose tracing of GUIDE, one point a frame.
Line LooseTrace(const Line& guide, const Looseness& loose, std::mt19937& rng);

struct Tally {
    int strokes = 0, accepted = 0, kana = 0, completed = 0;
    int reversedTried = 0, nextTried = 0;
    std::vector<std::string> wrongAccepted;                // "FILE stroke N backwards"...
    std::map<std::string, std::pair<int, int>> perStroke;  // "FILE N": accepted, tried

    double StrokeShare() const { return strokes ? double(accepted) / strokes : 0; }
    double KanaShare() const { return kana ? double(completed) / kana : 0; }
    // The strokes accepted least often, worst first: "ya 2 (85%)".
    std::string Worst(std::size_t count) const;
};

// Every handwriting kana written SEEDS times by a loose learner with the pointer KIND (a finger
// on a phone-sized screen, or a mouse); with WRONG, every stroke is first tried backwards (when
// its ends lie more than 90 units apart) and the next stroke in its place (where it is not alike
// the current one as a path).
Tally TraceEveryKana(eng::PointerKind kind, const Looseness& loose, int seeds, bool wrong);

}  // namespace tracer_test
