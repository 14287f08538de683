#include "platform/os/TurnedDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/os/FrameFill.h"

namespace eng {

namespace {

// The frame pixels a turned rect covers, row by row: for the row through Y (pixel centres), the
// span where the local point of each pixel centre lies within [-HX,HX] x [-HY,HY] given by
// L(x) = L0 + x * DL.
struct RowSpan {
    float from, to;  // pixel centres' x, from <= x <= to
};

// Narrows SPAN to where LO <= P0 + x * DP <= HI.
void Narrow(RowSpan& span, float p0, float dp, float lo, float hi) {
    if (std::fabs(dp) < 1e-9f) {
        if (p0 < lo || p0 > hi) span = {1, 0};
        return;
    }
    const float inverse = 1 / dp;  // one division where two would do the same
    float a = (lo - p0) * inverse, b = (hi - p0) * inverse;
    if (a > b) std::swap(a, b);
    span.from = std::max(span.from, a);
    span.to = std::min(span.to, b);
}

// The part of SPAN where P0 + x * DP lies within the rounded rect of half extents HALF and
// corner radius R centred on the origin. The line meets the rect's bounds from one point to
// another; where either lies in a corner's square, the shape begins or ends where the line
// meets that corner's disc (the only way from the square into the shape is through the disc).
RowSpan RoundedSpan(RowSpan span, Vec2 p0, Vec2 dp, Vec2 half, float r) {
    Narrow(span, p0.x, dp.x, -half.x, half.x);
    Narrow(span, p0.y, dp.y, -half.y, half.y);
    if (span.from > span.to || r <= 0) return span;
    const float a = dp.x * dp.x + dp.y * dp.y;
    // The line's times within the disc of the corner whose square holds the point at time T;
    // false when the point is in no corner's square.
    auto corner = [&](float t, float& in, float& out) {
        const float x = p0.x + dp.x * t, y = p0.y + dp.y * t;
        if (std::fabs(x) <= half.x - r || std::fabs(y) <= half.y - r) return false;
        const float ox = p0.x - std::copysign(half.x - r, x);
        const float oy = p0.y - std::copysign(half.y - r, y);
        const float b = 2 * (dp.x * ox + dp.y * oy), c = ox * ox + oy * oy - r * r;
        const float discriminant = b * b - 4 * a * c;
        if (discriminant < 0 || a <= 0) {
            in = 1, out = 0;
            return true;
        }
        const float root = std::sqrt(discriminant);
        const float half2a = 0.5f / a;
        in = (-b - root) * half2a, out = (-b + root) * half2a;
        return true;
    };
    float in, out;
    RowSpan shape = span;
    if (corner(span.from, in, out)) {
        if (in > out) return {1, 0};
        shape.from = std::max(shape.from, in);
    }
    if (corner(span.to, in, out)) {
        if (in > out) return {1, 0};
        shape.to = std::min(shape.to, out);
    }
    return shape;
}

// The whole pixels of SPAN (pixel centres at whole x); false when none.
bool Pixels(RowSpan span, int& first, int& last) {
    if (span.from > span.to) return false;
    first = static_cast<int>(std::ceil(span.from));
    last = static_cast<int>(std::floor(span.to));
    return first <= last;
}

// The frame's rows and columns that the parallelogram TOFRAME makes of the local rect cover,
// within the clip.
bool Bounds(const SDL_Surface* frame, const Affine& toFrame, float x0, float y0, float x1, float y1,
            SDL_Rect& out) {
    const Vec2 corners[4] = {toFrame.Apply({x0, y0}), toFrame.Apply({x1, y0}),
                             toFrame.Apply({x1, y1}), toFrame.Apply({x0, y1})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    SDL_Rect box{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)), 0, 0};
    box.w = static_cast<int>(std::ceil(maxX)) - box.x + 1;
    box.h = static_cast<int>(std::ceil(maxY)) - box.y + 1;
    return SDL_IntersectRect(&box, &frame->clip_rect, &out);
}

inline Uint32* Row(SDL_Surface* frame, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(frame->pixels) + y * frame->pitch);
}

