/*
 * Moves a pen along a polyline at distances measured along it, driven by a value tween from 0 to
 * 1. Each tween step turns its fraction into a distance, finds the point there, moves the hand,
 * reports the point and redraws the trail. The tween holds its own copy of the guide but plain
 * pointers to the hand and trail, which must outlive it.
 */
#include "handwriting/StrokeTrace.h"

#include <cmath>

#include "handwriting/PathGeometry.h"
#include "platform/widgets/Tweens.h"
#include "platform/widgets/Widgets.h"

namespace StrokeTrace {

namespace {
eng::Vec3 At(eng::Vec2 p) {
    return {p.x, p.y, 0};
}
// Trail points this far apart along the guide.
constexpr float kTrailStep = 4;
}  // namespace

float Length(const std::vector<eng::Vec2>& line) {
    return path_geometry::Length(line);
}

// Subtracts segment lengths from s until the rest fits in one. With segments of 3 and 4, s = 5
// leaves 2, halfway along the second.
eng::Vec2 PointAt(const std::vector<eng::Vec2>& line, float s) {
    if (line.empty()) return {};
    for (std::size_t i = 1; i < line.size(); ++i) {
        float seg = path_geometry::Distance(line[i - 1], line[i]);
        // Repeated points give a segment of length 0, which must not be divided by.
        if (s <= seg && seg > 0) return line[i - 1] + (line[i] - line[i - 1]) * (s / seg);
        s -= seg;
    }
    return line.back();
}

void Write(eng::Component& owner, const std::vector<eng::Vec2>& guide, float seconds,
           eng::GameObject* hand, eng::Vec3 markerOffset, eng::Line* trail,
           std::function<void(eng::Vec2)> onStep, std::function<void()> onDone) {
    const float length = Length(guide);
    // A tween still moving the hand would fight this one over localPosition.
    if (hand) eng::Tweens::Stop(*hand);
    if (trail) trail->positions.clear();
    eng::TweenOptions options;
    options.ease = eng::Ease::InOutQuad;
    options.onComplete = {owner, std::move(onDone)};
    eng::Tweens::ValueTo(
        owner, 0, 1, seconds,
        {owner,
         [guide, length, hand, markerOffset, trail, onStep = std::move(onStep)](float t) {
             eng::Vec2 p = PointAt(guide, t * length);
             if (hand) hand->localPosition = At(p) + markerOffset;
             if (onStep) onStep(p);
             if (!trail) return;
             // Rebuilt from the start on each step: at distance 10 the points lie at 0, 4 and 8,
             // then at the pen itself.
             trail->positions.clear();
             for (float s = 0; s < t * length; s += kTrailStep)
                 trail->positions.push_back(At(PointAt(guide, s)));
             trail->positions.push_back(At(p));
         }},
        options);
}

}  // namespace StrokeTrace
