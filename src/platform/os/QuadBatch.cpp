#include "platform/os/QuadBatch.h"

namespace eng {

void QuadBatch::Add(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices,
                    int indexCount) {
    if (count <= 0 || indexCount <= 0) return;
    if (texture != m_texture) {
        Flush();
        m_texture = texture;
    }
    const int base = static_cast<int>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), vertices, vertices + count);
    for (int i = 0; i < indexCount; ++i) m_indices.push_back(base + indices[i]);
}

void QuadBatch::AddRect(SDL_Texture* texture, const SDL_FRect& dst, const SDL_FRect& uv,
                        SDL_Color color) {
    const float x1 = dst.x + dst.w, y1 = dst.y + dst.h, u1 = uv.x + uv.w, v1 = uv.y + uv.h;
    const SDL_Vertex corners[4] = {{{dst.x, dst.y}, color, {uv.x, uv.y}},
                                   {{x1, dst.y}, color, {u1, uv.y}},
                                   {{x1, y1}, color, {u1, v1}},
                                   {{dst.x, y1}, color, {uv.x, v1}}};
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    Add(texture, corners, 4, kQuad, 6);
}

void QuadBatch::Flush() {
    if (m_indices.empty()) return;
    if (m_texture) SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(m_renderer, m_texture, m_vertices.data(),
                       static_cast<int>(m_vertices.size()), m_indices.data(),
                       static_cast<int>(m_indices.size()));
    m_vertices.clear();
    m_indices.clear();
    ++m_calls;
}

}  // namespace eng
