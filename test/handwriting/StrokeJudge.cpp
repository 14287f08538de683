/*
 * Decides whether a pointer path counts as a given template stroke and supplies the geometry for
 * comparing paths. Judge walks the points once in drawing order against the stroke's region, start
 * mark and end mark, and TracerAccepts reduces its verdict to yes or no. The line helpers build on
 * Dist and hold no state, so calls can come in any order.
 */
#include "StrokeJudge.h"

#include <algorithm>
#include <cmath>

namespace judge {

float Dist(eng::Vec2 a, eng::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

float Length(const Line& line) {
    float total = 0;
    for (std::size_t i = 1; i < line.size(); ++i) total += Dist(line[i - 1], line[i]);
    return total;
}

// The step must be above zero. The carry is the distance walked since the last sample, so spacing
// runs on across corners: (0,0) (7,0) (14,0) at step 5 gives x = 0, 5, 10, then the end at 14.
Line Resample(const Line& line, float step) {
    if (line.empty()) return line;
    Line out{line.front()};
    float carry = 0;
    for (std::size_t i = 1; i < line.size(); ++i) {
        eng::Vec2 a = line[i - 1], b = line[i];
        float seg = Dist(a, b);
        for (float s = step - carry; s < seg; s += step) out.push_back(a + (b - a) * (s / seg));
        carry = std::fmod(carry + seg, step);
    }
    if (!(out.back() == line.back())) out.push_back(line.back());
    return out;
}

// A line of fewer than two points has no segment and yields 1e9.
float DistanceToLine(eng::Vec2 p, const Line& line) {
    float best = 1e9f;
    for (std::size_t i = 1; i < line.size(); ++i) {
        eng::Vec2 a = line[i - 1], d = line[i] - a;
        float len2 = d.x * d.x + d.y * d.y;
        float t =
            len2 > 0 ? std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2, 0.f, 1.f) : 0;
        best = std::min(best, Dist(p, a + d * t));
    }
    return best;
}

// Two rows suffice, as a cell needs only its left, upper and diagonal neighbours. The second line
// must not be empty.
float Frechet(const Line& a, const Line& b) {
    std::vector<float> row(b.size()), prev(b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < b.size(); ++j) {
            float d = Dist(a[i], b[j]);
            if (i == 0 && j == 0)
                row[j] = d;
            else if (i == 0)
                row[j] = std::max(row[j - 1], d);
            else if (j == 0)
                row[j] = std::max(prev[j], d);
            else
                row[j] = std::max(std::min({prev[j], prev[j - 1], row[j - 1]}), d);
        }
        std::swap(row, prev);
    }
    return prev.back();
}

Verdict Judge(const TemplateStroke& s, const Line& points) {
    if (points.size() < 2 || !s.region.Contains(points[0]) || !s.start.Contains(points[0]))
        return Verdict::kMissedStart;
    // The press frame already tests the end mark at the press point.
    bool reached = s.end.Contains(points[0]);
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Tested before the end mark, so an end mark point outside the region cannot complete the
        // stroke.
        if (!s.region.Contains(points[i]))  // leaving after the end mark counts
            return reached ? Verdict::kAccepted : Verdict::kLeftRegion;
        reached = reached || s.end.Contains(points[i]);
    }
    return reached ? Verdict::kAccepted : Verdict::kMissedEnd;
}

bool TracerAccepts(const TemplateStroke& s, const Line& points) {
    return Judge(s, points) == Verdict::kAccepted;
}

}  // namespace judge
