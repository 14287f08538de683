// Which points of a polyline are drawn: corners stay, however few points draw them; straight
// runs and smooth curves lose points without moving the line.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/os/Painter.h"

namespace {

using eng::Vec2;

float DistanceToPolyline(Vec2 p, const std::vector<Vec2>& line) {
    float best = 1e9f;
    for (std::size_t i = 1; i < line.size(); ++i) {
        Vec2 a = line[i - 1], d = line[i] - a;
        float len2 = d.x * d.x + d.y * d.y;
        float t =
            len2 > 0
                ? std::fmax(0.f, std::fmin(1.f, ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2))
                : 0;
        Vec2 q = a + d * t;
        best = std::fmin(best, std::hypot(p.x - q.x, p.y - q.y));
    }
    return best;
}

struct Case {
    const char* what;
    std::vector<Vec2> points;
    float tolerance;  // how far a drawn line may pass from any original point
};

TEST(SimplifyForDrawing, KeepsTheShapeOfTheLine) {
    std::vector<Vec2> arc, straight, hook;
    for (int i = 0; i <= 200; ++i) {
        float a = i * 3.14159f / 200;
        arc.push_back({100 * std::cos(a), 100 * std::sin(a)});
    }
    for (int i = 0; i <= 100; ++i) straight.push_back({i * 3.f, i * 1.f});
    for (int i = 0; i <= 20; ++i) hook.push_back({0, 100 - i * 5.f});
    for (int i = 1; i <= 6; ++i) hook.push_back({i * 5.f, i * 5.f});
    const Case cases[] = {
        {"an arrow head of three points", {{-20, 15}, {0, 0}, {-20, -15}}, 0.01f},
        {"a zigzag of sparse points", {{0, 0}, {10, 10}, {20, 0}, {30, 10}, {40, 0}}, 0.01f},
        {"a dense half circle", arc, 2},
        {"a dense stroke with a sharp hook", hook, 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Vec2> drawn = eng::SimplifyForDrawing(c.points);
        EXPECT_EQ(drawn.front(), c.points.front());
        EXPECT_EQ(drawn.back(), c.points.back());
        for (Vec2 p : c.points) EXPECT_LE(DistanceToPolyline(p, drawn), c.tolerance);
    }
    // Straight runs keep one point every 60 units at most.
    std::vector<Vec2> drawn = eng::SimplifyForDrawing(straight);
    EXPECT_LE(drawn.size(), 8u);
    EXPECT_LT(eng::SimplifyForDrawing(arc).size(), arc.size() / 3);
}

}  // namespace
