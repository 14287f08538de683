/*
 * Holds an image as floating-point pixels whose colours are already multiplied by alpha, and
 * provides the drawing, resizing, blurring and recolouring done on them. Pixels enter through
 * FromSurface or the fills and leave through ToSurface, which divides alpha out again for SDL. The
 * shared rule is that a colour channel lies between 0 and its pixel's alpha; it lets blending and
 * resampling work as plain weighted sums. Steps that can break the rule pass through Clamped, and
 * work that needs true colours, such as Recolour, divides by alpha first and multiplies
 * afterwards.
 */
#include "RgbaImage.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace media {
namespace {

// A cubic kernel that is 1 at distance 0 and 0 at distances 1 and 2. It dips below zero between 1
// and 2 (-0.0625 at 1.5), which keeps edges crisp but lets results overshoot the valid range.
float CatmullRom(float t) {
    t = std::fabs(t);
    if (t < 1) return 1.5f * t * t * t - 2.5f * t * t + 1;
    if (t < 2) return -0.5f * t * t * t + 2.5f * t * t - 4 * t + 2;
    return 0;
}

// The first index can be negative and the last can pass the end of the image; Resized clamps them
// when it reads.
struct Tap {
    int first = 0;
    std::vector<float> weights;
};

// For every destination column (or row), the source pixels it reads and their weights.
std::vector<Tap> ResampleTaps(int srcSize, int dstSize) {
    const float scale = static_cast<float>(dstSize) / srcSize;
    const float widen = scale < 1 ? 1 / scale : 1;  // shrinking averages over more pixels
    const float support = 2 * widen;
    std::vector<Tap> taps(dstSize);
    for (int d = 0; d < dstSize; ++d) {
        // Maps the centre of a destination pixel to source coordinates. Shrinking 4 pixels to 2,
        // pixel 0 lands at 0.5 / 0.5 - 0.5 = 0.5, and with a support of 4 it reads source pixels
        // -3 to 4.
        const float centre = (d + 0.5f) / scale - 0.5f;
        const int lo = static_cast<int>(std::floor(centre - support)) + 1;
        const int hi = static_cast<int>(std::floor(centre + support));
        Tap& tap = taps[d];
        tap.first = lo;
        float sum = 0;
        for (int s = lo; s <= hi; ++s) {
            const float w = CatmullRom((s - centre) / widen);
            tap.weights.push_back(w);
            sum += w;
        }
        // Making the weights add up to 1 keeps flat areas at their original brightness.
        for (float& w : tap.weights) w /= sum;
    }
    return taps;
}

// Alpha is clamped first because it is the upper limit for the three colours.
Rgba Clamped(Rgba p) {
    p.a = std::clamp(p.a, 0.0f, 1.0f);
    p.r = std::clamp(p.r, 0.0f, p.a);
    p.g = std::clamp(p.g, 0.0f, p.a);
    p.b = std::clamp(p.b, 0.0f, p.a);
    return p;
}

// Blurs along the rows into a temporary buffer, then down the columns back into the input, which
// costs far less than a full square window. Pixels outside the image count as zero while the
// divisor stays 2r + 1, so shapes fade out near the border.
void BoxBlurAlpha(std::vector<float>& a, int w, int h, int r) {
    std::vector<float> tmp(a.size());
    const float norm = 1.0f / (2 * r + 1);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float sum = 0;
            for (int k = -r; k <= r; ++k) {
                const int xx = x + k;
                if (xx >= 0 && xx < w) sum += a[static_cast<size_t>(y) * w + xx];
            }
            tmp[static_cast<size_t>(y) * w + x] = sum * norm;
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float sum = 0;
            for (int k = -r; k <= r; ++k) {
                const int yy = y + k;
                if (yy >= 0 && yy < h) sum += tmp[static_cast<size_t>(yy) * w + x];
            }
            a[static_cast<size_t>(y) * w + x] = sum * norm;
        }
    }
}

