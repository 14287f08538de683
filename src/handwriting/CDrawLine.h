#pragma once
#include <vector>

#include "platform/engine/Object.h"

namespace eng {
class Line;
}

// One accepted stroke, drawn where the finger went.
class CDrawLine : public eng::Component {
  public:
    const char* ClassName() const override { return "CDrawLine"; }
    void Awake() override;
    void Publish(eng::FieldWriter& out) const override;
    // The line shows exactly these points, in order.
    void currentValue(const std::vector<eng::Vec3>& pList);

    eng::Line* line = nullptr;
    std::vector<eng::Vec3> pointsList;
};
