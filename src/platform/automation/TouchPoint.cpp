#include "platform/automation/TouchPoint.h"

#include <algorithm>

#include "platform/widgets/Widgets.h"

namespace eng {

// A point inside the object's touch shape, in its local units: the shape's centre when that is
// inside, else the first inside point found on a coarse grid of its rect.
Vec2 TouchCenter(const GameObject& object) {
    for (auto& c : object.Components()) {
        if (!c->IsTouchShape()) continue;
        if (auto* box = dynamic_cast<BoxCollider*>(c.get())) return box->offset;
        if (auto* circle = dynamic_cast<CircleCollider*>(c.get())) return circle->offset;
        if (auto* polygon = dynamic_cast<PolygonCollider*>(c.get());
            polygon && !polygon->paths.empty()) {
            float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
            for (auto& p : polygon->paths[0]) {
                minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            }
            Vec2 mid{(minX + maxX) / 2, (minY + maxY) / 2};
            if (polygon->ContainsLocal(mid)) return mid;
            for (int i = 1; i < 20; ++i)
                for (int j = 1; j < 20; ++j) {
                    Vec2 p{minX + (maxX - minX) * i / 20, minY + (maxY - minY) * j / 20};
                    if (polygon->ContainsLocal(p)) return p;
                }
        }
        return {0, 0};
    }
    return {0, 0};
}

}  // namespace eng