// V / 255 rounded, for V up to 255 * 255.
inline unsigned Div255(unsigned v) {
    v += 128;
    return (v + (v >> 8)) >> 8;
}

// D blended toward (R, G, B) by A (0-255).
inline Uint32 Blend(Uint32 d, unsigned r, unsigned g, unsigned b, unsigned a) {
    const unsigned inv = 255 - a;
    const unsigned dr = (d >> 16) & 255, dg = (d >> 8) & 255, db = d & 255;
    return Div255(dr * inv + r * a) << 16 | Div255(dg * inv + g * a) << 8 |
           Div255(db * inv + b * a);
}

}  // namespace

double FillTurnedRounded(SDL_Surface* frame, const Affine& toFrame, Vec2 half, float radius,
                         SDL_Color color, const Affine* hiddenBy) {
    Affine toLocal, toHider;
    if (color.a == 0 || !toFrame.Invert(toLocal)) return 0;
    if (hiddenBy && !hiddenBy->Invert(toHider)) hiddenBy = nullptr;
    // Local units a frame pixel spans; the rim is a pixel wide, its middle on the outline.
    const float perUnit = std::sqrt(std::fabs(toFrame.Determinant()));
    const float rim = 0.5f / perUnit;
    const float r = std::clamp(radius, 0.f, std::min(half.x, half.y));
    SDL_Rect box;
    if (!Bounds(frame, toFrame, -half.x - 2 * rim, -half.y - 2 * rim, half.x + 2 * rim,
                half.y + 2 * rim, box))
        return 0;
    auto coverage = [&](float lx, float ly) {
        // The signed distance from the rounded rect's outline, negative inside.
        const float qx = std::fabs(lx) - (half.x - r), qy = std::fabs(ly) - (half.y - r);
        const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
        const float outside = std::sqrt(ox * ox + oy * oy);
        const float d = outside + std::min(std::max(qx, qy), 0.f) - r;
        return std::clamp(0.5f - d * perUnit, 0.f, 1.f);
    };
    // Pixels with any coverage: centres within half a pixel outside the outline; wholly
    // covered ones: centres half a pixel inside it or more.
    const Vec2 outerHalf{half.x + rim, half.y + rim}, innerHalf{half.x - rim, half.y - rim};
    const float outerRadius = r + rim, innerRadius = std::max(0.f, r - rim);
    const Uint32 solid = SDL_MapRGB(frame->format, color.r, color.g, color.b);
    const float dx = toLocal.a, dy = toLocal.b;  // local change a pixel to the right
    double covered = 0;
    for (int y = box.y; y < box.y + box.h; ++y) {
        const Vec2 l0 = toLocal.Apply({0.5f, y + 0.5f});
        const RowSpan row{static_cast<float>(box.x), static_cast<float>(box.x + box.w - 1)};
        int first, last;
        if (!Pixels(RoundedSpan(row, l0, {dx, dy}, outerHalf, outerRadius), first, last)) continue;
        int innerFirst = last + 1, innerLast = last;
        if (innerHalf.x > 0 && innerHalf.y > 0 &&
            !Pixels(RoundedSpan(row, l0, {dx, dy}, innerHalf, innerRadius), innerFirst, innerLast))
            innerFirst = last + 1, innerLast = last;
        innerFirst = std::max(innerFirst, first);
        innerLast = std::min(innerLast, last);
        Uint32* pixels = Row(frame, y);
        auto blendRim = [&](int from, int to) {
            for (int x = from; x <= to; ++x) {
                const float c =
                    coverage(l0.x + dx * static_cast<float>(x), l0.y + dy * static_cast<float>(x));
                const unsigned a = static_cast<unsigned>(c * color.a + 0.5f);
                if (a > 0) pixels[x] = Blend(pixels[x], color.r, color.g, color.b, a);
                covered += c;
            }
        };
        auto fill = [&](int from, int to) {
            if (from > to) return;
            const SDL_Rect run{from, y, to - from + 1, 1};
            color.a == 255 ? FillFrame(frame, run, solid) : BlendFrame(frame, run, color);
            covered += run.w;
        };
        // What the shape drawn next wholly covers is left out, rim and inside alike.
        int hiddenFirst = last + 1, hiddenLast = last;
        if (hiddenBy) {
            const RowSpan whole{static_cast<float>(first), static_cast<float>(last)};
            const Vec2 h0 = toHider.Apply({0.5f, y + 0.5f});
            if (!Pixels(RoundedSpan(whole, h0, {toHider.a, toHider.b}, innerHalf, innerRadius),
                        hiddenFirst, hiddenLast))
                hiddenFirst = last + 1, hiddenLast = last;
        }
        // Runs of [FROM, TO] outside the hidden span, each given to DRAW.
        auto shown = [&](int from, int to, auto draw) {
            if (hiddenFirst > hiddenLast) return draw(from, to);
            draw(from, std::min(to, hiddenFirst - 1));
            draw(std::max(from, hiddenLast + 1), to);
        };
        if (innerFirst > innerLast) {
            shown(first, last, blendRim);
            continue;
        }
        shown(first, innerFirst - 1, blendRim);
        shown(innerLast + 1, last, blendRim);
        shown(innerFirst, innerLast, fill);
    }
    return covered;
}

