/*
 * Switches input kind, screen size and pixel pitch together, so strokes are measured on one
 * consistent device.
 */
#include "platform/automation/PointerDevice.h"

#include <cmath>

#include "platform/os/Device.h"

namespace eng {

namespace {
constexpr int kPhoneWidth = 390, kPhoneHeight = 844;
constexpr double kPhoneDiagonalInches = 6.1;
}  // namespace

void UsePointer(PointerKind kind) {
    Input::SetKind(kind);
    if (kind == PointerKind::Touch) {
        Device::SetScreenSize(kPhoneWidth, kPhoneHeight);
        // Diagonal in millimetres over diagonal in pixels: 154.94 / about 929.8, roughly 0.167 mm
        // a pixel.
        Device::SetMillimetresPerPixel(static_cast<float>(kPhoneDiagonalInches * 25.4 /
                                                          std::hypot(kPhoneWidth, kPhoneHeight)));
    } else {
        Device::SetScreenSize(720, 1280);
        Device::SetMillimetresPerPixel(0);
    }
}

}  // namespace eng
