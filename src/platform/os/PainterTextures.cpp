/*
 * Measures, tints, blits, counts and frees the pixel data behind textures for the software
 * renderer. Blits into the frame go through a second surface, the runs, which MakeRuns creates on
 * demand and later calls reuse, so whichever of EncodeRuns and BlitRuns comes first pays for it.
 * MixOf and BakeTint work on 32-bit pixels in place and take alpha from the top eight bits.
 */
#include "platform/os/PainterTextures.h"

#include <algorithm>
#include <cmath>

namespace eng {

AlphaMix MixOf(SDL_Surface* argb) {
    AlphaMix mix{0, 0};
    // An empty or unlockable surface reports neither clear nor opaque pixels; returning here also
    // keeps the division below from meeting a zero pixel count.
    if (argb->w <= 0 || argb->h <= 0 || SDL_LockSurface(argb) != 0) return mix;
    long clear = 0, opaque = 0;
    // The box starts inside out, so right stays 0 if every pixel is clear. Right and bottom end
    // one past the last pixel: columns 3 to 5 give left 3, right 6, width 3.
    int left = argb->w, top = argb->h, right = 0, bottom = 0;
    for (int y = 0; y < argb->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            Uint32 a = row[x] >> 24;
            clear += a == 0;
            opaque += a == 255;
            if (a == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
        }
    }
    SDL_UnlockSurface(argb);
    double pixels = static_cast<double>(argb->w) * argb->h;
    SDL_Rect bounds =
        right > left ? SDL_Rect{left, top, right - left, bottom - top} : SDL_Rect{0, 0, 0, 0};
    return AlphaMix{clear / pixels, opaque / pixels, bounds};
}

bool BakeTint(SDL_Surface* argb, SDL_Color tint) {
    if (SDL_LockSurface(argb) != 0) return false;
    // Rounds down: 200 scaled by 128 is 25600 / 255 = 100, and scaling by 255 changes nothing.
    // Results stay within 255, so shifted channels cannot overlap.
    auto scale = [](Uint32 c, Uint8 by) { return c * by / 255; };
    for (int y = 0; y < argb->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            Uint32 p = row[x];
            row[x] = (scale(p >> 24, tint.a) << 24) | (scale((p >> 16) & 255, tint.r) << 16) |
                     (scale((p >> 8) & 255, tint.g) << 8) | scale(p & 255, tint.b);
        }
    }
    SDL_UnlockSurface(argb);
    return true;
}

namespace {
bool MakeRuns(const Texture& texture, bool blended) {
    if (!texture.pixels) return false;
    if (!texture.runs) {
        texture.runs = SDL_DuplicateSurface(texture.pixels);
        if (!texture.runs) return false;
        SDL_SetSurfaceRLE(texture.runs, 1);
    }
    // Set on every call, because the same runs serve blended and plain blits and keep the mode of
    // the last one.
    SDL_SetSurfaceBlendMode(texture.runs, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    return true;
}
}  // namespace

void EncodeRuns(const Texture& texture, SDL_Surface* frame, bool blended) {
    if (!frame || frame->format->BytesPerPixel != 4 || frame->w <= 0 || frame->h <= 0 ||
        !MakeRuns(texture, blended))
        return;
    // SDL encodes the runs for the surface blitted to, at the first blit: one pixel is blitted
    // and put back as it was.
    SDL_Rect clip;
    // A clip without the top left pixel would cut the blit to nothing and leave the runs
    // unencoded.
    SDL_GetClipRect(frame, &clip);
    SDL_SetClipRect(frame, nullptr);
    const Uint32 kept = *static_cast<Uint32*>(frame->pixels);
    SDL_Rect src{0, 0, 1, 1}, dst{0, 0, 1, 1};
    SDL_BlitSurface(texture.runs, &src, frame, &dst);
    *static_cast<Uint32*>(frame->pixels) = kept;
    SDL_SetClipRect(frame, &clip);
}

bool BlitRuns(const Texture& texture, SDL_Rect src, int x, int y, SDL_Surface* frame,
              bool blended) {
    if (!MakeRuns(texture, blended)) return false;
    SDL_Rect dst{x, y, src.w, src.h};
    return SDL_BlitSurface(texture.runs, &src, frame, &dst) == 0;
}

// Only the ring within a pixel of the rim is partly covered: the distance is taken there alone,
// with a margin that no rounding of the squares can cross.
DiscCoverage::DiscCoverage(int diameter)
    : r(diameter / 2.f), inside(r > 1 ? (r - 1) * (r - 1) : -1), outside((r + 1) * (r + 1)) {}

// For a diameter of 10, r is 5, inside 16 and outside 36: a centre 3 away gives 1, one 7 away
// gives 0, and one 4.8 away gives 5 - 4.8 + 0.5 = 0.7.
float DiscCoverage::operator()(float x, float y) const {
    float dx = x - r, dy = y - r, squared = dx * dx + dy * dy;
    if (squared <= inside) return 1;
    if (squared >= outside) return 0;
    return std::clamp(r - std::hypot(dx, dy) + 0.5f, 0.f, 1.f);
}

std::size_t BytesOf(const Texture& texture) {
    auto bytes = [](const SDL_Surface* s) { return static_cast<std::size_t>(s->w) * s->h * 4; };
    std::size_t total = 0;
    int w = 0, h = 0;
    if (texture.sdl && SDL_QueryTexture(texture.sdl, nullptr, nullptr, &w, &h) == 0)
        total += static_cast<std::size_t>(w) * h * 4;
    if (texture.pixels && !(texture.pixels->flags & SDL_PREALLOC)) total += bytes(texture.pixels);
    if (texture.runs) total += bytes(texture.runs);
    return total;
}

void Release(Texture& texture) {
    if (texture.sdl) SDL_DestroyTexture(texture.sdl);
    if (texture.pixels) SDL_FreeSurface(texture.pixels);
    if (texture.runs) SDL_FreeSurface(texture.runs);
    // Nulls the pointers, so a second release of the same struct does nothing.
    texture = Texture{};
}

}  // namespace eng
