/*
 * Decodes sRGB channels to linear light, multiplies them by the matrix of a dichromacy and encodes
 * the result again, and measures how far apart two colours are in CIELAB. Simulate is the core:
 * DeltaE76Seen passes both colours through it before measuring, and SimulateCanvas applies it to a
 * picture pixel by pixel. Coded channels run from 0 to 255 and linear ones from 0 to 1, both as
 * doubles. No state is kept between calls.
 */
#include "ColourVision.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace strokes {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes, "A Physiologically-based Model for Simulation of Color Vision
// Deficiency", IEEE Transactions on Visualization and Computer Graphics 15(6), 2009: the
// published matrices for severity 1.0, applied to linear RGB.
constexpr Matrix kDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                                   {0.280085, 0.672501, 0.047413},
                                   {-0.011820, 0.042940, 0.968881}}};
// Each row sums to 1 within rounding (0.152286 + 1.052583 - 0.204868 = 1.000001), so equal linear
// channels stay equal and greys keep their shade.
constexpr Matrix kProtanopia = {{{0.152286, 1.052583, -0.204868},
                                 {0.114503, 0.786281, 0.099216},
                                 {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kTritanopia = {{{1.255528, -0.076749, -0.178779},
                                 {-0.078411, 0.930809, 0.147602},
                                 {0.004733, 0.691367, 0.303900}}};

double ToLinear(double channel) {
    double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Clamps first because a matrix can push a channel out of range: pure red through kTritanopia
// gives 1.2556 in red and -0.0784 in green, which become 255 and 0.
double FromLinear(double linear) {
    double l = std::clamp(linear, 0.0, 1.0);
    return 255.0 * (l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1 / 2.4) - 0.055);
}

const Matrix* MatrixOf(Dichromacy vision) {
    switch (vision) {
        case Dichromacy::Deuteranopia:
            return &kDeuteranopia;
        case Dichromacy::Protanopia:
            return &kProtanopia;
        case Dichromacy::Tritanopia:
            return &kTritanopia;
        case Dichromacy::None:
            break;
    }
    // Null means no change of colour, so callers must test it before use.
    return nullptr;
}

std::array<double, 3> Lab(Srgb c) {
    const double r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
    // sRGB to XYZ (D65), divided by the white point.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    // The straight piece replaces the cube root near black, where the root's slope grows without
    // bound. f(0) = 4/29 gives black a lightness of 116 * 4/29 - 16 = 0.
    auto f = [](double t) {
        constexpr double d = 6.0 / 29.0;
        return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29.0;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

}  // namespace

std::string_view VisionName(Dichromacy vision) {
    switch (vision) {
        case Dichromacy::Deuteranopia:
            return "deuteranopia";
        case Dichromacy::Protanopia:
            return "protanopia";
        case Dichromacy::Tritanopia:
            return "tritanopia";
        case Dichromacy::None:
            break;
    }
    return "normal";
}

Srgb Over(Rgba color, double alpha, Rgba background) {
    auto mix = [alpha](double top, double under) { return alpha * top + (1 - alpha) * under; };
    return {mix(color.r, background.r), mix(color.g, background.g), mix(color.b, background.b)};
}

bool ParseHexColour(std::string_view text, Rgba& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    std::string digits(text.substr(1));
    // Checked before strtoul, which would otherwise accept leading spaces, a sign or an 0x prefix
    // and stop quietly at the first bad character.
    if (digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    unsigned long v = std::strtoul(digits.c_str(), nullptr, 16);
    // Six digits get an opaque alpha appended, so both lengths share one byte layout: #102030
    // becomes 0x102030FF and unpacks to 16, 32, 48, 255.
    if (digits.size() == 6) v = (v << 8) | 0xFF;
    out = {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
           static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
    return true;
}

Srgb Simulate(Srgb color, Dichromacy vision) {
    const Matrix* m = MatrixOf(vision);
    // Rounds here too, so that differences for normal vision are also taken between whole channel
    // values.
    if (!m) return {std::round(color.r), std::round(color.g), std::round(color.b)};
    const std::array<double, 3> in = {ToLinear(color.r), ToLinear(color.g), ToLinear(color.b)};
    std::array<double, 3> out{};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) out[row] += (*m)[row][col] * in[col];
    return {std::round(FromLinear(out[0])), std::round(FromLinear(out[1])),
            std::round(FromLinear(out[2]))};
}

double DeltaE76(Srgb a, Srgb b) {
    auto la = Lab(a), lb = Lab(b);
    // Black against white comes to about 100, nearly all of it from lightness.
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

double DeltaE76Seen(Srgb a, Srgb b, Dichromacy vision) {
    return DeltaE76(Simulate(a, vision), Simulate(b, vision));
}

void SimulateCanvas(Canvas& canvas, Dichromacy vision) {
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            Rgba p = canvas.Get(x, y);
            // The channels come back whole and within 0..255, so the casts below lose nothing.
            Srgb s = Simulate({double(p.r), double(p.g), double(p.b)}, vision);
            canvas.Set(x, y,
                       {static_cast<std::uint8_t>(s.r), static_cast<std::uint8_t>(s.g),
                        static_cast<std::uint8_t>(s.b), p.a});
        }
}

}  // namespace strokes
