#pragma once
#include <set>

namespace eng {

class GameObject;

// Routes the single pointer to touch shapes: enter and leave for every shape the pointer is
// over, press to the topmost shape under it, release to the object that took the press.
class PointerRouter {
public:
    void Route();
    void Reset();
    // The topmost active touch-shape object at a world point (nullptr when none).
    static GameObject* TopmostAt(float x, float y);

private:
    std::set<GameObject*> m_inside;
    GameObject* m_pressed = nullptr;
};

}  // namespace eng
