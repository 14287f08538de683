#include "platform/os/Painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/os/FrameFill.h"
#include "platform/os/FrameTriangles.h"
#include "platform/os/MappedFile.h"
#include "platform/os/PainterTextures.h"
#include "platform/os/PictureCache.h"
#include "platform/os/PictureFile.h"
#include "platform/os/PicturePrefetch.h"
#include "platform/os/QuadBatch.h"
#include "platform/os/TextLayout.h"
#include "platform/os/TextureAtlas.h"
#include "platform/os/TurnedDrawing.h"

namespace eng {

namespace {
SDL_Color ToSdl(Color c, float alpha = 1) {
    auto clamp = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
    };
    return SDL_Color{clamp(c.r), clamp(c.g), clamp(c.b), clamp(c.a * alpha)};
}

bool IsWhite(SDL_Color c) {
    return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
}

struct CachedText {
    Texture texture;
    Vec2 canvasSize;  // the block's size in canvas units
    int lastUsed = 0;
    std::size_t bytes = 0;  // of its pixels
};

constexpr int kUnusedFramesKept = 120;
constexpr std::size_t kTintedCopiesKept = 16;
constexpr std::size_t kResizedCopiesKept = 64;
constexpr std::size_t kPicturesDecodedAhead = 4;
constexpr std::size_t kTextsLaidOutAhead = 16;
constexpr int kAheadFramesKept = 600;
// Texts unused for a while are let go past either bound.
constexpr std::size_t kTextsKept = 400;
constexpr std::size_t kTextBytesKept = std::size_t{8} << 20;
// Decoded pictures and the copies made of them, past which those not drawn lately are let go.
constexpr std::size_t kPictureBytesKept = std::size_t{48} << 20;

// A white shape whose alpha is its anti-aliased coverage.
struct Shape {
    Texture texture;
    int width = 0, height = 0;
    DerivedCopies<TintKey> tinted{kTintedCopiesKept};
};

// Canvas-sized areas: how the frame counts are kept.
constexpr double kCanvasArea = double{Painter::kCanvasWidth} * Painter::kCanvasHeight;

// The part of R (canvas units, y down) that lies on the canvas.
double VisibleArea(const SDL_FRect& r) {
    float w = std::min(r.x + r.w, Painter::kCanvasWidth) - std::max(r.x, 0.f);
    float h = std::min(r.y + r.h, Painter::kCanvasHeight) - std::max(r.y, 0.f);
    return w > 0 && h > 0 ? double{w} * h : 0;
}

// A canvas point (origin at the centre, y up) in logical pixels (origin top left, y down).
Vec2 Logical(Vec2 world) {
    return {world.x + Painter::kCanvasWidth / 2, Painter::kCanvasHeight / 2 - world.y};
}

// Where an upright copy of the rect (X0, Y0)-(X1, Y1) at WORLD lands, in logical pixels.
SDL_FRect CopiedRect(const Affine& world, float x0, float y0, float x1, float y1) {
    Vec2 topLeft = Logical(world.Apply({x0, y1}));
    Vec2 bottomRight = Logical(world.Apply({x1, y0}));
    return SDL_FRect{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

bool IsUpright(const Affine& world) {
    return world.b == 0 && world.c == 0 && world.a > 0 && world.d > 0;
}

// The size in canvas units a picture of W x H pixels is drawn at in a rect of SIZE.
Vec2 SpriteBox(int w, int h, Vec2 size, bool preserveAspect) {
    Vec2 box = size;
    if (preserveAspect && w > 0 && h > 0) {
        float aspect = static_cast<float>(w) / h;
        if (box.x / box.y > aspect)
            box.x = box.y * aspect;
        else
            box.y = box.x / aspect;
    }
    return box;
}

bool InsideCanvas(const SDL_FRect& r) {
    return r.x >= 0 && r.y >= 0 && r.x + r.w <= Painter::kCanvasWidth &&
           r.y + r.h <= Painter::kCanvasHeight;
}

double TrianglesArea(const SDL_Vertex* v, const int* indices, int count) {
    double area = 0;
    for (int i = 0; i + 2 < count; i += 3) {
        const SDL_FPoint &a = v[indices[i]].position, &b = v[indices[i + 1]].position,
                         &c = v[indices[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

}  // namespace

struct Painter::Impl {
    SDL_Renderer* renderer = nullptr;
    bool software = false;           // the renderer blends on the CPU
    bool unitScale = true;           // a canvas unit is an output pixel
    SDL_Surface* frame = nullptr;    // what the renderer draws into, when the painter may too
    float pixelScale = 1;            // pixels per canvas unit that shapes and text are made at
    float deviceX = 1, deviceY = 1;  // output pixels per canvas unit, as the renderer scales
    int frameCount = 0;
    PictureCache pictures{kPictureBytesKept};
    // Pictures that failed, each with the reason not yet logged (empty once logged).
    std::unordered_map<std::string, std::string> missingSprites;
    PicturePrefetch prefetch{kPicturesDecodedAhead};
    std::map<std::string, Shape> shapes;
    std::unordered_map<std::string, CachedText> texts;
    std::size_t textBytes = 0;       // the pixels of the texts kept, one copy each
    std::set<std::string> refusals;  // logged once each
    PixelCounts counts, lastCounts;
    // Pictures drawn at another size than their own, resampled once for the software renderer,
    // which otherwise resamples them into a temporary surface at every draw.
    DerivedCopies<ResizeKey> resized{kResizedCopiesKept};
    std::uint64_t textures = 0;  // made so far: the next texture's id
    TextLayout layout;
    struct TextAhead {
        std::string text;
        TextStyle style;
        Vec2 size;
    };
    std::deque<TextAhead> textsAhead;  // to lay out before they are drawn, oldest first
    // Runs to encode for what was made ahead, each false when there is nothing left to do.
    std::deque<std::function<bool()>> runsAhead;
    int askedAhead = 0;           // the last frame that asked for a picture or text ahead
    std::vector<SDL_Rect> clips;  // the clip stack, in logical pixels
    FrameTriangles fans;          // translucent fans blended into the headless frame at once
    // A GPU renderer's drawing, queued in runs of one texture, most from the atlas page.
    std::unique_ptr<QuadBatch> batch;
    std::unique_ptr<TextureAtlas> atlas;
    int calls = 0;  // renderer draw calls made here, besides the batch's and the atlas's
    int frameStartCalls = 0, lastFrameCalls = 0;

    int RendererCalls() const {
        return calls + (batch ? batch->Calls() : 0) + (atlas ? atlas->Calls() : 0);
    }
    void FlushBatch() {
        if (batch) batch->Flush();
    }

    // Where a GPU draws TEXTURE's texels from: the atlas page, with UV (0-1 of the texture)
    // mapped into it, or the texture itself.
    SDL_Texture* Source(const Texture& texture, SDL_FPoint* uv, int count) {
        int w = 0, h = 0;
        SDL_QueryTexture(texture.sdl, nullptr, nullptr, &w, &h);
        const TextureAtlas::Slot* slot =
            atlas ? atlas->Find(texture.id, texture.sdl, w, h) : nullptr;
        if (!slot) return texture.sdl;
        for (int i = 0; i < count; ++i)
            uv[i] =
                SDL_FPoint{slot->uv.x + uv[i].x * slot->uv.w, slot->uv.y + uv[i].y * slot->uv.h};
        return atlas->Page();
    }
    // Triangles of TEXTURE (null: plain colours) queued for a GPU renderer.
    void Queue(const Texture* texture, const SDL_Vertex* v, int vertices, const int* indices,
               int count) {
        const Texture* source = texture ? texture : White();
        std::vector<SDL_Vertex> placed(v, v + vertices);
        std::vector<SDL_FPoint> uv(static_cast<std::size_t>(vertices));
        for (int i = 0; i < vertices; ++i)
            uv[static_cast<std::size_t>(i)] = texture ? v[i].tex_coord : SDL_FPoint{0.5f, 0.5f};
        SDL_Texture* sdl = source ? Source(*source, uv.data(), vertices) : nullptr;
        for (int i = 0; i < vertices; ++i)
            placed[static_cast<std::size_t>(i)].tex_coord = uv[static_cast<std::size_t>(i)];
        batch->Add(sdl, placed.data(), vertices, indices, count);
    }
    // SRC (texels) of TEXTURE over DST (logical pixels) in its colour and alpha modulation,
    // queued for a GPU renderer.
    void QueueCopy(const Texture& texture, const SDL_Rect& src, const SDL_FRect& dst) {
        int w = 1, h = 1;
        SDL_QueryTexture(texture.sdl, nullptr, nullptr, &w, &h);
        SDL_Color mod{255, 255, 255, 255};
        SDL_GetTextureColorMod(texture.sdl, &mod.r, &mod.g, &mod.b);
        SDL_GetTextureAlphaMod(texture.sdl, &mod.a);
        const float u0 = static_cast<float>(src.x) / w, v0 = static_cast<float>(src.y) / h;
        const float u1 = static_cast<float>(src.x + src.w) / w,
                    v1 = static_cast<float>(src.y + src.h) / h;
        const float x1 = dst.x + dst.w, y1 = dst.y + dst.h;
        const SDL_Vertex corners[4] = {{{dst.x, dst.y}, mod, {u0, v0}},
                                       {{x1, dst.y}, mod, {u1, v0}},
                                       {{x1, y1}, mod, {u1, v1}},
                                       {{dst.x, y1}, mod, {u0, v1}}};
        static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
        Queue(&texture, corners, 4, kQuad, 6);
    }

    // The renderer's clip, and the frame's: the software renderer sets the frame surface's clip
    // only when it next draws, and the painter's own writes to the frame go by that clip too.
    void ApplyClip() {
        FlushBatch();
        SDL_RenderFlush(renderer);
        SDL_RenderSetClipRect(renderer, clips.empty() ? nullptr : &clips.back());
        if (frame) SDL_SetClipRect(frame, clips.empty() || !unitScale ? nullptr : &clips.back());
    }

    Vec2 ToLogical(Vec2 world) const { return Logical(world); }
    // From WORLD's local units to the frame's pixels (y down), one a canvas unit.
    static Affine ToFrame(const Affine& world) {
        return Affine{1, 0, 0, -1, kCanvasWidth / 2, kCanvasHeight / 2} * world;
    }

    // Whether turned panels and pictures are drawn by the painter's own loops: into the
    // headless frame at one pixel a unit, where the renderer would take its triangle and
    // rotating-blit paths through temporary surfaces.
    bool DrawsTurnedIntoFrame() const { return frame && unitScale && !batch; }

    // The local rect [x0,x1] x [y0,y1] with corners of RADIUS, turned by WORLD, into the frame.
    // HIDDENBY: the world of the same shape drawn opaque next, which hides most of this one.
    void FillTurned(const Affine& world, float x0, float y0, float x1, float y1, float radius,
                    SDL_Color c, const Affine* hiddenBy = nullptr) {
        SDL_RenderFlush(renderer);
        const Affine middle{1, 0, 0, 1, (x0 + x1) / 2, (y0 + y1) / 2};
        const Affine hider = hiddenBy ? ToFrame(*hiddenBy * middle) : Affine{};
        const double covered =
            FillTurnedRounded(frame, ToFrame(world * middle), Vec2{(x1 - x0) / 2, (y1 - y0) / 2},
                              radius, c, hiddenBy ? &hider : nullptr);
        CountFill(covered, c.a < 255);
    }

    SDL_Vertex Vertex(Vec2 world, SDL_Color color, float u = 0, float v = 0) const {
        Vec2 p = ToLogical(world);
        return SDL_Vertex{SDL_FPoint{p.x, p.y}, color, SDL_FPoint{u, v}};
    }

    void CountFill(double area, bool blended) {
        (blended ? counts.blendedFills : counts.opaqueFills) += area / kCanvasArea;
    }

    // A copy of AREA from TEXTURE: without blending, or blended at ALPHA (its alpha modulation,
    // which leaves no pixel opaque below 255). CROPPED is the clear area left out of it.
    void CountCopy(double area, const Texture& texture, bool blended, Uint8 alpha,
                   double cropped = 0) {
        double canvases = area / kCanvasArea, whole = (area + cropped) / kCanvasArea;
        if (!blended) {
            counts.opaqueCopies += canvases;
            return;
        }
        double clear = std::clamp(whole * texture.mix.clear - cropped / kCanvasArea, 0., canvases);
        double opaque = alpha == 255 ? std::min(whole * texture.mix.opaque, canvases - clear) : 0;
        counts.clearCopies += clear;
        counts.opaqueCopies += opaque;
        counts.blendedCopies += canvases - clear - opaque;
    }

    // False, logged once per kind and size, for what would be drawn wider or taller than any
    // surface the renderer is allowed to make for it.
    bool WithinLimit(const char* kind, float width, float height) {
        float w = std::fabs(width) * pixelScale, h = std::fabs(height) * pixelScale;
        if (w <= kMaxPictureSide && h <= kMaxPictureSide) return true;
        char line[160];
        std::snprintf(line, sizeof line,
                      "not drawn: a %s of %.0f x %.0f pixels, larger than the %d-pixel limit", kind,
                      w, h, kMaxPictureSide);
        if (refusals.size() < 256 && refusals.insert(line).second) Log::Warn(line);
        return false;
    }

    // The extent of the local rect [x0,x1] x [y0,y1] once placed by WORLD.
    Vec2 Extent(const Affine& world, float x0, float y0, float x1, float y1) const {
        Vec2 corners[4] = {world.Apply({x0, y0}), world.Apply({x1, y0}), world.Apply({x1, y1}),
                           world.Apply({x0, y1})};
        float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
        for (const Vec2& c : corners) {
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y);
            maxY = std::max(maxY, c.y);
        }
        return {maxX - minX, maxY - minY};
    }

    // A white texel that a GPU renderer draws every plain colour with: one kind of drawing for
    // fills and pictures alike, which a software GL driver otherwise compiles twice before the
    // first frame. The same colours come out: white modulated by a colour is that colour.
    Texture white;
    bool whiteTried = false;
    const Texture* White() {
        if (software) return nullptr;
        if (!whiteTried) {
            whiteTried = true;
            if (SDL_Surface* texel =
                    SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888)) {
                SDL_FillRect(texel, nullptr, 0xFFFFFFFFu);
                white = MakeTexture(texel);
            }
        }
        return white.sdl ? &white : nullptr;
    }

    // Triangles in one colour each (TEXTURE null) or textured, blended or not.
    void Geometry(const Texture* texture, const SDL_Vertex* v, int vertices, const int* indices,
                  int count, bool blended) {
        const Texture* plain = texture ? nullptr : White();
        if (batch) {
            Queue(texture, v, vertices, indices, count);
        } else if (plain) {
            std::vector<SDL_Vertex> onWhite(v, v + vertices);
            for (SDL_Vertex& vertex : onWhite) vertex.tex_coord = SDL_FPoint{0.5f, 0.5f};
            // Triangles take their colour from their vertices alone.
            SDL_SetTextureBlendMode(plain->sdl, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_RenderGeometry(renderer, plain->sdl, onWhite.data(), vertices, indices, count);
            ++calls;
        } else {
            if (!texture)
                SDL_SetRenderDrawBlendMode(renderer,
                                           blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_RenderGeometry(renderer, texture ? texture->sdl : nullptr, v, vertices, indices,
                               count);
            ++calls;
        }
        double area = TrianglesArea(v, indices, count);
        if (texture)
            CountCopy(area, *texture, blended, vertices > 0 ? v[0].color.a : 255);
        else
            CountFill(area, blended);
    }

    // Canvas coordinates (y down) moved to the nearest edge between output pixels.
    float SnapX(float x) const { return std::round(x * deviceX) / deviceX; }
    float SnapY(float y) const { return std::round(y * deviceY) / deviceY; }

    // R (canvas units, y down) as the renderer is to be given it to cover the output pixels
    // between the pixel edges nearest its own. Scaling, the software renderer truncates a
    // rect's scaled corner and its scaled size, each on its own: an edge that lands a hair
    // below a pixel edge loses a whole pixel, and pieces meeting there leave a line between
    // them. It is given the middles of the pixels instead, which truncate to their edges.
    SDL_FRect ForRenderer(SDL_FRect r) const {
        if (!software || unitScale) return r;
        float x0 = std::round(r.x * deviceX), x1 = std::round((r.x + r.w) * deviceX);
        float y0 = std::round(r.y * deviceY), y1 = std::round((r.y + r.h) * deviceY);
        return SDL_FRect{(x0 + 0.5f) / deviceX, (y0 + 0.5f) / deviceY, (x1 - x0 + 0.5f) / deviceX,
                         (y1 - y0 + 0.5f) / deviceY};
    }

    // Flat-coloured triangles that never overlap, like a star's fan: translucent ones in the
    // unclipped headless frame are blended into it at once, the rest go to the renderer.
    void Fan(const SDL_Vertex* v, int vertices, const int* indices, int count, bool blended) {
        if (blended && frame && unitScale && clips.empty()) {
            SDL_RenderFlush(renderer);
            if (fans.Blend(frame, v, vertices, indices, count)) {
                CountFill(TrianglesArea(v, indices, count), true);
                return;
            }
        }
        Geometry(nullptr, v, vertices, indices, count, blended);
    }

    // An axis-aligned fill of R (canvas units, y down), its edges on whole output pixels: the
    // pixels whose centres it covers, as the triangle rasteriser would pick them.
    void Fill(SDL_FRect r, SDL_Color color) {
        if (color.a == 0) return;
        float x0 = SnapX(r.x), x1 = SnapX(r.x + r.w);
        float y0 = SnapY(r.y), y1 = SnapY(r.y + r.h);
        if (x1 <= x0 || y1 <= y0) return;
        SDL_FRect snapped{x0, y0, x1 - x0, y1 - y0};
        bool blended = color.a < 255;
        CountFill(VisibleArea(snapped), blended);
        // Writing the frame directly would pass over a clip; clipped fills take the renderer.
        if (frame && unitScale && clips.empty()) {
            SDL_RenderFlush(renderer);
            SDL_Rect pixels{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                            static_cast<int>(y1 - y0)};
            if (!blended)
                FillFrame(frame, pixels,
                          SDL_MapRGBA(frame->format, color.r, color.g, color.b, 255));
            else
                BlendFrame(frame, pixels, color);
            return;
        }
        if (const Texture* plain = White()) {
            SDL_SetTextureColorMod(plain->sdl, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(plain->sdl, color.a);
            if (batch) {
                if (blended)
                    QueueCopy(*plain, SDL_Rect{0, 0, 1, 1}, snapped);
                else
                    batch->AddOpaqueFill(snapped, color);
                return;
            }
            SDL_SetTextureBlendMode(plain->sdl, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_RenderCopyF(renderer, plain->sdl, nullptr, &snapped);
            ++calls;
            return;
        }
        SDL_SetRenderDrawBlendMode(renderer, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
        SDL_FRect placed = ForRenderer(snapped);
        SDL_RenderFillRectF(renderer, &placed);
        ++calls;
    }

    // Copies SRC (texels) of TEXTURE over DST (canvas units, unrotated). What lies beyond the
    // canvas is cut off first, on whole texels so that the rest keeps its place: the software
    // renderer scales a picture that crosses the canvas edge into a temporary surface of its
    // whole drawn size.
    void Copy(const Texture& original, SDL_Rect src, SDL_FRect dst, bool blended) {
        if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
        if (VisibleArea(dst) <= 0) return;
        const Texture* copy = InsideCanvas(dst) ? Resized(original, src, dst) : nullptr;
        const Texture& texture = copy ? *copy : original;
        if (copy) {
            src = SDL_Rect{0, 0, copy->pixels->w, copy->pixels->h};
            dst.w = static_cast<float>(src.w);
            dst.h = static_cast<float>(src.h);
        } else if (!InsideCanvas(dst)) {
            float kx = dst.w / src.w, ky = dst.h / src.h;
            auto cut = [](float from, float to, float origin, float k, int texels, int& first,
                          int& last) {
                first = std::clamp(static_cast<int>(std::floor((from - origin) / k)), 0, texels);
                last = std::clamp(static_cast<int>(std::ceil((to - origin) / k)), first, texels);
            };
            int x0, x1, y0, y1;
            cut(0, kCanvasWidth, dst.x, kx, src.w, x0, x1);
            cut(0, kCanvasHeight, dst.y, ky, src.h, y0, y1);
            src = {src.x + x0, src.y + y0, x1 - x0, y1 - y0};
            dst = {dst.x + x0 * kx, dst.y + y0 * ky, (x1 - x0) * kx, (y1 - y0) * ky};
            if (src.w <= 0 || src.h <= 0) return;
        }
        double whole = VisibleArea(dst);
        if (blended && !CropClear(texture, src, dst)) {
            CountCopy(0, texture, blended, 255, whole);
            return;
        }
        Uint8 alpha = 255;
        SDL_GetTextureAlphaMod(texture.sdl, &alpha);
        double area = VisibleArea(dst);
        CountCopy(area, texture, blended, alpha, whole - area);
        if (BlitsDirectly(texture, src, dst)) {
            SDL_RenderFlush(renderer);
            // The renderer places a copy on the whole pixel its corner's coordinates truncate to.
            if (BlitRuns(texture, src, static_cast<int>(dst.x), static_cast<int>(dst.y), frame,
                         blended))
                return;
        }
        if (batch) {
            // A picture without alpha blended is that picture.
            QueueCopy(texture, src, dst);
            return;
        }
        SDL_SetTextureBlendMode(texture.sdl, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_FRect placed = ForRenderer(dst);
        SDL_RenderCopyF(renderer, texture.sdl, &src, &placed);
        ++calls;
    }

    // Whether a copy of SRC to DST may skip the renderer: the headless frame at one pixel a unit,
    // an unscaled copy inside the canvas, and a texture without colour or alpha modulation.
    bool BlitsDirectly(const Texture& texture, const SDL_Rect& src, const SDL_FRect& dst) const {
        if (!frame || !unitScale || !texture.pixels || !InsideCanvas(dst) || !clips.empty())
            return false;
        if (static_cast<int>(dst.w) != src.w || static_cast<int>(dst.h) != src.h) return false;
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_GetTextureColorMod(texture.sdl, &r, &g, &b);
        SDL_GetTextureAlphaMod(texture.sdl, &a);
        return r == 255 && g == 255 && b == 255 && a == 255;
    }

    // Leaves the clear margins of TEXTURE out of an unscaled copy inside the canvas: blending
    // passes over them pixel by pixel for nothing. False when nothing but clear is left.
    bool CropClear(const Texture& texture, SDL_Rect& src, SDL_FRect& dst) const {
        if (!unitScale || !InsideCanvas(dst) || static_cast<int>(dst.w) != src.w ||
            static_cast<int>(dst.h) != src.h)
            return true;
        SDL_Rect visible;
        if (!SDL_IntersectRect(&src, &texture.mix.bounds, &visible)) return false;
        dst = SDL_FRect{dst.x + (visible.x - src.x), dst.y + (visible.y - src.y),
                        dst.w - (src.w - visible.w), dst.h - (src.h - visible.h)};
        src = visible;
        return true;
    }

    // SRC of TEXTURE resampled to the whole pixels DST covers, with TEXTURE's tint; null when
    // no copy is needed or made (yet).
    const Texture* Resized(const Texture& texture, SDL_Rect src, SDL_FRect dst) {
        // The renderer takes a copy's size in whole pixels, dropping fractions.
        int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
        if (!software || !unitScale || !texture.pixels) return nullptr;
        if ((w == src.w && h == src.h) || w <= 0 || h <= 0) return nullptr;
        const Texture* copy = resized.Find(
            ResizeKey{texture.id, src.x, src.y, src.w, src.h, w, h}, this->frameCount, [&] {
                SDL_Surface* scaled =
                    SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
                if (!scaled) return Texture{};
                SDL_Rect from = src;
                if (SDL_SoftStretchLinear(texture.pixels, &from, scaled, nullptr) != 0) {
                    SDL_FreeSurface(scaled);
                    return Texture{};
                }
                return MakeTexture(scaled);
            });
        if (!copy) return nullptr;
        Uint8 r = 255, g = 255, b = 255, a = 255;
        SDL_GetTextureColorMod(texture.sdl, &r, &g, &b);
        SDL_GetTextureAlphaMod(texture.sdl, &a);
        SDL_SetTextureColorMod(copy->sdl, r, g, b);
        SDL_SetTextureAlphaMod(copy->sdl, a);
        return copy;
    }

    // A textured quad over the local rect [x0,x1] x [y0,y1] (y up) with texture rect [u0,u1] x
    // [v0,v1]; KIND names it in the log when it is refused for its size.
    void Quad(const Texture& texture, const Affine& world, float x0, float y0, float x1, float y1,
              float u0, float v0, float u1, float v1, SDL_Color color, bool blended,
              const char* kind) {
        Vec2 extent = Extent(world, x0, y0, x1, y1);
        if (!WithinLimit(kind, extent.x, extent.y)) return;
        int tw = 0, th = 0;
        SDL_QueryTexture(texture.sdl, nullptr, nullptr, &tw, &th);
        SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                     static_cast<int>(std::lround((u1 - u0) * tw)),
                     static_cast<int>(std::lround((v1 - v0) * th))};
        // Copies take the tint as the texture's modulation, triangles from their vertices.
        bool copied = IsUpright(world);
        float sx = world.ScaleX(), sy = world.ScaleY();
        bool rigid = std::fabs(world.a * world.c + world.b * world.d) < 1e-4f * sx * sy &&
                     world.Determinant() > 0 && sx > 0 && sy > 0;
        SDL_Color mod = copied || rigid ? color : SDL_Color{255, 255, 255, 255};
        SDL_SetTextureColorMod(texture.sdl, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(texture.sdl, mod.a);
        if (copied) {
            // Unrotated pictures take the renderer's blit path, much cheaper than triangles.
            Copy(texture, src, CopiedRect(world, x0, y0, x1, y1), blended);
            return;
        }
        SDL_SetTextureBlendMode(texture.sdl, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        if (rigid && DrawsTurnedIntoFrame() && texture.pixels && src.w > 0 && src.h > 0) {
            // The map from texels (y down) to the frame, walked back row by row; the clear
            // margins (most of a text's box) are left out.
            const float perTexelX = (x1 - x0) / static_cast<float>(src.w);
            const float perTexelY = (y1 - y0) / static_cast<float>(src.h);
            SDL_Rect visible;
            if (!SDL_IntersectRect(&src, &texture.mix.bounds, &visible)) return;
            const float left = x0 + static_cast<float>(visible.x - src.x) * perTexelX;
            const float top = y1 - static_cast<float>(visible.y - src.y) * perTexelY;
            SDL_RenderFlush(renderer);
            if (CopyTurned(frame, ToFrame(world) * Affine{perTexelX, 0, 0, -perTexelY, left, top},
                           texture.pixels, visible, color)) {
                const double whole = double{(x1 - x0) * sx} * ((y1 - y0) * sy);
                const double area =
                    whole * visible.w * visible.h / (static_cast<double>(src.w) * src.h);
                CountCopy(area, texture, blended, color.a, whole - area);
                return;
            }
        }
        if (rigid && !batch) {
            // Rotated pictures (spinners, turning rays) take the renderer's rotating blit, which
            // also keeps large triangles out of the software rasteriser.
            Vec2 centre = ToLogical(world.Apply({(x0 + x1) / 2, (y0 + y1) / 2}));
            float w = (x1 - x0) * sx, h = (y1 - y0) * sy;
            SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
            if (src.w <= 0 || src.h <= 0 || w <= 0 || h <= 0) return;
            // Canvas angles turn counter-clockwise with y up; the renderer's turn clockwise.
            SDL_RenderCopyExF(renderer, texture.sdl, &src, &dst, -world.RotationDeg(), nullptr,
                              SDL_FLIP_NONE);
            ++calls;
            CountCopy(double{w} * h, texture, blended, color.a);
            return;
        }
        SDL_Vertex vertices[4] = {Vertex(world.Apply({x0, y1}), color, u0, v0),
                                  Vertex(world.Apply({x1, y1}), color, u1, v0),
                                  Vertex(world.Apply({x1, y0}), color, u1, v1),
                                  Vertex(world.Apply({x0, y0}), color, u0, v1)};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        Geometry(&texture, vertices, 4, indices, 6, blended);
    }

    // The slice edges X and Y (local) placed by WORLD, on the nearest pixel edges.
    void SlicePixels(const Affine& world, const float* x, const float* y, float* px,
                     float* py) const {
        for (int i = 0; i < 4; ++i) {
            px[i] = SnapX(ToLogical(world.Apply({x[i], 0})).x);
            py[i] = SnapY(ToLogical(world.Apply({0, y[i]})).y);
        }
    }

    // An unrotated rounded panel with the local slice edges X and Y placed by WORLD: corners
    // copied from DISC (none: square corners), the rest filled, opaque colours without
    // blending. The edges sit on whole output pixels, and neighbouring pieces share theirs, so
    // they meet without seams at any scale. Rows above HIDDENABOVE (canvas y, down) are left
    // out; it never cuts through a corner.
    // HIDDEN (logical pixels, on pixel edges), when given, is covered by an opaque fill drawn
    // next: the fills leave it out.
    void UprightRounded(const Affine& world, const float* x, const float* y, Shape* disc,
                        SDL_Color c, float hiddenAbove, const SDL_FRect* hidden = nullptr) {
        float px[4], py[4];
        SlicePixels(world, x, y, px, py);
        hiddenAbove = SnapY(hiddenAbove);
        auto fill = [&](float x0, float y0, float x1, float y1) {
            y0 = std::max(y0, hiddenAbove);
            if (y1 <= y0) return;
            if (!hidden) {
                Fill(SDL_FRect{x0, y0, x1 - x0, y1 - y0}, c);
                return;
            }
            // The rect less the hidden one: the rows above and below it, the columns beside.
            const float hx0 = std::clamp(hidden->x, x0, x1),
                        hx1 = std::clamp(hidden->x + hidden->w, hx0, x1);
            const float hy0 = std::clamp(hidden->y, y0, y1),
                        hy1 = std::clamp(hidden->y + hidden->h, hy0, y1);
            if (hy0 > y0) Fill(SDL_FRect{x0, y0, x1 - x0, hy0 - y0}, c);
            if (y1 > hy1) Fill(SDL_FRect{x0, hy1, x1 - x0, y1 - hy1}, c);
            if (hy1 > hy0) {
                if (hx0 > x0) Fill(SDL_FRect{x0, hy0, hx0 - x0, hy1 - hy0}, c);
                if (x1 > hx1) Fill(SDL_FRect{hx1, hy0, x1 - hx1, hy1 - hy0}, c);
            }
        };
        if (!disc) {
            fill(px[0], py[0], px[3], py[3]);
            return;
        }
        fill(px[0], py[1], px[3], py[2]);
        fill(px[1], py[0], px[2], py[1]);
        fill(px[1], py[2], px[2], py[3]);
        int d = disc->width, half = d / 2;
        // An even disc splits into whole quarters, copied. An odd one (a radius of a fraction
        // of a pixel) is stretched over its corners, as the turned panels' triangles do, but
        // where the software renderer scales: its triangles there miss the pieces' shared
        // edges by a pixel. There each corner copies the whole texels of its quarter, the
        // disc's middle row and column included.
        bool copied = d % 2 == 0 || (software && !unitScale);
        int quarter = d - half;
        SDL_Color mod = copied ? c : SDL_Color{255, 255, 255, 255};
        const Texture& texture = copied ? ShapeTexture(*disc, mod) : disc->texture;
        SDL_SetTextureColorMod(texture.sdl, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(texture.sdl, mod.a);
        for (int j : {0, 2}) {
            if (py[j + 1] <= hiddenAbove) continue;
            for (int i : {0, 2}) {
                if (copied) {
                    Copy(texture, SDL_Rect{i ? half : 0, j ? half : 0, quarter, quarter},
                         SDL_FRect{px[i], py[j], px[i + 1] - px[i], py[j + 1] - py[j]}, true);
                    continue;
                }
                float u0 = i ? 0.5f : 0, v0 = j ? 0.5f : 0;
                SDL_Vertex v[4] = {
                    {SDL_FPoint{px[i], py[j]}, c, SDL_FPoint{u0, v0}},
                    {SDL_FPoint{px[i + 1], py[j]}, c, SDL_FPoint{u0 + 0.5f, v0}},
                    {SDL_FPoint{px[i + 1], py[j + 1]}, c, SDL_FPoint{u0 + 0.5f, v0 + 0.5f}},
                    {SDL_FPoint{px[i], py[j + 1]}, c, SDL_FPoint{u0, v0 + 0.5f}}};
                const int indices[6] = {0, 1, 2, 0, 2, 3};
                SDL_SetTextureBlendMode(texture.sdl, SDL_BLENDMODE_BLEND);
                Geometry(&texture, v, 4, indices, 6, true);
            }
        }
    }

    TTF_Font* emojiFont = nullptr;
    std::unique_ptr<MappedFile> emojiBytes;  // what the emoji font reads its glyphs from
    bool emojiTried = false;

    // "emoji:🔊" pictures are drawn from the colour emoji font (at its one bitmap size).
    SDL_Surface* EmojiSurface(const std::string& sequence) {
        if (!emojiTried) {
            emojiTried = true;
            auto local = Resources::Find("Fonts/NotoColorEmoji", {".ttf"});
            std::string path = local ? *local : "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
            emojiBytes = MappedFile::Open(path);
            SDL_RWops* bytes =
                emojiBytes && emojiBytes->size() <= INT32_MAX
                    ? SDL_RWFromConstMem(emojiBytes->data(), static_cast<int>(emojiBytes->size()))
                    : nullptr;
            emojiFont = bytes ? TTF_OpenFontRW(bytes, 1, 109) : TTF_OpenFont(path.c_str(), 109);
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
        return surface;
    }

    // The pixels of a picture resource in the renderer's own layout, or null with the reason.
    DecodedPicture Decode(const std::string& resource) {
        DecodedPicture result;
        if (resource.rfind("emoji:", 0) != 0) {
            result.pixels = PictureFile::TakeDecodedAhead(resource);
            if (!result.pixels) return DecodePicture(resource);
        } else if (SDL_Surface* decoded = EmojiSurface(resource.substr(6))) {
            result.pixels = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(decoded);
        }
        if (result.pixels) result.mix = MixOf(result.pixels);
        return result;
    }

    // A texture of an ARGB surface's pixels. It takes the surface: the software renderer's
    // textures keep their pixels, to derive copies from.
    Texture MakeTexture(SDL_Surface* surface) { return MakeTexture(surface, MixOf(surface)); }
    // The same, with the mix of its pixels already worked out.
    Texture MakeTexture(SDL_Surface* surface, const AlphaMix& mix) {
        Texture texture{nullptr, nullptr, mix, ++textures};
        if (software) texture.pixels = SharedPixelsTexture(surface, texture.sdl);
        if (!texture.sdl) {
            texture.sdl = SDL_CreateTextureFromSurface(renderer, surface);
            if (software && texture.sdl) texture.pixels = surface;
        }
        if (texture.pixels != surface) SDL_FreeSurface(surface);
        if (texture.sdl) SDL_SetTextureScaleMode(texture.sdl, SDL_ScaleModeLinear);
        return texture;
    }

    // The software renderer's texture is a surface of its own: SURFACE's pixels are copied into
    // a texture made SDL_TEXTUREACCESS_STREAMING, whose pixels stay where they are for its whole
    // life, and a surface over them is given, so that they are kept once and not twice. Null
    // (and no texture) when the renderer will not make one.
    SDL_Surface* SharedPixelsTexture(SDL_Surface* surface, SDL_Texture*& made) {
        const Uint32 format = surface->format->format;
        if (surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) return nullptr;
        SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING,
                                                 surface->w, surface->h);
        if (!texture) return nullptr;
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
            SDL_DestroyTexture(texture);
            return nullptr;
        }
        const auto row = static_cast<std::size_t>(surface->w) * 4;
        for (int y = 0; y < surface->h; ++y)
            std::memcpy(static_cast<Uint8*>(pixels) + y * pitch,
                        static_cast<const Uint8*>(surface->pixels) + y * surface->pitch, row);
        SDL_UnlockTexture(texture);
        SDL_Surface* view =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels, surface->w, surface->h, 32, pitch, format);
        if (!view) {
            SDL_DestroyTexture(texture);
            return nullptr;
        }
        // As a texture made from the surface would blend.
        if (SDL_ISPIXELFORMAT_ALPHA(format)) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        made = texture;
        return view;
    }

    // A picture decoded now or ahead, kept; a missing one is remembered with the reason, which
    // is logged when the picture is first asked for, not when it was decoded ahead.
    Picture* Adopt(const std::string& resource, DecodedPicture decoded) {
        Picture picture;
        if (decoded.pixels) {
            picture.width = decoded.pixels->w;
            picture.height = decoded.pixels->h;
            picture.texture = MakeTexture(decoded.pixels, decoded.mix);
        }
        if (!picture.texture.sdl) {
            SDL_FreeSurface(decoded.resized);
            missingSprites[resource] = decoded.warning;
            return nullptr;
        }
        if (SDL_Surface* copy = decoded.resized) {
            // Kept as Resized() would make it, and a while longer before its first use.
            if (software && unitScale && picture.texture.pixels) {
                const ResizeKey key{picture.texture.id, 0,       0,      picture.width,
                                    picture.height,     copy->w, copy->h};
                resized.Insert(key, MakeTexture(copy), frameCount + kAheadFramesKept);
                // Its runs on a later frame: blits straight into the frame need them.
                if (frame)
                    runsAhead.push_back([this, key] {
                        const Texture* made = resized.Peek(key);
                        return made && EncodeAhead(*made, made->mix.opaque < 1);
                    });
            } else
                SDL_FreeSurface(copy);
        }
        return &pictures.Keep(resource, std::move(picture), frameCount);
    }

    Picture* FindPicture(const std::string& resource) {
        if (Picture* kept = pictures.Find(resource, frameCount)) return kept;
        if (!missingSprites.count(resource)) {
            DecodedPicture decoded;
            if (!prefetch.Take(resource, decoded)) decoded = Decode(resource);
            if (Picture* picture = Adopt(resource, decoded)) return picture;
        }
        std::string& warning = missingSprites[resource];
        if (!warning.empty()) Log::Warn(warning);
        warning.clear();
        return nullptr;
    }

    // The cache key of TEXT laid out in STYLE within SIZE.
    std::string TextKey(const std::string& text, const TextStyle& style, Vec2 size) const {
        char keyTail[160];
        std::snprintf(keyTail, sizeof keyTail,
                      "|%s|%d|%.3f,%.3f,%.3f,%.3f|%d|%d|%d|%d|%.0f|%.0f|%.2f", style.font.c_str(),
                      style.fontSize, style.color.r, style.color.g, style.color.b, style.color.a,
                      style.hAlign, style.wrap, style.richText, style.bold, size.x, size.y,
                      pixelScale);
        return text + keyTail;
    }

    // TEXT laid out in STYLE within SIZE, from the cache or laid out now.
    std::unordered_map<std::string, CachedText>::iterator LaidOut(const std::string& text,
                                                                  const TextStyle& style,
                                                                  Vec2 size) {
        std::string key = TextKey(text, style, size);
        auto it = texts.find(key);
        if (it != texts.end()) return it;
        CachedText entry;
        // The block is rendered at the font's size in pixels, within the box it is given.
        bool fits = WithinLimit("text size", static_cast<float>(style.fontSize),
                                static_cast<float>(style.fontSize)) &&
                    WithinLimit("text box", size.x, size.y);
        SDL_Surface* surface =
            fits ? layout.Render(text, style, size, pixelScale, entry.canvasSize) : nullptr;
        if (surface) {
            entry.bytes = static_cast<std::size_t>(surface->pitch) * surface->h;
            entry.texture = MakeTexture(surface);
        }
        entry.lastUsed = frameCount;
        textBytes += entry.bytes;
        return texts.emplace(std::move(key), entry).first;
    }

    // Lays out the oldest text asked for ahead; false when none is left to.
    bool LayOutOneAhead() {
        while (!textsAhead.empty()) {
            TextAhead next = std::move(textsAhead.front());
            textsAhead.pop_front();
            std::string key = TextKey(next.text, next.style, next.size);
            if (texts.count(key)) continue;
            LaidOut(next.text, next.style, next.size);
            // Its runs on a later frame, as a picture's.
            if (unitScale && frame)
                runsAhead.push_back([this, key] {
                    auto it = texts.find(key);
                    return it != texts.end() && EncodeAhead(it->second.texture, true);
                });
            return true;
        }
        return false;
    }

    // Takes in one picture decoded ahead; false when none has finished.
    bool AdoptOnePrefetched() {
        std::string resource;
        DecodedPicture decoded;
        if (!prefetch.TakeFinished(resource, decoded)) return false;
        Adopt(resource, decoded);
        return true;
    }

    // Encodes TEXTURE's runs for blits into the frame, unless it has them; false when it has.
    bool EncodeAhead(const Texture& texture, bool blended) {
        if (texture.runs) return false;
        EncodeRuns(texture, frame, blended);
        return true;
    }

    // Encodes the runs of one texture made ahead; false when none is left to.
    bool EncodeOneAhead() {
        while (!runsAhead.empty()) {
            std::function<bool()> encode = std::move(runsAhead.front());
            runsAhead.pop_front();
            if (encode()) return true;
        }
        return false;
    }

    // What is readied ahead of its first draw, one piece a frame: each costs a fair part of a
    // frame, and several at once would make the frame that does them the slow one. None on a
    // frame that asked for some: that is the frame the screen changed on, already the costliest.
    void ReadyOneAhead() {
        if (askedAhead == frameCount) return;
        if (!AdoptOnePrefetched() && !EncodeOneAhead()) LayOutOneAhead();
    }

    // The texture to draw with at TINT: ORIGINAL, or (software renderer) a copy in TINTED with
    // the tint baked in, made by MAKE; TINT becomes white for a copy.
    template <class Make>
    const Texture& Tinted(const Texture& original, DerivedCopies<TintKey>& tinted, SDL_Color& tint,
                          Make make) {
        if (IsWhite(tint) || !software || !original.pixels) return original;
        const Texture* copy = tinted.Find(KeyOf(tint), frameCount, [&] {
            SDL_Surface* pixels = make(tint);
            return pixels ? MakeTexture(pixels) : Texture{};
        });
        if (!copy) return original;
        tint = SDL_Color{255, 255, 255, 255};
        return *copy;
    }

    // ORIGINAL's pixels with TINT baked in: the software renderer blends modulated copies in
    // a generic loop several times slower than plain ones.
    template <class Holder>
    const Texture& TintedTexture(Holder& holder, SDL_Color& tint) {
        return Tinted(holder.texture, holder.tinted, tint, [&](SDL_Color t) -> SDL_Surface* {
            SDL_Surface* pixels = SDL_DuplicateSurface(holder.texture.pixels);
            if (pixels && !BakeTint(pixels, t)) {
                SDL_FreeSurface(pixels);
                return nullptr;
            }
            return pixels;
        });
    }
    const Texture& PictureTexture(Picture& picture, SDL_Color& tint) {
        return TintedTexture(picture, tint);
    }
    const Texture& ShapeTexture(Shape& shape, SDL_Color& tint) {
        return TintedTexture(shape, tint);
    }

    // A white shape of W x H pixels whose alpha is the coverage COVERAGE gives at each pixel
    // centre, tinted at draw time; cached by KEY.
    template <class Coverage>
    Shape* FindShape(const std::string& key, int w, int h, Coverage coverage) {
        auto it = shapes.find(key);
        if (it != shapes.end()) return it->second.texture.sdl ? &it->second : nullptr;
        Shape shape;
        shape.width = w;
        shape.height = h;
        if (SDL_Surface* surface =
                SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
            for (int y = 0; y < h; ++y) {
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                                      y * surface->pitch);
                for (int x = 0; x < w; ++x) {
                    float a = std::clamp(coverage(x + 0.5f, y + 0.5f), 0.f, 1.f);
                    row[x] = (static_cast<Uint32>(std::lround(a * 255)) << 24) | 0x00FFFFFFu;
                }
            }
            shape.texture = MakeTexture(surface);
        }
        Shape& kept = shapes.emplace(key, std::move(shape)).first->second;
        return kept.texture.sdl ? &kept : nullptr;
    }

    Shape* Disc(int diameter) {
        return FindShape("disc" + std::to_string(diameter), diameter, diameter,
                         DiscCoverage(diameter));
    }
};

Painter::Painter(SDL_Renderer* renderer, SDL_Surface* frame, bool batchDrawing)
    : m(std::make_unique<Impl>()) {
    m->renderer = renderer;
    SDL_RendererInfo info{};
    m->software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // The software renderer pays for pixels, not calls, and the painter writes its frame itself.
    if (!m->software && batchDrawing) {
        m->batch = std::make_unique<QuadBatch>(renderer);
        m->atlas = std::make_unique<TextureAtlas>(renderer, [this] { m->FlushBatch(); });
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    float sx = w / kCanvasWidth, sy = h / kCanvasHeight;
    m->pixelScale = std::max(1.f, std::min(sx, sy));
    if (m->software && frame && frame->format->format == SDL_PIXELFORMAT_RGB888 && frame->w == w &&
        frame->h == h)
        m->frame = frame;
}

Painter::~Painter() {
    m->atlas.reset();
    if (m->emojiFont && TTF_WasInit()) TTF_CloseFont(m->emojiFont);
    for (auto& [_, shape] : m->shapes) Release(shape.texture);
    for (auto& [_, t] : m->texts) Release(t.texture);
    Release(m->white);
}

void Painter::BeginFrame(Color background) {
    ++m->frameCount;
    m->counts = {};
    m->frameStartCalls = m->RendererCalls();
    if (m->atlas) m->atlas->BeginFrame();
    // Only a window that letterboxes the canvas has pixels the background does not cover.
    int w = 0, h = 0;
    float sx = 1, sy = 1;
    SDL_GetRendererOutputSize(m->renderer, &w, &h);
    SDL_RenderGetScale(m->renderer, &sx, &sy);
    m->unitScale = sx == 1 && sy == 1;
    m->deviceX = sx;
    m->deviceY = sy;
    if (std::lround(kCanvasWidth * sx) < w || std::lround(kCanvasHeight * sy) < h) {
        SDL_SetRenderDrawColor(m->renderer, 0, 0, 0, 255);
        SDL_RenderClear(m->renderer);
        ++m->calls;
        m->CountFill(static_cast<double>(w) * h / (sx * sy), false);
    }
    SDL_Color bg = ToSdl(background);
    bg.a = 255;
    m->Fill(SDL_FRect{0, 0, kCanvasWidth, kCanvasHeight}, bg);
}

void Painter::EndFrame() {
    if (!m->clips.empty()) {
        m->clips.clear();
        m->ApplyClip();
    }
    m->FlushBatch();
    m->lastCounts = m->counts;
    m->lastFrameCalls = m->RendererCalls() - m->frameStartCalls;
    Trim();
}

const Painter::PixelCounts& Painter::LastFrameCounts() const {
    return m->lastCounts;
}

int Painter::LastFrameDrawCalls() const {
    return m->lastFrameCalls;
}

void Painter::PushClip(const Affine& world, Vec2 size) {
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (Vec2 corner : {Vec2{-size.x / 2, -size.y / 2}, Vec2{size.x / 2, -size.y / 2},
                        Vec2{size.x / 2, size.y / 2}, Vec2{-size.x / 2, size.y / 2}}) {
        Vec2 p = m->ToLogical(world.Apply(corner));
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    SDL_Rect rect{static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)), 0, 0};
    rect.w = std::max(0, static_cast<int>(std::ceil(right)) - rect.x);
    rect.h = std::max(0, static_cast<int>(std::ceil(bottom)) - rect.y);
    if (!m->clips.empty()) {
        SDL_Rect inner;
        if (!SDL_IntersectRect(&m->clips.back(), &rect, &inner)) inner = SDL_Rect{0, 0, 0, 0};
        rect = inner;
    }
    // An empty rect would mean "no clip" to the renderer; a one-pixel rect off the canvas hides.
    if (rect.w == 0 || rect.h == 0) rect = SDL_Rect{-2, -2, 1, 1};
    m->clips.push_back(rect);
    m->ApplyClip();
}

void Painter::PopClip() {
    if (m->clips.empty()) return;
    m->clips.pop_back();
    m->ApplyClip();
}

bool Painter::DrawSprite(const std::string& resource, const Affine& world, Vec2 size, Color tint,
                         bool preserveAspect, float fillAmount) {
    Picture* picture = m->FindPicture(resource);
    if (!picture) return false;
    const Vec2 box = SpriteBox(picture->width, picture->height, size, preserveAspect);
    const float w = box.x, h = box.y;
    SDL_Color color = ToSdl(tint);
    if (color.a == 0) return true;
    const Texture& texture = m->PictureTexture(*picture, color);
    // An opaque picture at full alpha replaces what lies under it.
    bool blended = color.a < 255 || texture.mix.opaque < 1;
    float x0 = -w / 2, x1 = -w / 2 + w * fillAmount;
    m->Quad(texture, world, x0, -h / 2, x1, h / 2, 0, 0, fillAmount, 1, color, blended, "picture");
    return true;
}

void Painter::PrefetchSprite(const std::string& resource, const Affine& world, Vec2 size,
                             bool preserveAspect) {
    // Emoji are laid out with the text engine, which keeps to the drawing thread.
    if (resource.empty() || resource.rfind("emoji:", 0) == 0 || m->pictures.Contains(resource) ||
        m->missingSprites.count(resource))
        return;
    DrawnSize drawn;
    if (m->software && m->unitScale && IsUpright(world)) {
        // The size DrawSprite and Resized() would give the copy, worked out the same way.
        drawn = [world, size, preserveAspect](int pw, int ph) -> SDL_Point {
            const Vec2 box = SpriteBox(pw, ph, size, preserveAspect);
            const float fill = 1;
            SDL_FRect dst =
                CopiedRect(world, -box.x / 2, -box.y / 2, -box.x / 2 + box.x * fill, box.y / 2);
            if (!InsideCanvas(dst)) return {0, 0};
            int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
            if ((w == pw && h == ph) || w <= 0 || h <= 0) return {0, 0};
            return {w, h};
        };
    }
    m->prefetch.Start(resource, std::move(drawn));
    m->askedAhead = m->frameCount;
}

Vec2 Painter::SpriteSize(const std::string& resource) {
    Picture* picture = m->FindPicture(resource);
    if (!picture) return {0, 0};
    return {static_cast<float>(picture->width), static_cast<float>(picture->height)};
}

void Painter::FillRect(const Affine& world, Vec2 size, Color color, float fillAmount) {
    SDL_Color c = ToSdl(color);
    if (c.a == 0) return;
    float x0 = -size.x / 2, x1 = x0 + size.x * fillAmount, y0 = -size.y / 2, y1 = size.y / 2;
    if (world.b == 0 && world.c == 0) {
        Vec2 a = m->ToLogical(world.Apply({x0, y1})), b = m->ToLogical(world.Apply({x1, y0}));
        m->Fill(SDL_FRect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                          std::fabs(b.y - a.y)},
                c);
        return;
    }
    Vec2 extent = m->Extent(world, x0, y0, x1, y1);
    if (!m->WithinLimit("turned rectangle", extent.x, extent.y)) return;
    SDL_Vertex v[4] = {m->Vertex(world.Apply({x0, y1}), c), m->Vertex(world.Apply({x1, y1}), c),
                       m->Vertex(world.Apply({x1, y0}), c), m->Vertex(world.Apply({x0, y0}), c)};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    m->Geometry(nullptr, v, 4, indices, 6, c.a < 255);
}

void Painter::FillRounded(const Affine& world, Vec2 size, float radius, Color color,
                          float fillAmount) {
    float width = size.x * std::clamp(fillAmount, 0.f, 1.f);
    float r = std::min({radius, width / 2, size.y / 2});
    if (r < 0.5f || width <= 0) {
        FillRect(world, size, color, fillAmount);
        return;
    }
    SDL_Color c = ToSdl(color);
    if (c.a == 0) return;
    // Nine slices of one disc: the corners are its quarters, the edges its middle rows and
    // columns stretched, the centre its opaque middle. One small cached texture per radius.
    int d = std::clamp(static_cast<int>(std::lround(2 * r * m->pixelScale)), 4, 512);
    Shape* disc = m->Disc(d);
    if (!disc) return;
    float x[4] = {-size.x / 2, -size.x / 2 + r, -size.x / 2 + width - r, -size.x / 2 + width};
    float y[4] = {size.y / 2, size.y / 2 - r, -size.y / 2 + r, -size.y / 2};
    if (world.b == 0 && world.c == 0 && world.a > 0 && world.d > 0) {
        m->UprightRounded(world, x, y, disc, c, -std::numeric_limits<float>::infinity());
        return;
    }
    Vec2 extent = m->Extent(world, x[0], y[3], x[3], y[0]);
    if (!m->WithinLimit("turned panel", extent.x, extent.y)) return;
    if (m->DrawsTurnedIntoFrame()) {
        m->FillTurned(world, x[0], y[3], x[3], y[0], r, c);
        return;
    }
    const float u[4] = {0, 0.5f, 0.5f, 1};
    SDL_Vertex v[16];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            v[j * 4 + i] = m->Vertex(world.Apply({x[i], y[j]}), c, u[i], u[j]);
    int indices[54];
    int n = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            int a = j * 4 + i;
            for (int k : {a, a + 1, a + 5, a, a + 5, a + 4}) indices[n++] = k;
        }
    SDL_SetTextureColorMod(disc->texture.sdl, 255, 255, 255);
    SDL_SetTextureAlphaMod(disc->texture.sdl, 255);
    SDL_SetTextureBlendMode(disc->texture.sdl, SDL_BLENDMODE_BLEND);
    m->Geometry(&disc->texture, v, 16, indices, n, true);
}

void Painter::FillShadow(const Affine& world, Vec2 size, float radius, Color color, float drop) {
    Affine down = Affine{1, 0, 0, 1, 0, -drop} * world;
    float r = std::max(0.f, std::min({radius, size.x / 2, size.y / 2}));
    bool upright = world.b == 0 && world.c == 0 && world.a > 0 && world.d > 0;
    if (!upright && drop > 0 && m->DrawsTurnedIntoFrame()) {
        const SDL_Color c = ToSdl(color);
        Vec2 extent = m->Extent(down, -size.x / 2, -size.y / 2, size.x / 2, size.y / 2);
        if (c.a == 0 || !m->WithinLimit("turned panel", extent.x, extent.y)) return;
        m->FillTurned(down, -size.x / 2, -size.y / 2, size.x / 2, size.y / 2, r, c, &world);
        return;
    }
    // The panel hides every row of its shadow above its own lower corners, provided the
    // shadow's upper corners end before those rows (a panel tall enough for its radius).
    if (!upright || drop <= 0 || size.y * world.d < 2 * r * world.d + drop) {
        FillRounded(down, size, radius, color);
        return;
    }
    SDL_Color c = ToSdl(color);
    if (c.a == 0) return;
    float x[4] = {-size.x / 2, -size.x / 2 + r, size.x / 2 - r, size.x / 2};
    float y[4] = {size.y / 2, size.y / 2 - r, -size.y / 2 + r, -size.y / 2};
    float hiddenAbove = m->ToLogical(world.Apply({0, -size.y / 2 + r})).y;
    Shape* disc = nullptr;
    if (r >= 0.5f) {
        disc = m->Disc(std::clamp(static_cast<int>(std::lround(2 * r * m->pixelScale)), 4, 512));
        if (!disc) return;
    }
    // The panel's own lower middle (or the whole of a square panel) hides the shadow there.
    float px[4], py[4];
    m->SlicePixels(world, x, y, px, py);
    const SDL_FRect hidden = disc ? SDL_FRect{px[1], py[2], px[2] - px[1], py[3] - py[2]}
                                  : SDL_FRect{px[0], py[0], px[3] - px[0], py[3] - py[0]};
    m->UprightRounded(down, x, y, disc, c, hiddenAbove, &hidden);
}

void Painter::FillCircle(const Affine& world, Vec2 size, Color color) {
    Vec2 extent = m->Extent(world, -size.x / 2, -size.y / 2, size.x / 2, size.y / 2);
    if (!m->WithinLimit("circle", extent.x, extent.y)) return;
    int d = std::clamp(static_cast<int>(std::lround(std::max(size.x, size.y) * m->pixelScale)), 4,
                       1024);
    SDL_Color tint = ToSdl(color);
    if (tint.a == 0) return;
    if (size.x == size.y && !IsUpright(world) && m->DrawsTurnedIntoFrame()) {
        // A turned circle is the same circle: its outline alone, the inside one run a row.
        m->FillTurned(world, -size.x / 2, -size.y / 2, size.x / 2, size.y / 2, size.x / 2, tint);
        return;
    }
    Shape* disc = m->Disc(d);
    if (!disc) return;
    m->Quad(m->ShapeTexture(*disc, tint), world, -size.x / 2, -size.y / 2, size.x / 2, size.y / 2,
            0, 0, 1, 1, tint, true, "circle");
}

void Painter::FillStar(const Affine& world, Vec2 size, Color color, int points, float innerRatio) {
    Vec2 extent = m->Extent(world, -size.x / 2, -size.y / 2, size.x / 2, size.y / 2);
    if (!m->WithinLimit("star", extent.x, extent.y)) return;
    if (std::fabs(world.RotationDeg()) > 1e-3f) {
        // A turning star would take the renderer's rotating blit of its whole square every
        // frame; as a fan of flat triangles only its own area is filled.
        const int n = 2 * std::clamp(points, 3, 64);
        const SDL_Color c = ToSdl(color);
        std::vector<SDL_Vertex> fan{m->Vertex(world.Apply({0, 0}), c)};
        std::vector<int> indices;
        for (int k = 0; k < n; ++k) {
            float angle = 3.14159265f / 2 + k * 3.14159265f * 2 / n;
            float r = (k % 2 == 0 ? 1.f : innerRatio) / 2.f;
            fan.push_back(m->Vertex(
                world.Apply({r * size.x * std::cos(angle), r * size.y * std::sin(angle)}), c));
            indices.insert(indices.end(), {0, k + 1, (k + 1) % n + 1});
        }
        m->Fan(fan.data(), static_cast<int>(fan.size()), indices.data(),
               static_cast<int>(indices.size()), c.a < 255);
        return;
    }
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
    Shape* star = m->FindShape(key, d, d, [&corners](float x, float y) {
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
    SDL_Color tint = ToSdl(color);
    if (!star || tint.a == 0) return;
    m->Quad(m->ShapeTexture(*star, tint), world, -size.x / 2, -size.y / 2, size.x / 2, size.y / 2,
            0, 0, 1, 1, tint, true, "star");
}

// A point is kept where the line turns at it by more than ~4 degrees (the way from the last
// kept point to it against the way on to the next point), or once 60 units have passed since
// the last kept one; so a smooth curve stays within about two units of the original, a corner
// stays a corner however few points draw it, and a dense finger stroke loses most points.
std::vector<Vec2> SimplifyForDrawing(const std::vector<Vec2>& points) {
    if (points.size() < 3) return points;
    std::vector<Vec2> kept{points.front()};
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        Vec2 in = points[i] - kept.back(), out = points[i + 1] - points[i];
        float inLength = std::hypot(in.x, in.y), outLength = std::hypot(out.x, out.y);
        if (inLength < 1e-4f || outLength < 1e-4f) continue;
        float cosine = (in.x * out.x + in.y * out.y) / (inLength * outLength);
        if (cosine < 0.9976f || inLength > 60) kept.push_back(points[i]);
    }
    kept.push_back(points.back());
    return kept;
}

namespace {

// The width and height of the box around POINTS, grown by MARGIN on every side.
Vec2 BoxAround(const std::vector<Vec2>& points, float margin) {
    if (points.empty()) return {0, 0};
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const Vec2& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {maxX - minX + 2 * margin, maxY - minY + 2 * margin};
}
}  // namespace

void Painter::DrawPolyline(const std::vector<Vec2>& rawPoints, float startWidth, float endWidth,
                           Color color) {
    if (rawPoints.empty()) return;
    const std::vector<Vec2> points = SimplifyForDrawing(rawPoints);
    SDL_Color c = ToSdl(color);
    if (c.a == 0) return;
    Vec2 box = BoxAround(points, std::max(startWidth, endWidth) / 2);
    if (!m->WithinLimit("line", box.x, box.y)) return;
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
        m->Geometry(nullptr, quads.data(), static_cast<int>(quads.size()), indices.data(),
                    static_cast<int>(indices.size()), c.a < 255);

    // Round ends, and round joins where the line turns enough for a gap to show between two
    // segments (under 15 degrees the gap stays below a pixel at these widths); one batch.
    int d = std::clamp(
        static_cast<int>(std::lround(std::max(startWidth, endWidth) * m->pixelScale)), 4, 256);
    Shape* shape = m->Disc(d);
    if (!shape) return;
    const Texture& disc = shape->texture;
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
    SDL_SetTextureColorMod(disc.sdl, 255, 255, 255);
    SDL_SetTextureAlphaMod(disc.sdl, 255);
    SDL_SetTextureBlendMode(disc.sdl, SDL_BLENDMODE_BLEND);
    m->Geometry(&disc, discs.data(), static_cast<int>(discs.size()), discIndices.data(),
                static_cast<int>(discIndices.size()), true);
}

void Painter::FillQuads(const std::vector<Vec2>& corners, const std::vector<Color>& colors) {
    // In order, in runs of opaque and of translucent quads: the renderer writes opaque ones
    // straight into the frame, with the very pixels a blend at full alpha gives. A translucent
    // quad's two triangles do not overlap: each quad is blended like a fan, at once, where the
    // renderer would blend each triangle through a temporary surface of its own.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    bool blended = false;
    auto flush = [&] {
        if (blended) {
            static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
            for (std::size_t v = 0; v + 3 < vertices.size(); v += 4)
                m->Fan(vertices.data() + v, 4, kQuad, 6, true);
        } else if (!vertices.empty()) {
            m->Geometry(nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                        static_cast<int>(indices.size()), false);
        }
        vertices.clear();
        indices.clear();
    };
    for (std::size_t q = 0; q + 3 < corners.size(); q += 4) {
        SDL_Color c = ToSdl(colors.empty() ? Color{} : colors[std::min(q / 4, colors.size() - 1)]);
        std::vector<Vec2> quad(corners.begin() + q, corners.begin() + q + 4);
        Vec2 box = BoxAround(quad, 0);
        if (!m->WithinLimit("quad", box.x, box.y)) continue;
        if ((c.a < 255) != blended) {
            flush();
            blended = c.a < 255;
        }
        int base = static_cast<int>(vertices.size());
        for (const Vec2& corner : quad) vertices.push_back(m->Vertex(corner, c));
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
    flush();
}

void Painter::DrawText(const std::string& text, const TextStyle& style, const Affine& world,
                       Vec2 size, float alpha) {
    if (text.empty() || alpha <= 0) return;
    auto it = m->LaidOut(text, style, size);
    it->second.lastUsed = m->frameCount;
    if (!it->second.texture.sdl) return;
    Vec2 block = it->second.canvasSize;
    float x0 =
        style.hAlign == 0 ? -size.x / 2 : (style.hAlign == 2 ? size.x / 2 - block.x : -block.x / 2);
    float y1 =
        style.vAlign == 0 ? size.y / 2 : (style.vAlign == 2 ? -size.y / 2 + block.y : block.y / 2);
    m->Quad(it->second.texture, world, x0, y1 - block.y, x0 + block.x, y1, 0, 0, 1, 1,
            ToSdl(Color{1, 1, 1, 1}, alpha), true, "text");
}

void Painter::PrepareText(const std::string& text, const TextStyle& style, Vec2 size) {
    if (text.empty() || m->texts.count(m->TextKey(text, style, size))) return;
    if (m->textsAhead.size() >= kTextsLaidOutAhead) m->textsAhead.pop_front();
    m->textsAhead.push_back({text, style, size});
    m->askedAhead = m->frameCount;
}

Vec2 Painter::MeasureText(const std::string& text, const TextStyle& style, float width) {
    return m->layout.Measure(text, style, width);
}

std::size_t Painter::CachedTextBytes() const {
    return m->textBytes;
}

void Painter::SetPictureByteLimit(std::size_t bytes) {
    m->pictures.SetLimit(bytes);
}

std::size_t Painter::CachedPictureBytes() const {
    return m->pictures.Bytes() + m->resized.Bytes();
}

void Painter::Trim() {
    // Textures let go below may still be queued.
    m->FlushBatch();
    m->ReadyOneAhead();
    m->pictures.TrimCopies(m->frameCount, kUnusedFramesKept);
    m->resized.Trim(m->frameCount, kUnusedFramesKept);
    std::vector<std::uint64_t> released = m->pictures.Evict(m->frameCount, m->resized.Bytes());
    if (!released.empty())
        m->resized.ReleaseWhere([&released](const ResizeKey& key) {
            return std::find(released.begin(), released.end(), key.id) != released.end();
        });
    // A screen that writes many texts (a test's answers, counters) would otherwise keep them
    // all: each is held as the renderer's texture, its pixels and their runs.
    if (m->texts.size() < kTextsKept && m->textBytes < kTextBytesKept) return;
    for (auto it = m->texts.begin(); it != m->texts.end();) {
        if (m->frameCount - it->second.lastUsed > kUnusedFramesKept) {
            m->textBytes -= it->second.bytes;
            Release(it->second.texture);
            it = m->texts.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
