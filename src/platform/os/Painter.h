#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

struct TextStyle {
    std::string font = "sans";
    int fontSize = 32;
    Color color;
    int hAlign = 1;  // 0 left, 1 centre, 2 right
    int vAlign = 1;  // 0 top, 1 middle, 2 bottom
    bool wrap = true;
    bool richText = true;
    bool bold = false;
    Color outline{0, 0, 0, 0};
};

// Draws in canvas units: 720 x 1280, origin at the centre, y up. The only drawing surface the
// widgets know; it hides the renderer, the texture caches and the text layout.
class Painter {
  public:
    static constexpr float kCanvasWidth = 720;
    static constexpr float kCanvasHeight = 1280;
    // The largest picture decoded, and the largest extent in output pixels of anything drawn
    // through a texture or a temporary surface; larger ones are refused (logged) and draw
    // nothing. The canvas fills at most about 2200 x 3900 pixels on a 4K screen, so nothing
    // that fits a screen is refused, and no single surface passes 64 MB.
    static constexpr int kMaxPictureSide = 4096;

    // The pixels a frame covered, in canvases (720 x 1280 canvas units each), by how they were
    // drawn: fills of one colour and copies of textures, opaque or blended. Copied pixels count
    // by their own alpha too: opaque ones are copied, clear ones passed over, and only the rest
    // blended. The frame benchmarks draw as many with bare SDL calls for their floor.
    struct PixelCounts {
        double opaqueFills = 0, blendedFills = 0;
        double opaqueCopies = 0, blendedCopies = 0, clearCopies = 0;
    };

    // FRAME, when given, is the surface (RGB888) a software RENDERER draws into: fills and
    // unscaled, unmodulated copies then write it directly, faster than the renderer.
    // A GPU renderer is given few draw calls: BATCHDRAWING sends runs of drawings from one
    // texture (an atlas of the small ones) together; without, each drawing is a call of its own.
    explicit Painter(SDL_Renderer* renderer, SDL_Surface* frame = nullptr,
                     bool batchDrawing = true);
    ~Painter();

    void BeginFrame(Color background);
    void EndFrame();

    // A picture by resource name, stretched over the rect SIZE centred on WORLD's origin.
    // False when the picture cannot be loaded (logged once).
    bool DrawSprite(const std::string& resource, const Affine& world, Vec2 size, Color tint,
                    bool preserveAspect, float fillAmount = 1);
    // Starts decoding a picture that is about to be drawn, off the drawing thread, so that the
    // frame that first draws it does not wait for the decode. Pictures already known, and
    // requests beyond the few decodes kept on their way, are passed over.
    // WORLD, SIZE and PRESERVEASPECT are where DrawSprite is to draw it: the software renderer's
    // copy at that size is made ahead too.
    void PrefetchSprite(const std::string& resource, const Affine& world, Vec2 size,
                        bool preserveAspect);
    // The pixel size of a picture (0,0 when missing).
    Vec2 SpriteSize(const std::string& resource);
    void FillRect(const Affine& world, Vec2 size, Color color, float fillAmount = 1);
    void FillRounded(const Affine& world, Vec2 size, float radius, Color color,
                     float fillAmount = 1);
    // The shadow a panel of SIZE at WORLD (FillRounded's, or a rectangle's with radius 0)
    // casts DROP units below it. The panel, opaque and drawn next, hides most of it, so only
    // what shows below the panel is drawn where that can be told.
    void FillShadow(const Affine& world, Vec2 size, float radius, Color color, float drop);
    void FillCircle(const Affine& world, Vec2 size, Color color);
    // A star of POINTS points whose inner corners lie at INNERRATIO of its radius (rays: many
    // points, a small ratio).
    void FillStar(const Affine& world, Vec2 size, Color color, int points = 5,
                  float innerRatio = 0.45f);
    // A polyline in world units, round joins and ends, width varying from start to end.
    void DrawPolyline(const std::vector<Vec2>& points, float startWidth, float endWidth,
                      Color color);
    void FillQuads(const std::vector<Vec2>& corners, const std::vector<Color>& colors);
    void DrawText(const std::string& text, const TextStyle& style, const Affine& world, Vec2 size,
                  float alpha);
    // Lays out TEXT, as DrawText would with STYLE and SIZE, in a later frame (one such text a
    // frame), so that the frame that first draws it does not. Only the latest few are kept.
    void PrepareText(const std::string& text, const TextStyle& style, Vec2 size);
    // Size in canvas units that TEXT takes when laid out in WIDTH (for widgets that fit text).
    Vec2 MeasureText(const std::string& text, const TextStyle& style, float width);

    // Drawing is limited to the screen-aligned bounds of the rect SIZE centred on WORLD's
    // origin, within any clip pushed before, until the matching PopClip.
    void PushClip(const Affine& world, Vec2 size);
    void PopClip();

    // Keeps the caches bounded; called once a frame.
    void Trim();
    // The bytes of pixels the text cache holds (one copy of each text).
    std::size_t CachedTextBytes() const;
    // Decoded pictures not drawn for a while are let go once they and the copies made of them
    // hold more than BYTES (48 MiB unless set).
    void SetPictureByteLimit(std::size_t bytes);
    // The bytes the decoded pictures and the copies made of them hold.
    std::size_t CachedPictureBytes() const;
    // What the last finished frame drew.
    const PixelCounts& LastFrameCounts() const;
    // The renderer's draw calls (copies, fills, triangles, clears) the last finished frame made.
    int LastFrameDrawCalls() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// The points of a polyline worth drawing: those where it turns, and one every 60 units along
// straight runs.
std::vector<Vec2> SimplifyForDrawing(const std::vector<Vec2>& points);

// Strips the markup, leaving what a reader sees.
std::string StripRichText(const std::string& text);

}  // namespace eng