bool CopyTurned(SDL_Surface* frame, const Affine& toFrame, SDL_Surface* pixels, SDL_Rect src,
                SDL_Color mod) {
    if (!pixels || pixels->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    Affine toTexels;
    if (mod.a == 0 || src.w <= 0 || src.h <= 0 || !toFrame.Invert(toTexels)) return true;
    SDL_Rect box;
    const float w = static_cast<float>(src.w), h = static_cast<float>(src.h);
    if (!Bounds(frame, toFrame, 0, 0, w, h, box)) return true;
    // Texel coordinates in 16.16 fixed point, stepped along each row.
    constexpr float kOne = 65536;
    const auto step = static_cast<std::int64_t>(std::lround(toTexels.a * kOne));
    const auto stepV = static_cast<std::int64_t>(std::lround(toTexels.b * kOne));
    const int lastX = src.w - 1, lastY = src.h - 1;
    const auto* base = static_cast<const Uint8*>(pixels->pixels) +
                       static_cast<std::ptrdiff_t>(src.y) * pixels->pitch + src.x * 4;
    const int pitch = pixels->pitch;
    auto texel = [&](int x, int y) {
        return reinterpret_cast<const Uint32*>(base + static_cast<std::ptrdiff_t>(y) * pitch)[x];
    };
    const unsigned mr = mod.r + 1u, mg = mod.g + 1u, mb = mod.b + 1u, ma = mod.a + 1u;
    const bool tinted = (mod.r & mod.g & mod.b & mod.a) != 255;
    for (int y = box.y; y < box.y + box.h; ++y) {
        const Vec2 t0 = toTexels.Apply({0.5f, y + 0.5f});
        RowSpan span{static_cast<float>(box.x), static_cast<float>(box.x + box.w - 1)};
        Narrow(span, t0.x, toTexels.a, 0, w);
        Narrow(span, t0.y, toTexels.b, 0, h);
        int first, last;
        if (!Pixels(span, first, last)) continue;
        // Sampled between texel centres: the texel whose centre lies up and left, and its
        // neighbours, weighted by the distance past it.
        std::int64_t u = std::llround((t0.x + toTexels.a * first - 0.5f) * kOne);
        std::int64_t v = std::llround((t0.y + toTexels.b * first - 0.5f) * kOne);
        Uint32* row = Row(frame, y);
        for (int x = first; x <= last; ++x, u += step, v += stepV) {
            const int iu = static_cast<int>(u >> 16), iv = static_cast<int>(v >> 16);
            const unsigned fu = static_cast<unsigned>(u >> 8) & 255,
                           fv = static_cast<unsigned>(v >> 8) & 255;
            Uint32 p00, p10, p01, p11;
            if (static_cast<unsigned>(iu) < static_cast<unsigned>(lastX) &&
                static_cast<unsigned>(iv) < static_cast<unsigned>(lastY)) {
                // Inside, the common case: the four texels without clamping.
                const auto* above = reinterpret_cast<const Uint32*>(
                                        base + static_cast<std::ptrdiff_t>(iv) * pitch) +
                                    iu;
                const auto* below =
                    reinterpret_cast<const Uint32*>(reinterpret_cast<const Uint8*>(above) + pitch);
                p00 = above[0], p10 = above[1], p01 = below[0], p11 = below[1];
            } else {
                const int x0 = std::clamp(iu, 0, lastX), x1 = std::clamp(iu + 1, 0, lastX);
                const int y0 = std::clamp(iv, 0, lastY), y1 = std::clamp(iv + 1, 0, lastY);
                p00 = texel(x0, y0), p10 = texel(x1, y0), p01 = texel(x0, y1), p11 = texel(x1, y1);
            }
            if (((p00 | p10 | p01 | p11) >> 24) == 0) continue;  // clear all round
            // Weights in 256ths that add up to 256 exactly.
            const unsigned w11 = fu * fv >> 8, w10 = fu - w11, w01 = fv - w11,
                           w00 = 256 - fu - fv + w11;
            unsigned r, g, b, a;
            if ((p00 & p10 & p01 & p11) >> 24 == 255) {
                // Opaque all round: red and blue side by side in one product, green in another.
                const Uint32 rb = ((p00 & 0xFF00FF) * w00 + (p10 & 0xFF00FF) * w10 +
                                   (p01 & 0xFF00FF) * w01 + (p11 & 0xFF00FF) * w11) >>
                                  8;
                const Uint32 gg = ((p00 & 0xFF00) * w00 + (p10 & 0xFF00) * w10 +
                                   (p01 & 0xFF00) * w01 + (p11 & 0xFF00) * w11) >>
                                  8;
                r = rb >> 16 & 255, g = gg >> 8 & 255, b = rb & 255, a = 255;
            } else {
                // Each texel's colour weighted by its alpha too, so that the colour of clear
                // texels (often black) does not darken the rim.
                const unsigned a00 = w00 * (p00 >> 24), a10 = w10 * (p10 >> 24),
                               a01 = w01 * (p01 >> 24), a11 = w11 * (p11 >> 24);
                const unsigned weight = a00 + a10 + a01 + a11;
                if (weight == 0) continue;
                // A text's texels share one colour and differ only in alpha: that colour, as
                // the weighting below would give it, without the division.
                const Uint32 colour = (p00 >> 24   ? p00
                                       : p10 >> 24 ? p10
                                       : p01 >> 24 ? p01
                                                   : p11) &
                                      0xFFFFFF;
                auto sameOrClear = [colour](Uint32 p) {
                    return (p >> 24) == 0 || (p & 0xFFFFFF) == colour;
                };
                if (sameOrClear(p00) && sameOrClear(p10) && sameOrClear(p01) && sameOrClear(p11)) {
                    r = colour >> 16, g = colour >> 8 & 255, b = colour & 255, a = weight >> 8;
                } else {
                    const float inverse = 1.f / static_cast<float>(weight);
                    auto channel = [&](int shift) {
                        return static_cast<unsigned>(
                            static_cast<float>(
                                (p00 >> shift & 255) * a00 + (p10 >> shift & 255) * a10 +
                                (p01 >> shift & 255) * a01 + (p11 >> shift & 255) * a11) *
                                inverse +
                            0.5f);
                    };
                    r = channel(16), g = channel(8), b = channel(0), a = weight >> 8;
                }
            }
            if (tinted) {
                r = r * mr >> 8, g = g * mg >> 8, b = b * mb >> 8, a = a * ma >> 8;
                if (a == 0) continue;
            }
            row[x] = a >= 255 ? (r << 16 | g << 8 | b) : Blend(row[x], r, g, b, a);
        }
    }
    return true;
}

}  // namespace eng
