#pragma once
// Pictures for the stroke tools: a coverage mask for glyph ink, an RGBA canvas with
// anti-aliased polygon filling, and PNG files.
#include <cstdint>
#include <string>
#include <vector>

namespace strokes {

struct Point {
    double x = 0, y = 0;
};
using Polyline = std::vector<Point>;

// One float per pixel, 0..1 (glyph coverage, distance fields).
struct GrayImage {
    int width = 0, height = 0;
    std::vector<float> pixels;
    GrayImage() = default;
    GrayImage(int w, int h, float fill = 0)
        : width(w), height(h), pixels(std::size_t(w) * h, fill) {}
    float& at(int x, int y) { return pixels[std::size_t(y) * width + x]; }
    float at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
    // 0 outside the picture.
    float Get(int x, int y) const {
        return (x < 0 || y < 0 || x >= width || y >= height) ? 0.f : at(x, y);
    }
    // Bilinear sample at a pixel-space point (pixel centres at +0.5).
    float Sample(double x, double y) const;
};

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

class Canvas {
  public:
    Canvas(int width, int height, Rgba fill = {0, 0, 0, 0});
    int width() const { return m_width; }
    int height() const { return m_height; }

    // Source-over blending of COLOR at COVERAGE (0..1) onto one pixel.
    void Blend(int x, int y, Rgba color, float coverage);
    // Fills the polygons (pixel coordinates, y down) with the non-zero rule, anti-aliased.
    void FillPolygons(const std::vector<Polyline>& polygons, Rgba color);
    // Copies another canvas over this one at (left, top), blending.
    void Draw(const Canvas& other, int left, int top);
    Rgba Get(int x, int y) const;
    // Replaces one pixel (outside the canvas: nothing).
    void Set(int x, int y, Rgba color);

    bool WritePng(const std::string& path) const;
    // A copy FACTOR times smaller, each pixel the average of FACTOR x FACTOR pixels.
    Canvas Shrunk(int factor) const;
    // Replaces the canvas with a PNG file; false when it is missing or not a PNG.
    bool ReadPng(const std::string& path);

  private:
    int m_width, m_height;
    std::vector<std::uint8_t> m_pixels;  // RGBA, straight alpha
};

}  // namespace strokes
