#include "platform/os/Painter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/os/TextLayout.h"

namespace eng {

namespace {
SDL_Color ToSdl(Color c, float alpha = 1) {
    auto clamp = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
    };
    return SDL_Color{clamp(c.r), clamp(c.g), clamp(c.b), clamp(c.a * alpha)};
}

struct CachedText {
    SDL_Texture* texture = nullptr;
    Vec2 canvasSize;  // the block's size in canvas units
    int lastUsed = 0;
};
}  // namespace

struct Painter::Impl {
    SDL_Renderer* renderer = nullptr;
    float pixelScale = 1;  // output pixels per canvas unit
    int frame = 0;
    std::unordered_map<std::string, SDL_Texture*> sprites;
    std::unordered_map<std::string, bool> missingSprites;
    std::map<std::string, SDL_Texture*> shapes;
    std::unordered_map<std::string, CachedText> texts;
    TextLayout layout;

    Vec2 ToLogical(Vec2 world) const {
        return {world.x + kCanvasWidth / 2, kCanvasHeight / 2 - world.y};
    }

    SDL_Vertex Vertex(Vec2 world, SDL_Color color, float u = 0, float v = 0) const {
        Vec2 p = ToLogical(world);
        return SDL_Vertex{SDL_FPoint{p.x, p.y}, color, SDL_FPoint{u, v}};
    }

