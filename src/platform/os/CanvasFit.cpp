#include "platform/os/CanvasFit.h"

#include <algorithm>

namespace eng {

CanvasSize PortraitCanvas(int viewportWidth, int viewportHeight) {
    constexpr long long kWide = 720, kHigh = 1280;
    if (viewportWidth <= 0 || viewportHeight <= 0) return {};
    const long long w = viewportWidth, h = viewportHeight;
    // The side that runs out first is filled whole; the other, rounded to the nearest pixel,
    // stays within the viewport (a whole number at least the exact length).
    long long width = w, height = h;
    if (w * kHigh <= h * kWide)
        height = (w * kHigh + kWide / 2) / kWide;
    else
        width = (h * kWide + kHigh / 2) / kHigh;
    return {static_cast<int>(std::max(1LL, width)), static_cast<int>(std::max(1LL, height))};
}

}  // namespace eng
