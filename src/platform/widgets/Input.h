#pragma once
#include "platform/engine/Math.h"

namespace eng {

// A fingertip on a touch screen lands where the finger covers, not on one pixel; a mouse is
// exact.
enum class PointerKind { Mouse, Touch };

struct InputState {
    bool downThisFrame = false, upThisFrame = false, held = false, backThisFrame = false;
    Vec2 screen;
};

// The single pointer (mouse or first touch) and the back key, as seen by this frame.
class Input {
  public:
    static bool GetMouseButtonDown() { return s.downThisFrame; }
    static bool GetMouseButtonUp() { return s.upThisFrame; }
    static bool GetMouseButton() { return s.held; }
    static Vec2 MouseScreen() { return s.screen; }
    // The pointer in canvas (world) units through the camera.
    static Vec2 MouseWorld();
    static bool BackKeyDown() { return s.backThisFrame; }

    // Fed by the platform loop and the automation driver.
    static void BeginFrame();
    static void Press(Vec2 screen);
    static void Move(Vec2 screen);
    static void Release(Vec2 screen);
    static void Back() { s.backThisFrame = true; }
    static void Reset() { s = InputState{}; }

    // What the latest pointer event came from (the platform says; scripts choose).
    static PointerKind Kind() { return s_kind; }
    static void SetKind(PointerKind kind) { s_kind = kind; }

  private:
    static inline InputState s;
    static inline PointerKind s_kind = PointerKind::Mouse;
};

// The camera of the 720 x 1280 canvas, letterboxed in the window.
class Camera {
  public:
    static void SetWindowSize(int width, int height);
    static Vec2 ScreenToWorld(Vec2 screen);
    static Vec2 WorldToScreen(Vec2 world);
    // Canvas units per millimetre of the physical screen the canvas is letterboxed on (the
    // device's screen size and pixel size); 0 when the platform does not know its pixel size.
    static float UnitsPerMillimetre();
    static int WindowWidth() { return s_width; }
    static int WindowHeight() { return s_height; }

  private:
    static inline int s_width = 720, s_height = 1280;
};

}  // namespace eng
