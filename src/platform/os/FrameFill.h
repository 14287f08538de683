#pragma once
#include <SDL.h>

namespace eng {

// Fills RECT (pixels, cut to the frame) of a 32-bit FRAME with VALUE, a pixel in the frame's
// own format. The software renderer's fill streams every row past the cache, partial cache
// lines at the row's ends included, which costs several times a plain store for rows narrower
// than the frame; here only whole lines are streamed.
void FillFrame(SDL_Surface* frame, SDL_Rect rect, Uint32 value);

}  // namespace eng
