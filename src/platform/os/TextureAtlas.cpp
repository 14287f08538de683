#include "platform/os/TextureAtlas.h"

#include <utility>
#include <vector>

namespace eng {

TextureAtlas::TextureAtlas(SDL_Renderer* renderer, std::function<void()> beforeEmptying)
    : m_renderer(renderer), m_beforeEmptying(std::move(beforeEmptying)) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE))
        return;
    if ((info.max_texture_width && info.max_texture_width < kSide) ||
        (info.max_texture_height && info.max_texture_height < kSide))
        return;
    m_page = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kSide,
                               kSide);
    if (!m_page) return;
    SDL_SetTextureScaleMode(m_page, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(m_page, SDL_BLENDMODE_BLEND);
    Empty();
}

TextureAtlas::~TextureAtlas() {
    if (m_page) SDL_DestroyTexture(m_page);
}

void TextureAtlas::Empty() {
    m_slots.clear();
    m_shelves.clear();
    SDL_Texture* target = SDL_GetRenderTarget(m_renderer);
    if (SDL_SetRenderTarget(m_renderer, m_page) != 0) return;
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(m_renderer, &r, &g, &b, &a);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
    ++m_calls;
    SDL_SetRenderDrawColor(m_renderer, r, g, b, a);
    SDL_SetRenderTarget(m_renderer, target);
}

// Shelves: rows of items side by side, each row as tall as its first item; an item goes on the
// first row it fits (not much shorter than the row), else on a new row below.
bool TextureAtlas::Allocate(int w, int h, SDL_Point& at) {
    for (Shelf& shelf : m_shelves) {
        if (h <= shelf.height && h * 4 >= shelf.height * 3 && shelf.used + w <= kSide) {
            at = {shelf.used, shelf.y};
            shelf.used += w;
            return true;
        }
    }
    const int y = m_shelves.empty() ? 0 : m_shelves.back().y + m_shelves.back().height;
    if (y + h > kSide) return false;
    m_shelves.push_back({y, h, w});
    at = {0, y};
    return true;
}

const TextureAtlas::Slot* TextureAtlas::Find(std::uint64_t id, SDL_Texture* source, int w, int h) {
    if (!m_page || !source || w <= 0 || h <= 0) return nullptr;
    auto it = m_slots.find(id);
    if (it != m_slots.end()) return &it->second;
    if (w > kLargestItem || h > kLargestItem) return nullptr;
    // A texel of border all round repeats the edge texels, so that a scaled or turned copy
    // blends its edge with itself, as from a texture of its own, and not with a neighbour.
    SDL_Point at;
    if (!Allocate(w + 2, h + 2, at)) {
        if (m_emptiedThisFrame) return nullptr;
        if (m_beforeEmptying) m_beforeEmptying();
        Empty();
        m_emptiedThisFrame = true;
        if (!Allocate(w + 2, h + 2, at)) return nullptr;
    }
    const float x0 = static_cast<float>(at.x), y0 = static_cast<float>(at.y);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // Nine pieces in one call: the texture, its edge texels stretched along the border, its
    // corner texels in the border's corners (texture coordinates at texel centres).
    const float xs[4] = {x0, x0 + 1, x0 + 1 + fw, x0 + 2 + fw};
    const float ys[4] = {y0, y0 + 1, y0 + 1 + fh, y0 + 2 + fh};
    const float us[4] = {0.5f / fw, 0.5f / fw, 1 - 0.5f / fw, 1 - 0.5f / fw};
    const float vs[4] = {0.5f / fh, 0.5f / fh, 1 - 0.5f / fh, 1 - 0.5f / fh};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    const SDL_Color white{255, 255, 255, 255};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // The middle piece takes the whole texture; the border pieces its edge texels.
            const float u0 = i == 1 ? 0 : us[i], u1 = i == 1 ? 1 : us[i + 1];
            const float v0 = j == 1 ? 0 : vs[j], v1 = j == 1 ? 1 : vs[j + 1];
            const int base = static_cast<int>(vertices.size());
            vertices.push_back({{xs[i], ys[j]}, white, {u0, v0}});
            vertices.push_back({{xs[i + 1], ys[j]}, white, {u1, v0}});
            vertices.push_back({{xs[i + 1], ys[j + 1]}, white, {u1, v1}});
            vertices.push_back({{xs[i], ys[j + 1]}, white, {u0, v1}});
            for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
        }
    SDL_Texture* target = SDL_GetRenderTarget(m_renderer);
    if (SDL_SetRenderTarget(m_renderer, m_page) != 0) return nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(source, &mode);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(m_renderer, source, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
    ++m_calls;
    SDL_SetTextureBlendMode(source, mode);
    SDL_SetRenderTarget(m_renderer, target);
    const float side = kSide;
    Slot slot{SDL_FRect{(x0 + 1) / side, (y0 + 1) / side, fw / side, fh / side}};
    return &m_slots.emplace(id, slot).first->second;
}

}  // namespace eng
