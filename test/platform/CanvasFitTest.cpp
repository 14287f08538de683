// The web page's canvas: the largest whole-pixel rectangle of the app's portrait proportions in
// the viewport, for phones held either way, desktop windows and the degenerate sizes a page can
// report while it is laid out.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "platform/os/CanvasFit.h"

namespace eng {
namespace {

struct FitCase {
    int viewportWidth, viewportHeight;
    int width, height;
    friend void PrintTo(const FitCase& c, std::ostream* out) {
        *out << c.viewportWidth << " x " << c.viewportHeight;
    }
};

class PortraitCanvasTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(PortraitCanvasTest, FillsTheViewportInTheAppsProportions) {
    const FitCase& c = GetParam();
    const CanvasSize size = PortraitCanvas(c.viewportWidth, c.viewportHeight);
    EXPECT_EQ(size.width, c.width) << c.viewportWidth << " x " << c.viewportHeight;
    EXPECT_EQ(size.height, c.height) << c.viewportWidth << " x " << c.viewportHeight;
    EXPECT_LE(size.width, std::max(0, c.viewportWidth));
    EXPECT_LE(size.height, std::max(0, c.viewportHeight));
}

INSTANTIATE_TEST_SUITE_P(
    Viewports, PortraitCanvasTest,
    ::testing::Values(FitCase{390, 844, 390, 693},    // a phone upright: its whole width
                      FitCase{844, 390, 219, 390},    // the same phone on its side: its height
                      FitCase{720, 1280, 720, 1280},  // exactly the proportions: every pixel
                      FitCase{360, 640, 360, 640}, FitCase{1920, 1080, 608, 1080},
                      FitCase{412, 915, 412, 732},
                      FitCase{400, 700, 394, 700},  // wider than the proportions: the whole height
                      FitCase{1, 1, 1, 1}, FitCase{0, 844, 0, 0}, FitCase{390, 0, 0, 0},
                      FitCase{-5, 100, 0, 0}));

}  // namespace
}  // namespace eng
