#pragma once
// The hand marker writing one stroke along its guide: the hand moves from the guide's start to
// its end and a trail grows behind it, narrowing back towards where it began, so that it reads
// as the hand's wake. The hint after three misses and the stroke-order play both write this way.
#include <functional>
#include <vector>

#include "platform/engine/Object.h"

namespace eng {
class Line;
}

namespace StrokeTrace {

float Length(const std::vector<eng::Vec2>& line);
// The point at arc length S along the line (clamped to its ends).
eng::Vec2 PointAt(const std::vector<eng::Vec2>& line, float s);

// Writes GUIDE in SECONDS as a value tween of OWNER (stopping OWNER's tweens stops it): HAND
// (may be null) follows the pen MARKER_OFFSET away from it, TRAIL (may be null) shows the part
// written so far, ONSTEP hears the pen's point, ONDONE runs when the pen reaches the end.
void Write(eng::Component& owner, const std::vector<eng::Vec2>& guide, float seconds,
           eng::GameObject* hand, eng::Vec3 markerOffset, eng::Line* trail,
           std::function<void(eng::Vec2)> onStep, std::function<void()> onDone);

}  // namespace StrokeTrace
