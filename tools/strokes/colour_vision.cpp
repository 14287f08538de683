// Shows a picture as learners with each of the three dichromacies see it:
//   colour_vision IN.png OUT_PREFIX
// writes OUT_PREFIX-deuteranopia.png, OUT_PREFIX-protanopia.png and OUT_PREFIX-tritanopia.png.
// For looking at screenshots of the app's screens through each simulation.
#include <cstdio>
#include <string>

#include "ColourVision.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: colour_vision IN.png OUT_PREFIX\n");
        return 2;
    }
    strokes::Canvas picture(1, 1);
    if (!picture.ReadPng(argv[1])) {
        std::fprintf(stderr, "colour_vision: %s is not a PNG picture\n", argv[1]);
        return 1;
    }
    for (strokes::Dichromacy vision : strokes::kAllVisions) {
        if (vision == strokes::Dichromacy::None) continue;
        strokes::Canvas seen = picture;
        strokes::SimulateCanvas(seen, vision);
        std::string out =
            std::string(argv[2]) + "-" + std::string(strokes::VisionName(vision)) + ".png";
        if (!seen.WritePng(out)) {
            std::fprintf(stderr, "colour_vision: could not write %s\n", out.c_str());
            return 1;
        }
    }
    return 0;
}