// Expects straight colours from 0 to 1; gives hue in degrees, and saturation and lightness from 0
// to 1.
void RgbToHsl(float r, float g, float b, float& h, float& s, float& l) {
    const float mx = std::max({r, g, b});
    const float mn = std::min({r, g, b});
    l = (mx + mn) / 2;
    // For greys the hue is undefined and the divisions below would be by nearly zero, so hue and
    // saturation are set to 0.
    if (mx - mn < 1e-6f) {
        h = 0;
        s = 0;
        return;
    }
    const float d = mx - mn;
    s = l > 0.5f ? d / (2 - mx - mn) : d / (mx + mn);
    if (mx == r) {
        // Adding 6 when blue exceeds green keeps the hue from going negative: (1, 0, 0.5) gives
        // -0.5 + 6 = 5.5, or 330 degrees.
        h = (g - b) / d + (g < b ? 6 : 0);
    } else if (mx == g) {
        h = (b - r) / d + 2;
    } else {
        h = (r - g) / d + 4;
    }
    h *= 60;
}

// Here t is a fraction of a full turn. One wrap in each direction is enough, since HslToRgb passes
// a hue between 0 and 1 shifted by at most a third.
float HueToChannel(float p, float q, float t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0f / 6) return p + (q - p) * 6 * t;
    if (t < 0.5f) return q;
    if (t < 2.0f / 3) return p + (q - p) * (2.0f / 3 - t) * 6;
    return p;
}

void HslToRgb(float h, float s, float l, float& r, float& g, float& b) {
    if (s <= 0) {
        r = g = b = l;
        return;
    }
    // q is the highest and p the lowest channel value, and the hue decides where each channel
    // falls between them. Pure green (120, 1, 0.5) gives q = 1 and p = 0.
    const float q = l < 0.5f ? l * (1 + s) : l + s - l * s;
    const float p = 2 * l - q;
    const float hh = h / 360;
    r = HueToChannel(p, q, hh + 1.0f / 3);
    g = HueToChannel(p, q, hh);
    b = HueToChannel(p, q, hh - 1.0f / 3);
}

}  // namespace

Rgba MakeColour(int r, int g, int b, int a) {
    // Colours are stored multiplied by alpha: (255, 0, 0, 51) becomes red 0.2 with alpha 0.2.
    const float alpha = a / 255.0f;
    return {r / 255.0f * alpha, g / 255.0f * alpha, b / 255.0f * alpha, alpha};
}

RgbaImage::RgbaImage(int width, int height)
    : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * height) {}

// The caller keeps ownership of the surface; only the converted copy is freed here. The flag says
// whether its colours are already multiplied by alpha.
RgbaImage RgbaImage::FromSurface(SDL_Surface* surface, bool premultiplied) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    RgbaImage image(argb->w, argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are stepped by pitch, which is in bytes and may include padding, so the width
        // cannot be used instead.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            const Uint32 p = row[x];
            if (premultiplied) {
                // Clamping brings down any colour that exceeds its alpha, as the premultiplied
                // form requires.
                const float a = (p >> 24) / 255.0f;
                image.At(x, y) = Clamped({((p >> 16) & 0xFF) / 255.0f, ((p >> 8) & 0xFF) / 255.0f,
                                          (p & 0xFF) / 255.0f, a});
            } else {
                image.At(x, y) = MakeColour((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, p >> 24);
            }
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return image;
}

// Gives the smallest rectangle around the pixels whose alpha reaches the threshold. The maxima are
// inclusive, hence the + 1: ink in columns 3 to 7 is 5 wide. A maximum still at -1 means nothing
// qualified.
InkBounds RgbaImage::Ink(float threshold) const {
    int minX = m_width, minY = m_height, maxX = -1, maxY = -1;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (At(x, y).a < threshold) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) return {};
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// The area must lie inside the image, as a result of Ink does.
RgbaImage RgbaImage::Crop(const InkBounds& area) const {
    RgbaImage out(area.w, area.h);
    for (int y = 0; y < area.h; ++y) {
        for (int x = 0; x < area.w; ++x) out.At(x, y) = At(area.x + x, area.y + y);
    }
    return out;
}

RgbaImage RgbaImage::Mirrored() const {
    RgbaImage out(m_width, m_height);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) out.At(x, y) = At(m_width - 1 - x, y);
    }
    return out;
}

