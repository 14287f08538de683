#pragma once
#include <cstdint>
#include <set>

namespace eng {

class GameObject;

// Routes the single pointer to touch shapes: enter and leave for every shape the pointer is
// over, press to the topmost shape under it, release to the object that took the press. A press
// on the content of a scroll view is followed by the view as well; when the view begins to drag,
// the pressed object hears a cancel instead of the release.
class PointerRouter {
  public:
    void Route();
    void Reset();
    // The topmost active touch-shape object at a world point (nullptr when none).
    static GameObject* TopmostAt(float x, float y);

  private:
    // Objects by serial, so that a new object at a destroyed one's address starts outside.
    std::set<std::uint64_t> m_inside;
    std::uint64_t m_pressed = 0;
    std::uint64_t m_pressedView = 0;  // the scroll view following the press, 0 for none
};

}  // namespace eng
