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
        Uint32 *begin = row + rect.x, *end = begin + rect.w;
#if defined(__SSE2__)
        constexpr std::uintptr_t kLine = 64;
        auto* first = reinterpret_cast<Uint32*>(
            (reinterpret_cast<std::uintptr_t>(begin) + kLine - 1) & ~(kLine - 1));
        auto* last =
            reinterpret_cast<Uint32*>(reinterpret_cast<std::uintptr_t>(end) & ~(kLine - 1));
        if (first < last) {
            __m128i four = _mm_set1_epi32(static_cast<int>(value));
            std::fill(begin, first, value);
            for (Uint32* line = first; line < last; line += kLine / sizeof(Uint32))
                for (int i = 0; i < 4; ++i)
                    _mm_stream_si128(reinterpret_cast<__m128i*>(line + 4 * i), four);
            std::fill(last, end, value);
            continue;
        }
#endif
        std::fill(begin, end, value);
    }
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

}  // namespace eng