    // A textured quad over the local rect [x0,x1] x [y0,y1] (y up) with texture rect [u0,u1] x
    // [v0,v1].
    void Quad(SDL_Texture* texture, const Affine& world, float x0, float y0, float x1, float y1,
              float u0, float v0, float u1, float v1, SDL_Color color) {
        if (texture && world.b == 0 && world.c == 0 && world.a > 0 && world.d > 0) {
            // Unrotated pictures take the renderer's blit path, much cheaper than triangles.
            int tw = 0, th = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
            Vec2 topLeft = ToLogical(world.Apply({x0, y1}));
            Vec2 bottomRight = ToLogical(world.Apply({x1, y0}));
            SDL_Rect src{static_cast<int>(std::lround(u0 * tw)),
                         static_cast<int>(std::lround(v0 * th)),
                         static_cast<int>(std::lround((u1 - u0) * tw)),
                         static_cast<int>(std::lround((v1 - v0) * th))};
            SDL_FRect dst{topLeft.x, topLeft.y, bottomRight.x - topLeft.x,
                          bottomRight.y - topLeft.y};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
            SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(texture, color.a);
            SDL_RenderCopyF(renderer, texture, &src, &dst);
            return;
        }
        float sx = world.ScaleX(), sy = world.ScaleY();
        bool rigid = std::fabs(world.a * world.c + world.b * world.d) < 1e-4f * sx * sy &&
                     world.Determinant() > 0;
        if (texture && rigid && sx > 0 && sy > 0) {
            // Rotated pictures (spinners, turning rays) take the renderer's rotating blit, which
            // also keeps large triangles out of the software rasteriser.
            int tw = 0, th = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
            Vec2 centre = ToLogical(world.Apply({(x0 + x1) / 2, (y0 + y1) / 2}));
            float w = (x1 - x0) * sx, h = (y1 - y0) * sy;
            SDL_Rect src{static_cast<int>(std::lround(u0 * tw)),
                         static_cast<int>(std::lround(v0 * th)),
                         static_cast<int>(std::lround((u1 - u0) * tw)),
                         static_cast<int>(std::lround((v1 - v0) * th))};
            SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
            if (src.w <= 0 || src.h <= 0 || w <= 0 || h <= 0) return;
            SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(texture, color.a);
            // Canvas angles turn counter-clockwise with y up; the renderer's turn clockwise.
            SDL_RenderCopyExF(renderer, texture, &src, &dst, -world.RotationDeg(), nullptr,
                              SDL_FLIP_NONE);
            return;
        }
        SDL_Vertex vertices[4] = {Vertex(world.Apply({x0, y1}), color, u0, v0),
                                  Vertex(world.Apply({x1, y1}), color, u1, v0),
                                  Vertex(world.Apply({x1, y0}), color, u1, v1),
                                  Vertex(world.Apply({x0, y0}), color, u0, v1)};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer, texture, vertices, 4, indices, 6);
    }

    TTF_Font* emojiFont = nullptr;
    bool emojiTried = false;

    // "emoji:🔊" pictures are drawn from the colour emoji font (at its one bitmap size).
    SDL_Texture* EmojiTexture(const std::string& sequence) {
        if (!emojiTried) {
            emojiTried = true;
            auto local = Resources::Find("Fonts/NotoColorEmoji", {".ttf"});
            std::string path = local ? *local : "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
            emojiFont = TTF_OpenFont(path.c_str(), 109);
            if (!emojiFont) Log::Warn("colour emoji font unavailable: " + path);
        }
        if (!emojiFont) return nullptr;
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended(emojiFont, sequence.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surface) return nullptr;
        // The colour glyphs come premultiplied by their alpha; straight alpha avoids dark rims.
        if (surface->format->format == SDL_PIXELFORMAT_ARGB8888 && SDL_LockSurface(surface) == 0) {
            for (int y = 0; y < surface->h; ++y) {
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                                      y * surface->pitch);
                for (int x = 0; x < surface->w; ++x) {
                    Uint32 p = row[x];
                    Uint32 a = p >> 24;
                    if (a == 0 || a == 255) continue;
                    auto channel = [a](Uint32 c) { return std::min<Uint32>(255, c * 255 / a); };
                    row[x] = (a << 24) | (channel((p >> 16) & 255) << 16) |
                             (channel((p >> 8) & 255) << 8) | channel(p & 255);
                }
            }
            SDL_UnlockSurface(surface);
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
        return texture;
    }

    SDL_Texture* Sprite(const std::string& resource) {
        auto it = sprites.find(resource);
        if (it != sprites.end()) return it->second;
        if (missingSprites.count(resource)) return nullptr;
        if (resource.rfind("emoji:", 0) == 0) {
            SDL_Texture* texture = EmojiTexture(resource.substr(6));
            if (!texture) {
                missingSprites[resource] = true;
                return nullptr;
            }
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            sprites[resource] = texture;
            return texture;
        }
        auto path = Resources::Find(resource, {".png", ".jpg"});
        SDL_Texture* texture = path ? IMG_LoadTexture(renderer, path->c_str()) : nullptr;
        if (!texture) {
            Log::Warn("missing picture: " + resource);
            missingSprites[resource] = true;
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        sprites[resource] = texture;
        return texture;
    }

    // White shapes with anti-aliased coverage in alpha, tinted at draw time.
    template <class Coverage>
    SDL_Texture* Shape(const std::string& key, int w, int h, Coverage coverage) {
        auto it = shapes.find(key);
        if (it != shapes.end()) return it->second;
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) return nullptr;
        auto* pixels = static_cast<Uint32*>(surface->pixels);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float a = std::clamp(coverage(x + 0.5f, y + 0.5f), 0.f, 1.f);
                pixels[y * (surface->pitch / 4) + x] =
                    (static_cast<Uint32>(std::lround(a * 255)) << 24) | 0x00FFFFFFu;
            }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
        if (texture) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        }
        shapes[key] = texture;
        return texture;
    }

    SDL_Texture* Disc(int diameter) {
        return Shape("disc" + std::to_string(diameter), diameter, diameter,
                     [diameter](float x, float y) {
                         float r = diameter / 2.f;
                         return r - std::hypot(x - r, y - r) + 0.5f;
                     });
    }
};

Painter::Painter(SDL_Renderer* renderer) : m(std::make_unique<Impl>()) {
    m->renderer = renderer;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    float sx = w / kCanvasWidth, sy = h / kCanvasHeight;
    m->pixelScale = std::max(1.f, std::min(sx, sy));
}

Painter::~Painter() {
    if (m->emojiFont && TTF_WasInit()) TTF_CloseFont(m->emojiFont);
    for (auto& [_, t] : m->sprites) SDL_DestroyTexture(t);
    for (auto& [_, t] : m->shapes)
        if (t) SDL_DestroyTexture(t);
    for (auto& [_, t] : m->texts)
        if (t.texture) SDL_DestroyTexture(t.texture);
}

void Painter::BeginFrame(Color background) {
    ++m->frame;
    SDL_SetRenderDrawColor(m->renderer, 0, 0, 0, 255);
    SDL_RenderClear(m->renderer);
    SDL_Color bg = ToSdl(background);
    SDL_SetRenderDrawColor(m->renderer, bg.r, bg.g, bg.b, 255);
    SDL_FRect full{0, 0, kCanvasWidth, kCanvasHeight};
    SDL_RenderFillRectF(m->renderer, &full);
}

