/*
 * Collects triangles into two queues, opaque fills and a run from one texture, and sends each as a
 * single SDL_RenderGeometry call. Flush draws the fills first, so a fill that would cover a queued
 * textured drawing forces a flush before it is queued, while textures added after a fill land on
 * top of it anyway. Nothing is sent on destruction: the caller must call Flush after its last
 * drawing, and the queued texture must live until then.
 */
#include "platform/os/QuadBatch.h"

#include <algorithm>

namespace eng {

void QuadBatch::Add(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices,
                    int indexCount) {
    if (count <= 0 || indexCount <= 0) return;
    if (texture != m_texture) {
        // The queued vertices belong to the old texture, so they must go out before m_texture
        // changes.
        Flush();
        m_texture = texture;
    }
    // Indices count from the caller's first vertex: with 4 vertices already queued, 0, 1, 2 become
    // 4, 5, 6.
    const int base = static_cast<int>(m_vertices.size());
    float minX = vertices[0].position.x, maxX = minX, minY = vertices[0].position.y, maxY = minY;
    for (int i = 0; i < count; ++i) {
        const SDL_FPoint& p = vertices[i].position;
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    m_texturedBounds.push_back({minX, minY, maxX - minX, maxY - minY});
    m_vertices.insert(m_vertices.end(), vertices, vertices + count);
    for (int i = 0; i < indexCount; ++i) m_indices.push_back(base + indices[i]);
}

bool QuadBatch::CoversTextured(const SDL_FRect& r) const {
    return std::any_of(m_texturedBounds.begin(), m_texturedBounds.end(), [&r](const SDL_FRect& b) {
        // Strict comparisons, so rects that only share an edge do not overlap: x 0 to 10 beside 10
        // to 20 fails at 10 < 10.
        return r.x < b.x + b.w && b.x < r.x + r.w && r.y < b.y + b.h && b.y < r.y + r.h;
    });
}

void QuadBatch::AddOpaqueFill(const SDL_FRect& rect, SDL_Color color) {
    if (rect.w <= 0 || rect.h <= 0) return;
    // Drawn ahead of the textured run, it must not cover any of it.
    if (CoversTextured(rect)) Flush();
    color.a = 255;
    const int base = static_cast<int>(m_fills.size());
    const float x1 = rect.x + rect.w, y1 = rect.y + rect.h;
    m_fills.push_back({{rect.x, rect.y}, color, {0, 0}});
    m_fills.push_back({{x1, rect.y}, color, {0, 0}});
    m_fills.push_back({{x1, y1}, color, {0, 0}});
    m_fills.push_back({{rect.x, y1}, color, {0, 0}});
    for (int k : {0, 1, 2, 0, 2, 3}) m_fillIndices.push_back(base + k);
}

void QuadBatch::Flush() {
    if (!m_fillIndices.empty()) {
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(m_renderer, nullptr, m_fills.data(), static_cast<int>(m_fills.size()),
                           m_fillIndices.data(), static_cast<int>(m_fillIndices.size()));
        m_fills.clear();
        m_fillIndices.clear();
        ++m_calls;
    }
    if (!m_indices.empty()) {
        if (m_texture) SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(m_renderer, m_texture, m_vertices.data(),
                           static_cast<int>(m_vertices.size()), m_indices.data(),
                           static_cast<int>(m_indices.size()));
        m_vertices.clear();
        m_indices.clear();
        ++m_calls;
    }
    // Bounds left behind would make later fills flush for drawings already sent.
    m_texturedBounds.clear();
}

}  // namespace eng