// Works in two passes, columns first and then rows, so each pixel needs two short sums instead of
// one over a whole square. Because colours are premultiplied, transparent pixels add no colour to
// the edges.
RgbaImage RgbaImage::Resized(int width, int height) const {
    const std::vector<Tap> columns = ResampleTaps(m_width, width);
    const std::vector<Tap> rows = ResampleTaps(m_height, height);
    RgbaImage wide(width, m_height);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Tap& tap = columns[x];
            Rgba sum;
            for (size_t k = 0; k < tap.weights.size(); ++k) {
                // Reads beyond the border repeat the edge pixel.
                const int sx = std::clamp(tap.first + static_cast<int>(k), 0, m_width - 1);
                const Rgba& p = At(sx, y);
                const float w = tap.weights[k];
                sum.r += p.r * w;
                sum.g += p.g * w;
                sum.b += p.b * w;
                sum.a += p.a * w;
            }
            // Left unclamped on purpose of precision: overshoot from the first pass can still
            // cancel out in the second, and the final result is clamped.
            wide.At(x, y) = sum;
        }
    }
    RgbaImage out(width, height);
    for (int y = 0; y < height; ++y) {
        const Tap& tap = rows[y];
        for (int x = 0; x < width; ++x) {
            Rgba sum;
            for (size_t k = 0; k < tap.weights.size(); ++k) {
                const int sy = std::clamp(tap.first + static_cast<int>(k), 0, m_height - 1);
                const Rgba& p = wide.At(x, sy);
                const float w = tap.weights[k];
                sum.r += p.r * w;
                sum.g += p.g * w;
                sum.b += p.b * w;
                sum.a += p.a * w;
            }
            out.At(x, y) = Clamped(sum);
        }
    }
    return out;
}

// Blends the source over this image, with its top-left corner at (x, y). Parts outside are
// skipped, so negative offsets are fine, and the padded shadows rely on that.
void RgbaImage::Composite(const RgbaImage& src, int x, int y, float opacity) {
    for (int sy = 0; sy < src.Height(); ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= m_height) continue;
        for (int sx = 0; sx < src.Width(); ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= m_width) continue;
            const Rgba& s = src.At(sx, sy);
            Rgba& d = At(dx, dy);
            // The share of the old pixel that stays visible: a solid source at opacity 0.5 keeps
            // half of it.
            const float keep = 1 - s.a * opacity;
            d.r = s.r * opacity + d.r * keep;
            d.g = s.g * opacity + d.g * keep;
            d.b = s.b * opacity + d.b * keep;
            d.a = s.a * opacity + d.a * keep;
        }
    }
}

void RgbaImage::FillRoundedRect(float x, float y, float w, float h, float radius, Rgba colour) {
    const float cx = x + w / 2, cy = y + h / 2;
    // Half the size of the inner rectangle whose corners are the centres of the rounding arcs. The
    // radius should not exceed half the shorter side.
    const float hx = w / 2 - radius, hy = h / 2 - radius;
    // One extra pixel on each side leaves room for the soft edge, and the limits keep the loops
    // inside the image.
    const int x0 = std::max(0, static_cast<int>(std::floor(x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(y)) - 1);
    const int x1 = std::min(m_width, static_cast<int>(std::ceil(x + w)) + 1);
    const int y1 = std::min(m_height, static_cast<int>(std::ceil(y + h)) + 1);
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            // Signed distance to the rounded rectangle, sampled at the pixel centre.
            const float qx = std::fabs(px + 0.5f - cx) - hx;
            const float qy = std::fabs(py + 0.5f - cy) - hy;
            const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
            const float dist = outside + std::min(std::max(qx, qy), 0.0f) - radius;
            // Turns distance into a one-pixel soft edge: half a pixel inside is fully covered, the
            // outline itself is half covered, and half a pixel outside is not covered.
            const float coverage = std::clamp(0.5f - dist, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            Rgba& d = At(px, py);
            const float keep = 1 - colour.a * coverage;
            d.r = colour.r * coverage + d.r * keep;
            d.g = colour.g * coverage + d.g * keep;
            d.b = colour.b * coverage + d.b * keep;
            d.a = colour.a * coverage + d.a * keep;
        }
    }
}

