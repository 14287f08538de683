#pragma once
// Triangles queued for the renderer and sent as one SDL_RenderGeometry call a run: a GPU pays
// for every call, so consecutive drawings from the same texture (an atlas page, most of all) go
// out together.
#include <SDL.h>

#include <vector>

namespace eng {

class QuadBatch {
  public:
    explicit QuadBatch(SDL_Renderer* renderer) : m_renderer(renderer) {}

    // Queues triangles of TEXTURE, blended; a run of another texture is sent first.
    void Add(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices,
             int indexCount);
    // Queues DST (logical pixels) drawn from the texels UV (0-1 of TEXTURE) in COLOR.
    void AddRect(SDL_Texture* texture, const SDL_FRect& dst, const SDL_FRect& uv, SDL_Color color);
    // Sends what is queued.
    void Flush();
    // The renderer calls sent so far.
    int Calls() const { return m_calls; }

  private:
    SDL_Renderer* m_renderer;
    SDL_Texture* m_texture = nullptr;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    int m_calls = 0;
};

}  // namespace eng