void Painter::EndFrame() {
    Trim();
}

bool Painter::DrawSprite(const std::string& resource, const Affine& world, Vec2 size, Color tint,
                         bool preserveAspect, float fillAmount) {
    SDL_Texture* texture = m->Sprite(resource);
    if (!texture) return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    float w = size.x, h = size.y;
    if (preserveAspect && tw > 0 && th > 0) {
        float aspect = static_cast<float>(tw) / th;
        if (w / h > aspect)
            w = h * aspect;
        else
            h = w / aspect;
    }
    float x0 = -w / 2, x1 = -w / 2 + w * fillAmount;
    m->Quad(texture, world, x0, -h / 2, x1, h / 2, 0, 0, fillAmount, 1, ToSdl(tint));
    return true;
}

Vec2 Painter::SpriteSize(const std::string& resource) {
    SDL_Texture* texture = m->Sprite(resource);
    if (!texture) return {0, 0};
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    return {static_cast<float>(tw), static_cast<float>(th)};
}

void Painter::FillRect(const Affine& world, Vec2 size, Color color, float fillAmount) {
    SDL_Color c = ToSdl(color);
    float x0 = -size.x / 2, x1 = x0 + size.x * fillAmount, y0 = -size.y / 2, y1 = size.y / 2;
    SDL_Vertex v[4] = {m->Vertex(world.Apply({x0, y1}), c), m->Vertex(world.Apply({x1, y1}), c),
                       m->Vertex(world.Apply({x1, y0}), c), m->Vertex(world.Apply({x0, y0}), c)};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(m->renderer, nullptr, v, 4, indices, 6);
}

void Painter::FillRounded(const Affine& world, Vec2 size, float radius, Color color,
                          float fillAmount) {
    float width = size.x * std::clamp(fillAmount, 0.f, 1.f);
    float r = std::min({radius, width / 2, size.y / 2});
    if (r < 0.5f || width <= 0) {
        FillRect(world, size, color, fillAmount);
        return;
    }
    // Nine slices of one disc: the corners are its quarters, the edges its middle rows and
    // columns stretched, the centre its opaque middle. One small cached texture per radius.
    int d = std::clamp(static_cast<int>(std::lround(2 * r * m->pixelScale)), 4, 512);
    SDL_Texture* disc = m->Disc(d);
    if (!disc) return;
    float x[4] = {-size.x / 2, -size.x / 2 + r, -size.x / 2 + width - r, -size.x / 2 + width};
    float y[4] = {size.y / 2, size.y / 2 - r, -size.y / 2 + r, -size.y / 2};
    const float u[4] = {0, 0.5f, 0.5f, 1};
    SDL_Color c = ToSdl(color);
    SDL_Vertex v[16];
    // Unrotated panels put their slice edges on whole pixels: the software rasteriser leaves a
    // hairline between neighbouring triangles whose shared edge falls between pixels.
    bool snap = world.b == 0 && world.c == 0;
    float scale = 1 / m->pixelScale;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            v[j * 4 + i] = m->Vertex(world.Apply({x[i], y[j]}), c, u[i], u[j]);
            if (snap) {
                v[j * 4 + i].position.x = std::round(v[j * 4 + i].position.x / scale) * scale;
                v[j * 4 + i].position.y = std::round(v[j * 4 + i].position.y / scale) * scale;
            }
        }
    int indices[54];
    int n = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            int a = j * 4 + i;
            for (int k : {a, a + 1, a + 5, a, a + 5, a + 4}) indices[n++] = k;
        }
    SDL_RenderGeometry(m->renderer, disc, v, 16, indices, n);
}

void Painter::FillCircle(const Affine& world, Vec2 size, Color color) {
    int d = std::clamp(static_cast<int>(std::lround(std::max(size.x, size.y) * m->pixelScale)), 4,
                       1024);
    SDL_Texture* texture = m->Disc(d);
    if (!texture) return;
    m->Quad(texture, world, -size.x / 2, -size.y / 2, size.x / 2, size.y / 2, 0, 0, 1, 1,
            ToSdl(color));
}

