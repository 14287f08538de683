#pragma once
#include <SDL.h>

namespace eng {

// Fills RECT (pixels, cut to the frame) of a 32-bit FRAME with VALUE, a pixel in the frame's
// own format. The software renderer's fill streams every row past the cache, so that what is
// drawn over it next (nearly everything: blends and copies read the frame) waits for memory;
// plain stores leave the frame in the cache, and cost far less for rows narrower than it.
void FillFrame(SDL_Surface* frame, SDL_Rect rect, Uint32 value);

// Blends COLOR (its alpha below 255) over RECT of a frame in RGB888, to the very pixel the
// software renderer's blended fill gives, which divides every channel of every pixel by 255;
// here four pixels at a time, with a division that is exact over the products it meets.
void BlendFrame(SDL_Surface* frame, SDL_Rect rect, SDL_Color color);

}  // namespace eng
