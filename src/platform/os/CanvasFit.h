#pragma once

namespace eng {

// The canvas in a web page, in CSS pixels (the browser multiplies them by the device's pixel
// ratio for the drawing buffer, so it stays sharp).
struct CanvasSize {
    int width = 0;
    int height = 0;
};

// The largest canvas of the app's portrait proportions (720 x 1280) in whole pixels that fits
// a viewport of WIDTH x HEIGHT CSS pixels: the full width of a phone held upright, the full
// height of a wide screen or a phone turned on its side. {0, 0} for an empty viewport.
CanvasSize PortraitCanvas(int viewportWidth, int viewportHeight);

}  // namespace eng
