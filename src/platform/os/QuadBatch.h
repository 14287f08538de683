#pragma once
// Drawings queued for the renderer and sent in few calls: a GPU pays for every call, so runs
// from the same texture (an atlas page, most of all) go out as one SDL_RenderGeometry call.
// Opaque plain fills go in a queue of their own, drawn without texture or blending (the cheapest
// kind for a software GL driver), ahead of the textured run: a fill is moved ahead of textured
// drawings queued before it only where it covers none of them, so every pixel ends as drawn in
// order.
#include <SDL.h>

#include <vector>

namespace eng {

class QuadBatch {
  public:
    explicit QuadBatch(SDL_Renderer* renderer) : m_renderer(renderer) {}

    // Queues triangles of TEXTURE, blended; what is queued from another texture is sent first.
    void Add(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices,
             int indexCount);
    // Queues an opaque fill of RECT (logical pixels) in COLOR (its alpha ignored).
    void AddOpaqueFill(const SDL_FRect& rect, SDL_Color color);
    // Sends what is queued: the fills, then the textured run.
    void Flush();
    // The renderer calls sent so far.
    int Calls() const { return m_calls; }

  private:
    bool CoversTextured(const SDL_FRect& rect) const;

    SDL_Renderer* m_renderer;
    SDL_Texture* m_texture = nullptr;
    std::vector<SDL_Vertex> m_vertices, m_fills;
    std::vector<int> m_indices, m_fillIndices;
    std::vector<SDL_FRect> m_texturedBounds;  // of each textured drawing queued
    int m_calls = 0;
};

}  // namespace eng