// The result is larger than this image by three radii on every side, so callers must draw it that
// much further up and left. A radius of 6 pads by 18.
RgbaImage RgbaImage::Shadow(int radius, Rgba colour) const {
    const int pad = radius * 3;
    const int w = m_width + 2 * pad, h = m_height + 2 * pad;
    std::vector<float> alpha(static_cast<size_t>(w) * h, 0.0f);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            alpha[static_cast<size_t>(y + pad) * w + x + pad] = At(x, y).a;
        }
    }
    // Three box blurs in a row come close to a Gaussian. Each spreads the shape by one radius,
    // which is why the padding is three radii.
    for (int pass = 0; pass < 3; ++pass) BoxBlurAlpha(alpha, w, h, radius);
    RgbaImage out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float a = alpha[static_cast<size_t>(y) * w + x];
            out.At(x, y) = {colour.r * a, colour.g * a, colour.b * a, colour.a * a};
        }
    }
    return out;
}

void RgbaImage::Recolour(float hueFrom, float hueTo, float turn, float saturation,
                         float lightness) {
    // The width of the hue range going upwards, also through zero: 330 to 30 gives 420 mod 360 =
    // 60. A full 0 to 360 would come out as 0, so it has its own flag.
    const float span = std::fmod(hueTo - hueFrom + 720, 360);
    const bool everyHue = hueTo - hueFrom >= 360;
    for (Rgba& p : m_pixels) {
        // Fully transparent pixels have no colour, and dividing by their alpha would fail.
        if (p.a <= 0) continue;
        float h, s, l;
        RgbToHsl(p.r / p.a, p.g / p.a, p.b / p.a, h, s, l);
        // Greys keep their look. Faint edge pixels carry too little colour to tell their hue,
        // so they follow along; otherwise the recoloured shape keeps a fringe of the old hue.
        const bool edge = p.a < 0.6f;
        if (!edge && s < 0.12f) continue;
        // Measures how far the hue lies past the start of the range. With 330 to 30, hue 350 is 20
        // along and is changed, while 180 is 210 along and is left alone.
        if (!edge && !everyHue && std::fmod(h - hueFrom + 720, 360) > span) continue;
        // Adding 720 keeps the value positive for turns down to -720, because fmod keeps the sign
        // of its argument.
        h = std::fmod(h + turn + 720, 360);
        s = std::clamp(s * saturation, 0.0f, 1.0f);
        l = std::clamp(l * lightness, 0.0f, 1.0f);
        float r, g, b;
        HslToRgb(h, s, l, r, g, b);
        p = {r * p.a, g * p.a, b * p.a, p.a};
    }
}

// The caller frees the returned surface, which is null if SDL could not create it.
SDL_Surface* RgbaImage::ToSurface() const {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_LockSurface(surface);
    for (int y = 0; y < m_height; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < m_width; ++x) {
            // Clamping keeps each channel at 255 or less after the division by alpha, so no value
            // spills into its neighbour's bits when packed.
            const Rgba p = Clamped(At(x, y));
            const auto channel = [&](float c) {
                return static_cast<Uint32>(std::lround(p.a > 0 ? c / p.a * 255 : 0));
            };
            const Uint32 a = static_cast<Uint32>(std::lround(p.a * 255));
            row[x] = (a << 24) | (channel(p.r) << 16) | (channel(p.g) << 8) | channel(p.b);
        }
    }
    SDL_UnlockSurface(surface);
    return surface;
}

bool RgbaImage::SavePng(const std::string& path) const {
    SDL_Surface* surface = ToSurface();
    // The null test comes first so that a failed conversion is never passed to the PNG writer; it
    // is reported like a failed write. SDL_FreeSurface accepts null.
    const bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace media
