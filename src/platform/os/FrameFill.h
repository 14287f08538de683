#pragma once
#include <SDL.h>

namespace eng {

// Fills RECT (pixels, cut to the frame) of a 32-bit FRAME with VALUE, a pixel in the frame's
// own format. The software renderer's fill streams every row past the cache, partial cache
// lines at the row's ends included, which costs several times a plain store for rows narrower
// than the frame; here only whole lines are streamed.
void FillFrame(SDL_Surface* frame, SDL_Rect rect, Uint32 value);

// Blends COLOR (its alpha below 255) over RECT of a frame in RGB888, to the very pixel the
// software renderer's blended fill gives, which divides every channel of every pixel by 255;
// here four pixels at a time, with a division that is exact over the products it meets.
void BlendFrame(SDL_Surface* frame, SDL_Rect rect, SDL_Color color);

}  // namespace eng
