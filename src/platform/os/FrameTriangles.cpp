#include "platform/os/FrameTriangles.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

FrameTriangles::~FrameTriangles() {
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_scratch) SDL_FreeSurface(m_scratch);
}

bool FrameTriangles::Reserve(int width, int height) {
    if (m_scratch && m_scratch->w >= width && m_scratch->h >= height) return true;
    if (m_scratch) {
        width = std::max(width, m_scratch->w);
        height = std::max(height, m_scratch->h);
    }
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_scratch) SDL_FreeSurface(m_scratch);
    m_renderer = nullptr;
    m_scratch = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    m_renderer = m_scratch ? SDL_CreateSoftwareRenderer(m_scratch) : nullptr;
    if (m_renderer) return true;
    if (m_scratch) SDL_FreeSurface(m_scratch);
    m_scratch = nullptr;
    return false;
}

bool FrameTriangles::Blend(SDL_Surface* frame, const SDL_Vertex* vertices, int count,
                           const int* indices, int indexCount) {
    if (count <= 0 || indexCount <= 0) return true;
    float minX = vertices[0].position.x, maxX = minX, minY = vertices[0].position.y, maxY = minY;
    for (int i = 0; i < count; ++i) {
        minX = std::min(minX, vertices[i].position.x);
        maxX = std::max(maxX, vertices[i].position.x);
        minY = std::min(minY, vertices[i].position.y);
        maxY = std::max(maxY, vertices[i].position.y);
    }
    // The surface covers the triangles' bounds within the frame. It sits on whole pixels and
    // never left of or above the frame's own origin, so that the triangles, moved by whole
    // pixels onto it, cover the same pixels as they would in the frame.
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int x1 = std::min(frame->w, static_cast<int>(std::ceil(maxX)) + 1);
    const int y1 = std::min(frame->h, static_cast<int>(std::ceil(maxY)) + 1);
    if (x1 <= x0 || y1 <= y0) return true;
    if (!Reserve(x1 - x0, y1 - y0)) return false;
    SDL_Rect area{0, 0, x1 - x0, y1 - y0};
    SDL_FillRect(m_scratch, &area, 0);
    std::vector<SDL_Vertex> moved(vertices, vertices + count);
    for (SDL_Vertex& v : moved) {
        v.position.x -= static_cast<float>(x0);
        v.position.y -= static_cast<float>(y0);
    }
    // Unblended into a clear surface: each pixel takes its triangle's colour and alpha, as the
    // renderer's own temporary surface does, and the blit below blends them as it would.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    if (SDL_RenderGeometry(m_renderer, nullptr, moved.data(), count, indices, indexCount) != 0)
        return false;
    SDL_RenderFlush(m_renderer);
    SDL_SetSurfaceBlendMode(m_scratch, SDL_BLENDMODE_BLEND);
    SDL_Rect to{x0, y0, area.w, area.h};
    return SDL_BlitSurface(m_scratch, &area, frame, &to) == 0;
}

}  // namespace eng
