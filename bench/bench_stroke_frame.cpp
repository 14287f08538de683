// One frame of the handwriting screen while a long stroke is being drawn: the live line holds
// 1,000 points and grows by one a frame, as under a finger (1,000 to 1,600 points). Headless at
// 720 x 1280 with the software renderer; median and 99th percentile frame time.
#include <cmath>

#include "../test/support/TempFolder.h"
#include "HeadlessScreen.h"
#include "platform/widgets/Widgets.h"

int main() {
    test_support::TempFolder data("bench-stroke");
    if (!bench::OpenScreen("WritePracticeScene", data.string())) return 1;
    eng::GameObject* view = eng::Find("WriteLineView");
    auto* line = view ? view->GetComponent<eng::Line>() : nullptr;
    if (!line) return 1;
    // A wandering stroke inside the writing box, in world units.
    auto point = [view](int i) {
        float t = i * 0.02f;
        eng::Vec2 local{200 * std::sin(t * 1.3f), 200 * std::cos(t * 0.7f)};
        eng::Vec2 w = view->LocalToWorld(local);
        return eng::Vec3{w.x, w.y, -2};
    };
    line->positions.clear();
    for (int i = 0; i < 1000; ++i) line->positions.push_back(point(i));
    bench::TimeFrames("handwriting screen, 1000-point stroke", 600,
                      [&](int i) { line->positions.push_back(point(1000 + i)); });
    return 0;
}
