#pragma once
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace eng {

// A point inside the object's touch shape, in its local units: the shape's centre when that is
// inside, else the first inside point found on a coarse grid of its rect.
Vec2 TouchCenter(const GameObject& object);

}  // namespace eng
