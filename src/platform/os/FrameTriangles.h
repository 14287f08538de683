#pragma once
#include <SDL.h>

namespace eng {

// Blends translucent triangles of flat colours that never overlap (a star's fan) over a frame
// in RGB888, to the very pixels the software renderer gives them. The renderer blends each
// triangle on its own through a temporary surface of the triangle's whole bounds, made, cleared
// and blended pixel by pixel every time; here the triangles are laid into one kept surface
// together and blended over the frame once.
class FrameTriangles {
  public:
    FrameTriangles() = default;
    FrameTriangles(const FrameTriangles&) = delete;
    FrameTriangles& operator=(const FrameTriangles&) = delete;
    ~FrameTriangles();

    // False when nothing was drawn (no surface could be made): the caller draws them itself.
    bool Blend(SDL_Surface* frame, const SDL_Vertex* vertices, int count, const int* indices,
               int indexCount);

  private:
    bool Reserve(int width, int height);

    SDL_Surface* m_scratch = nullptr;
    SDL_Renderer* m_renderer = nullptr;
};

}  // namespace eng
