#pragma once
// A small picture in premultiplied floating-point RGBA, for composing the generated pictures:
// resampling, drawing rounded tiles and alpha compositing without the fringes that blending
// onto a transparent SDL surface leaves.
#include <SDL2/SDL.h>

#include <string>
#include <vector>

namespace media {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;  // premultiplied, 0..1
};

// A colour from 8-bit straight components.
Rgba MakeColour(int r, int g, int b, int a = 255);

struct InkBounds {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
};

class RgbaImage {
  public:
    RgbaImage() = default;
    RgbaImage(int width, int height);
    // A copy of any SDL surface (converted through ARGB8888). PREMULTIPLIED says its colours
    // are already multiplied by alpha, as SDL_ttf leaves those of colour emoji bitmaps.
    static RgbaImage FromSurface(SDL_Surface* surface, bool premultiplied = false);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Rgba& At(int x, int y) { return m_pixels[static_cast<size_t>(y) * m_width + x]; }
    const Rgba& At(int x, int y) const { return m_pixels[static_cast<size_t>(y) * m_width + x]; }

    // The smallest rectangle holding every pixel more opaque than THRESHOLD.
    InkBounds Ink(float threshold = 1.0f / 255) const;
    RgbaImage Crop(const InkBounds& area) const;
    RgbaImage Mirrored() const;  // flipped left to right
    // Separable resampling; a Catmull-Rom kernel, widened when shrinking so that it averages.
    RgbaImage Resized(int width, int height) const;
    // Draws SRC over this image with its top-left corner at (x, y), scaled by OPACITY.
    void Composite(const RgbaImage& src, int x, int y, float opacity = 1.0f);
    // Fills an anti-aliased rounded rectangle.
    void FillRoundedRect(float x, float y, float w, float h, float radius, Rgba colour);
    // The alpha channel blurred (three box passes) and tinted: a soft drop shadow.
    RgbaImage Shadow(int radius, Rgba colour) const;
    // Recolours the pixels whose hue lies in [hueFrom, hueTo] (degrees, may wrap past 360)
    // and that are not grey: turns their hue by TURN and scales saturation and lightness.
    void Recolour(float hueFrom, float hueTo, float turn, float saturation, float lightness);
    // A surface in ARGB8888 with straight alpha; the caller frees it.
    SDL_Surface* ToSurface() const;
    // Writes a PNG; false with a message on stderr when it cannot.
    bool SavePng(const std::string& path) const;

  private:
    int m_width = 0;
    int m_height = 0;
    std::vector<Rgba> m_pixels;
};

}  // namespace media