void Painter::FillStar(const Affine& world, Vec2 size, Color color, int points, float innerRatio) {
    int d = std::clamp(static_cast<int>(std::lround(std::max(size.x, size.y) * m->pixelScale)), 8,
                       1024);
    points = std::clamp(points, 3, 64);
    std::string key = "star" + std::to_string(d) + "p" + std::to_string(points) + "i" +
                      std::to_string(static_cast<int>(innerRatio * 100));
    // The outline alternates outer and inner corners, first point straight up.
    std::vector<Vec2> corners;
    for (int k = 0; k < 2 * points; ++k) {
        float angle = 3.14159265f / 2 + k * 3.14159265f / points;
        float r = (k % 2 == 0 ? 1.f : innerRatio) * d / 2.f;
        corners.push_back({d / 2.f + r * std::cos(angle), d / 2.f - r * std::sin(angle)});
    }
    SDL_Texture* texture = m->Shape(key, d, d, [&corners](float x, float y) {
        auto inside = [&corners](float px, float py) {
            bool in = false;
            for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
                const Vec2 &a = corners[i], &b = corners[j];
                if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x)
                    in = !in;
            }
            return in;
        };
        int hits = 0;  // 4x4 samples a pixel for soft edges
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                hits += inside(x - 0.5f + (i + 0.5f) / 4, y - 0.5f + (j + 0.5f) / 4);
        return hits / 16.f;
    });
    if (!texture) return;
    m->Quad(texture, world, -size.x / 2, -size.y / 2, size.x / 2, size.y / 2, 0, 0, 1, 1,
            ToSdl(color));
}

namespace {
// Drops points that lie on a nearly straight run: a point is kept once the direction has turned
// by more than ~4 degrees or 60 units have passed since the last kept one, so a smooth curve
// stays within about two units of the original while a dense finger stroke loses most points.
std::vector<Vec2> SimplifyForDrawing(const std::vector<Vec2>& points) {
    if (points.size() < 3) return points;
    std::vector<Vec2> kept{points.front()};
    Vec2 direction{0, 0};
    float run = 0;
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        Vec2 step = points[i] - kept.back();
        float length = std::hypot(step.x, step.y);
        if (length < 1e-4f) continue;
        Vec2 unit{step.x / length, step.y / length};
        if (direction.x == 0 && direction.y == 0) direction = unit;
        run = length;
        if (unit.x * direction.x + unit.y * direction.y < 0.9976f || run > 60) {
            kept.push_back(points[i]);
            direction = {0, 0};
        }
    }
    kept.push_back(points.back());
    return kept;
}
}  // namespace

void Painter::DrawPolyline(const std::vector<Vec2>& rawPoints, float startWidth, float endWidth,
                           Color color) {
    if (rawPoints.empty()) return;
    const std::vector<Vec2> points = SimplifyForDrawing(rawPoints);
    SDL_Color c = ToSdl(color);
    std::vector<float> along(points.size(), 0);
    for (std::size_t i = 1; i < points.size(); ++i)
        along[i] =
            along[i - 1] + std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    float total = std::max(along.back(), 1e-6f);
    auto widthAt = [&](std::size_t i) {
        return startWidth + (endWidth - startWidth) * (along[i] / total);
    };

    std::vector<SDL_Vertex> quads;
    std::vector<int> indices;
    quads.reserve(points.size() * 4);
    for (std::size_t i = 1; i < points.size(); ++i) {
        Vec2 a = points[i - 1], b = points[i];
        float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        if (len < 1e-6f) continue;
        float nx = -dy / len, ny = dx / len;
        float wa = widthAt(i - 1) / 2, wb = widthAt(i) / 2;
        // Each segment reaches a pixel into its neighbours, so no hairline shows between them.
        float reach = 1 / m->pixelScale, ux = dx / len * reach, uy = dy / len * reach;
        a = {a.x - ux, a.y - uy};
        b = {b.x + ux, b.y + uy};
        int base = static_cast<int>(quads.size());
        quads.push_back(m->Vertex({a.x + nx * wa, a.y + ny * wa}, c));
        quads.push_back(m->Vertex({b.x + nx * wb, b.y + ny * wb}, c));
        quads.push_back(m->Vertex({b.x - nx * wb, b.y - ny * wb}, c));
        quads.push_back(m->Vertex({a.x - nx * wa, a.y - ny * wa}, c));
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
    if (!quads.empty())
        SDL_RenderGeometry(m->renderer, nullptr, quads.data(), static_cast<int>(quads.size()),
                           indices.data(), static_cast<int>(indices.size()));

    // Round ends, and round joins where the line turns enough for a gap to show between two
    // segments (under 15 degrees the gap stays below a pixel at these widths); one batch.
    int d = std::clamp(
        static_cast<int>(std::lround(std::max(startWidth, endWidth) * m->pixelScale)), 4, 256);
    SDL_Texture* disc = m->Disc(d);
    if (!disc) return;
    std::vector<SDL_Vertex> discs;
    std::vector<int> discIndices;
    discs.reserve(points.size() * 4);
    const float kStraightEnough = 0.966f;  // cos 15 degrees
    auto needsJoin = [&](std::size_t i) {
        if (i == 0 || i + 1 == points.size()) return true;
        Vec2 a = points[i] - points[i - 1], b = points[i + 1] - points[i];
        float la = std::hypot(a.x, a.y), lb = std::hypot(b.x, b.y);
        if (la < 1e-6f || lb < 1e-6f) return false;
        return (a.x * b.x + a.y * b.y) / (la * lb) < kStraightEnough;
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!needsJoin(i)) continue;
        float r = widthAt(i) / 2;
        Vec2 p = points[i];
        int base = static_cast<int>(discs.size());
        discs.push_back(m->Vertex({p.x - r, p.y + r}, c, 0, 0));
        discs.push_back(m->Vertex({p.x + r, p.y + r}, c, 1, 0));
        discs.push_back(m->Vertex({p.x + r, p.y - r}, c, 1, 1));
        discs.push_back(m->Vertex({p.x - r, p.y - r}, c, 0, 1));
        for (int k : {0, 1, 2, 0, 2, 3}) discIndices.push_back(base + k);
    }
    SDL_RenderGeometry(m->renderer, disc, discs.data(), static_cast<int>(discs.size()),
                       discIndices.data(), static_cast<int>(discIndices.size()));
}

