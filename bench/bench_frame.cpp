// Frame time of a screen, headless at 720 x 1280 with the software renderer: median and 99th
// percentile over ten seconds of frames while the screen animates.
#include "../test/support/TempFolder.h"
#include "HeadlessScreen.h"

int main(int argc, char** argv) {
    std::string scene = argc > 1 ? argv[1] : "DemoScene";
    test_support::TempFolder data("bench-frame");
    if (!bench::OpenScreen(scene, data.string())) return 1;
    bench::TimeFrames(scene, 600);
    return 0;
}
