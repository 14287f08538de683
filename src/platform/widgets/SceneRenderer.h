#pragma once

namespace eng {

class Painter;

// Draws the world: roots in sort order, children in sibling order, group alpha multiplied down.
class SceneRenderer {
  public:
    static void Draw(Painter& painter);
};

}  // namespace eng