void Painter::FillQuads(const std::vector<Vec2>& corners, const std::vector<Color>& colors) {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (std::size_t q = 0; q + 3 < corners.size(); q += 4) {
        SDL_Color c = ToSdl(colors.empty() ? Color{} : colors[std::min(q / 4, colors.size() - 1)]);
        int base = static_cast<int>(vertices.size());
        for (int k = 0; k < 4; ++k) vertices.push_back(m->Vertex(corners[q + k], c));
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
    if (!vertices.empty())
        SDL_RenderGeometry(m->renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
}

void Painter::DrawText(const std::string& text, const TextStyle& style, const Affine& world,
                       Vec2 size, float alpha) {
    if (text.empty() || alpha <= 0) return;
    char keyTail[160];
    std::snprintf(keyTail, sizeof keyTail, "|%s|%d|%.3f,%.3f,%.3f,%.3f|%d|%d|%d|%d|%.0f|%.0f|%.2f",
                  style.font.c_str(), style.fontSize, style.color.r, style.color.g, style.color.b,
                  style.color.a, style.hAlign, style.wrap, style.richText, style.bold, size.x,
                  size.y, m->pixelScale);
    std::string key = text + keyTail;
    auto it = m->texts.find(key);
    if (it == m->texts.end()) {
        CachedText entry;
        SDL_Surface* surface = m->layout.Render(text, style, size, m->pixelScale, entry.canvasSize);
        if (surface) {
            entry.texture = SDL_CreateTextureFromSurface(m->renderer, surface);
            SDL_FreeSurface(surface);
            if (entry.texture) {
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
            }
        }
        it = m->texts.emplace(key, entry).first;
    }
    it->second.lastUsed = m->frame;
    if (!it->second.texture) return;
    Vec2 block = it->second.canvasSize;
    float x0 =
        style.hAlign == 0 ? -size.x / 2 : (style.hAlign == 2 ? size.x / 2 - block.x : -block.x / 2);
    float y1 =
        style.vAlign == 0 ? size.y / 2 : (style.vAlign == 2 ? -size.y / 2 + block.y : block.y / 2);
    m->Quad(it->second.texture, world, x0, y1 - block.y, x0 + block.x, y1, 0, 0, 1, 1,
            ToSdl(Color{1, 1, 1, 1}, alpha));
}

Vec2 Painter::MeasureText(const std::string& text, const TextStyle& style, float width) {
    return m->layout.Measure(text, style, width);
}

void Painter::Trim() {
    if (m->texts.size() < 400) return;
    for (auto it = m->texts.begin(); it != m->texts.end();) {
        if (m->frame - it->second.lastUsed > 120) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = m->texts.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
