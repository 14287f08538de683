#pragma once
// Turned shapes and pictures drawn straight into a frame in RGB888 (the end of a test swings its
// whole question page): the software renderer would draw a turned panel as textured triangles and
// a turned picture through its rotating blit, each through temporary surfaces of their bounds.
// Here every row is walked once, over only the pixels the shape covers: the inside of a panel
// filled as a run, its rim blended by coverage, a picture sampled between its four nearest texels.
#include <SDL.h>

#include "platform/engine/Math.h"

namespace eng {

// Fills the rect of half extents HALF with corners of RADIUS (local units) that TOFRAME places
// in the frame's pixels (y down), in COLOR, its rim anti-aliased; within the frame's clip rect.
// HIDDENBY, when given, places the same shape drawn opaque next (a shadow's panel): what it
// wholly covers is left out. The pixels it covered, about.
double FillTurnedRounded(SDL_Surface* frame, const Affine& toFrame, Vec2 half, float radius,
                         SDL_Color color, const Affine* hiddenBy = nullptr);

// Blends the texels SRC of PIXELS (ARGB8888) over the frame where TOFRAME places them (texel
// units, y down, the rect's corner at 0,0), modulated by MOD; within the frame's clip rect.
// False when PIXELS are not ARGB8888 (nothing drawn).
bool CopyTurned(SDL_Surface* frame, const Affine& toFrame, SDL_Surface* pixels, SDL_Rect src,
                SDL_Color mod);

}  // namespace eng
