#pragma once
// How colours look to a learner with one of the three dichromacies, and how far apart two
// colours look: for choosing mark and stroke colours that do not rely on red and green, and for
// seeing a screenshot through each simulation.
#include <array>
#include <string_view>

#include "Image.h"

namespace strokes {

enum class Dichromacy { None, Deuteranopia, Protanopia, Tritanopia };

inline constexpr std::array<Dichromacy, 4> kAllVisions = {
    Dichromacy::None, Dichromacy::Deuteranopia, Dichromacy::Protanopia, Dichromacy::Tritanopia};

std::string_view VisionName(Dichromacy vision);

// An sRGB colour with channels 0..255 (not rounded, so that blends stay exact).
struct Srgb {
    double r = 0, g = 0, b = 0;
};

// COLOR at ALPHA over the opaque BACKGROUND, blended in sRGB as the renderer blends.
Srgb Over(Rgba color, double alpha, Rgba background);
// An "#RRGGBB" or "#RRGGBBAA" colour (alpha in a); false when TEXT is neither.
bool ParseHexColour(std::string_view text, Rgba& out);

// COLOR as VISION sees it, rounded to whole channel values as a picture would store it.
Srgb Simulate(Srgb color, Dichromacy vision);
// The CIE 1976 colour difference (Euclidean distance in CIELAB, D65 white) of two sRGB colours.
double DeltaE76(Srgb a, Srgb b);
// The difference of A and B once both are seen through VISION.
double DeltaE76Seen(Srgb a, Srgb b, Dichromacy vision);

// Every pixel of CANVAS as VISION sees it (alpha kept).
void SimulateCanvas(Canvas& canvas, Dichromacy vision);

}  // namespace strokes
