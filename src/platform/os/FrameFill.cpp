#include "platform/os/FrameFill.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

void FillFrame(SDL_Surface* frame, SDL_Rect rect, Uint32 value) {
    SDL_Rect all{0, 0, frame->w, frame->h};
    if (!SDL_IntersectRect(&rect, &all, &rect)) return;
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(frame->pixels) + y * frame->pitch);
        Uint32 *p = row + rect.x, *end = p + rect.w;
#if defined(__SSE2__)
        // Spelled out: a library fill of a long row may stream it past the cache too.
        const __m128i four = _mm_set1_epi32(static_cast<int>(value));
        for (; p + 4 <= end; p += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p), four);
#endif
        for (; p < end; ++p) *p = value;
    }
}

namespace {
// (a * b) / 255 for a and b in 0..255, as the renderer's fill computes it.
inline unsigned MulDiv255(unsigned a, unsigned b) {
    return a * b / 255;
}
}  // namespace

void BlendFrame(SDL_Surface* frame, SDL_Rect rect, SDL_Color color) {
    SDL_Rect all{0, 0, frame->w, frame->h};
    if (!SDL_IntersectRect(&rect, &all, &rect)) return;
    // The renderer's fill: every channel becomes d * (255 - a) / 255 + c * a / 255, and the
    // byte above the colour is cleared.
    const unsigned inverse = 255 - color.a;
    const unsigned r = MulDiv255(color.r, color.a), g = MulDiv255(color.g, color.a),
                   b = MulDiv255(color.b, color.a);
    auto blend = [&](Uint32 d) {
        return (MulDiv255(inverse, (d >> 16) & 255) + r) << 16 |
               (MulDiv255(inverse, (d >> 8) & 255) + g) << 8 | (MulDiv255(inverse, d & 255) + b);
    };
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    const __m128i by = _mm_set1_epi16(static_cast<short>(inverse));
    const __m128i add =
        _mm_setr_epi16(static_cast<short>(b), static_cast<short>(g), static_cast<short>(r), 0,
                       static_cast<short>(b), static_cast<short>(g), static_cast<short>(r), 0);
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    // v / 255 == (v + 1 + (v >> 8)) >> 8 for every v up to 255 * 255, in 16-bit lanes.
    auto half = [&](__m128i d) {
        __m128i v = _mm_mullo_epi16(d, by);
        v = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
        return _mm_add_epi16(v, add);
    };
#endif
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(frame->pixels) + y * frame->pitch);
        Uint32 *p = row + rect.x, *end = p + rect.w;
#if defined(__SSE2__)
        for (; p + 4 <= end; p += 4) {
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            __m128i low = half(_mm_unpacklo_epi8(d, zero)), high = half(_mm_unpackhi_epi8(d, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p),
                             _mm_and_si128(_mm_packus_epi16(low, high), colour));
        }
#endif
        for (; p < end; ++p) *p = blend(*p);
    }
}

}  // namespace eng
