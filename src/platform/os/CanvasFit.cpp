#include "platform/os/CanvasFit.h"

#include <algorithm>

namespace eng {

CanvasSize PortraitCanvas(int viewportWidth, int viewportHeight) {
    constexpr long long kWide = 720, kHigh = 1280;
    if (viewportWidth <= 0 || viewportHeight <= 0) return {};
    // In integers, so that a viewport of exactly those proportions is filled to the pixel.
    const long long width = std::min<long long>(viewportWidth, viewportHeight * kWide / kHigh);
    const long long height =
        std::min<long long>(viewportHeight, (width * kHigh + kWide / 2) / kWide);
    return {static_cast<int>(std::max(1LL, width)), static_cast<int>(std::max(1LL, height))};
}

}  // namespace eng
