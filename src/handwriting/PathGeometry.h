#pragma once
// Lengths and distances of the paths the writing box works with (drawn strokes, guides,
// resampled shapes), in the box's units.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>

#include "platform/engine/Math.h"

namespace path_geometry {

inline float Distance(eng::Vec2 a, eng::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The length along POINTS, 0 for fewer than two.
inline float Length(std::span<const eng::Vec2> points) {
    float total = 0;
    for (std::size_t i = 1; i < points.size(); ++i) total += Distance(points[i - 1], points[i]);
    return total;
}

// How far P lies from the nearest point of the path through POINTS (the largest float when
// there are fewer than two).
inline float DistanceToPath(eng::Vec2 p, std::span<const eng::Vec2> points) {
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 1; i < points.size(); ++i) {
        const eng::Vec2 a = points[i - 1], d = points[i] - a;
        const float len2 = d.x * d.x + d.y * d.y;
        const float t =
            len2 > 0 ? std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2, 0.f, 1.f) : 0.f;
        const eng::Vec2 q = a + d * t - p;
        best = std::min(best, std::hypot(q.x, q.y));
    }
    return best;
}

}  // namespace path_geometry
