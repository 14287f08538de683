/*
 * Holds the state of the single pointer and converts between window pixels and canvas units.
 * Events set flags that last until BeginFrame clears them, so BeginFrame has to run before a
 * frame's events are fed in; the position and the held state carry over. Both camera conversions
 * use the same fit, which makes them inverses of each other.
 */
#include "platform/widgets/Input.h"

#include <algorithm>

#include "platform/os/Device.h"
#include "platform/os/Painter.h"

namespace eng {

Vec2 Input::MouseWorld() {
    return Camera::ScreenToWorld(s.screen);
}

void Input::BeginFrame() {
    s.downThisFrame = false;
    s.upThisFrame = false;
    s.backThisFrame = false;
}
void Input::Press(Vec2 screen) {
    s.screen = screen;
    s.held = true;
    s.downThisFrame = true;
}
void Input::Move(Vec2 screen) {
    s.screen = screen;
}
void Input::Release(Vec2 screen) {
    s.screen = screen;
    s.held = false;
    s.upThisFrame = true;
}

namespace {
struct Letterbox {
    float scale, offsetX, offsetY;
};
// The smaller ratio wins, so the whole canvas fits: a 1440 x 1280 window round a 720 x 1280 canvas
// gives scale 1 and offsets 360 and 0.
Letterbox Fit(int width, int height) {
    float scale = std::min(width / Painter::kCanvasWidth, height / Painter::kCanvasHeight);
    return {scale, (width - Painter::kCanvasWidth * scale) / 2,
            (height - Painter::kCanvasHeight * scale) / 2};
}
}  // namespace

void Camera::SetWindowSize(int width, int height) {
    s_width = std::max(1, width);
    s_height = std::max(1, height);
}

Vec2 Camera::ScreenToWorld(Vec2 screen) {
    Letterbox box = Fit(s_width, s_height);
    float lx = (screen.x - box.offsetX) / box.scale;
    float ly = (screen.y - box.offsetY) / box.scale;
    return {lx - Painter::kCanvasWidth / 2, Painter::kCanvasHeight / 2 - ly};
}

float Camera::UnitsPerMillimetre() {
    const float millimetresPerPixel = Device::MillimetresPerPixel();
    // The negated test also catches NaN.
    if (!(millimetresPerPixel > 0)) return 0;
    Letterbox box = Fit(std::max(1, Device::ScreenWidth()), std::max(1, Device::ScreenHeight()));
    return 1 / (box.scale * millimetresPerPixel);
}

Vec2 Camera::WorldToScreen(Vec2 world) {
    Letterbox box = Fit(s_width, s_height);
    float lx = world.x + Painter::kCanvasWidth / 2;
    float ly = Painter::kCanvasHeight / 2 - world.y;
    return {lx * box.scale + box.offsetX, ly * box.scale + box.offsetY};
}

}  // namespace eng
