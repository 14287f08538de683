/*
 * Holds pictures as 8-bit RGBA rows from the top down, and rasterises, blends, shrinks and stores
 * them. FillPolygons turns outlines into coverage per pixel and passes it to Blend, which Draw
 * uses as well, whereas Set overwrites. Shrunk averages blocks of pixels, so a picture can be
 * drawn large and reduced afterwards. ReadPng and WritePng move the same pixel array from and to
 * libpng, and a successful read also changes the canvas size.
 */
#include "Image.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace strokes {

float GrayImage::Sample(double x, double y) const {
    // Puts pixel centres on whole numbers, so Sample(3.5, 2.5) returns exactly pixel (3, 2).
    x -= 0.5;
    y -= 0.5;
    // Floor, not a plain cast, keeps the fractions within 0..1 left of the first centre: x = 0.2
    // becomes -0.3, giving x0 = -1 and fx = 0.7.
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = float(x - x0), fy = float(y - y0);
    float a = Get(x0, y0), b = Get(x0 + 1, y0), c = Get(x0, y0 + 1), d = Get(x0 + 1, y0 + 1);
    return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
}

Canvas::Canvas(int width, int height, Rgba fill)
    : m_width(width), m_height(height), m_pixels(std::size_t(width) * height * 4) {
    for (std::size_t i = 0; i < m_pixels.size(); i += 4) {
        m_pixels[i] = fill.r;
        m_pixels[i + 1] = fill.g;
        m_pixels[i + 2] = fill.b;
        m_pixels[i + 3] = fill.a;
    }
}

// Unlike Set and Blend this does not check bounds, so (x, y) must lie inside the canvas.
Rgba Canvas::Get(int x, int y) const {
    const std::uint8_t* p = &m_pixels[(std::size_t(y) * m_width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Canvas::Set(int x, int y, Rgba color) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    std::uint8_t* p = &m_pixels[(std::size_t(y) * m_width + x) * 4];
    p[0] = color.r, p[1] = color.g, p[2] = color.b, p[3] = color.a;
}

void Canvas::Blend(int x, int y, Rgba color, float coverage) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || coverage <= 0) return;
    // Coverage summed in floats can end slightly above 1, and the cap keeps 1 - sa from going
    // negative.
    coverage = std::min(coverage, 1.f);
    std::uint8_t* p = &m_pixels[(std::size_t(y) * m_width + x) * 4];
    float sa = color.a / 255.f * coverage;
    float da = p[3] / 255.f;
    float oa = sa + da * (1 - sa);
    // Nothing is visible in either layer, and mix would divide by zero.
    if (oa <= 0) return;
    // Weights each colour by its alpha, then divides by the resulting alpha because pixels are
    // stored unpremultiplied. Black at half coverage over opaque white gives 127.5, stored as 128;
    // over a clear pixel the source colour comes out unchanged.
    auto mix = [&](std::uint8_t s, std::uint8_t d) {
        return std::uint8_t(std::lround((s * sa + d * da * (1 - sa)) / oa));
    };
    p[0] = mix(color.r, p[0]);
    p[1] = mix(color.g, p[1]);
    p[2] = mix(color.b, p[2]);
    p[3] = std::uint8_t(std::lround(oa * 255));
}

void Canvas::FillPolygons(const std::vector<Polyline>& polygons, Rgba color) {
    struct Edge {
        double x0, y0, x1, y1;
        int dir;
    };
    std::vector<Edge> edges;
    double minY = 1e18, maxY = -1e18;
    for (const Polyline& poly : polygons) {
        for (std::size_t i = 0; i < poly.size(); ++i) {
            Point a = poly[i], b = poly[(i + 1) % poly.size()];
            // Horizontal edges never cross a scanline at a single point, and would divide by zero
            // below.
            if (a.y == b.y) continue;
            // Stores the upper end first for the range test below, while dir remembers which way
            // the outline ran, for the winding count.
            edges.push_back(a.y < b.y ? Edge{a.x, a.y, b.x, b.y, 1} : Edge{b.x, b.y, a.x, a.y, -1});
            minY = std::min({minY, a.y, b.y});
            maxY = std::max({maxY, a.y, b.y});
        }
    }
    if (edges.empty()) return;
    // Five sub-scanlines per row; along x the coverage of span ends is exact.
    constexpr int kSub = 5;
    int rowBegin = std::max(0, int(std::floor(minY)));
    int rowEnd = std::min(m_height, int(std::ceil(maxY)) + 1);
    std::vector<float> row(m_width + 2);
    std::vector<std::pair<double, int>> crossings;
    for (int y = rowBegin; y < rowEnd; ++y) {
        std::fill(row.begin(), row.end(), 0.f);
        bool any = false;
        for (int s = 0; s < kSub; ++s) {
            // Samples the middle of each fifth: row 3 is cut at 3.1, 3.3, 3.5, 3.7 and 3.9.
            double sy = y + (s + 0.5) / kSub;
            crossings.clear();
            // The range includes the upper end and excludes the lower one, so a vertex where one
            // edge hands over to the next is counted once, not twice.
            for (const Edge& e : edges)
                if (sy >= e.y0 && sy < e.y1)
                    crossings.push_back(
                        {e.x0 + (sy - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.dir});
            if (crossings.empty()) continue;
            std::sort(crossings.begin(), crossings.end());
            int winding = 0;
            for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
                // The winding now holds for the span from this crossing to the next; zero means
                // the span lies outside the shape.
                winding += crossings[i].second;
                if (winding == 0) continue;
                // Clamped only after the winding was updated, so edges beyond the left border
                // still count. It also keeps the row indices in range.
                double xa = std::clamp(crossings[i].first, 0.0, double(m_width));
                double xb = std::clamp(crossings[i + 1].first, 0.0, double(m_width));
                if (xb <= xa) continue;
                any = true;
                int ia = int(xa), ib = int(xb);
                const float w = 1.f / kSub;
                if (ia == ib) {
                    row[ia] += float(xb - xa) * w;
                    continue;
                }
                // A span from 2.25 to 5.5 adds 0.75 * 0.2 to pixel 2, 0.2 each to pixels 3 and 4,
                // and 0.5 * 0.2 to pixel 5.
                row[ia] += float(ia + 1 - xa) * w;
                for (int x = ia + 1; x < ib; ++x) row[x] += w;
                if (ib < m_width) row[ib] += float(xb - ib) * w;
            }
        }
        if (!any) continue;
        // Blends once per pixel after all sub-scanlines are summed; blending each one separately
        // would give a different, weaker result.
        for (int x = 0; x < m_width; ++x)
            if (row[x] > 0) Blend(x, y, color, row[x]);
    }
}

void Canvas::Draw(const Canvas& other, int left, int top) {
    for (int y = 0; y < other.height(); ++y)
        for (int x = 0; x < other.width(); ++x) {
            Rgba c = other.Get(x, y);
            if (c.a == 0) continue;
            float cov = c.a / 255.f;
            // The alpha has moved into the coverage, and leaving it in the colour too would apply
            // it twice: half-transparent pixels would land at a quarter.
            c.a = 255;
            Blend(left + x, top + y, c, cov);
        }
}

bool Canvas::WritePng(const std::string& path) const {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Catches both failures, since info is also null when png is.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // libpng reports errors by jumping back here, so this must be set before the writing calls
    // that follow. The file was opened earlier, and its owner closes it on every return.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, m_width, m_height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < m_height; ++y)
        png_write_row(png, const_cast<png_bytep>(&m_pixels[std::size_t(y) * m_width * 4]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

Canvas Canvas::Shrunk(int factor) const {
    // Integer division drops leftover columns and rows: a width of 10 with factor 3 gives 3
    // pixels, and the last column is not read.
    Canvas out(m_width / factor, m_height / factor);
    for (int y = 0; y < out.m_height; ++y)
        for (int x = 0; x < out.m_width; ++x) {
            // Averaged with premultiplied colour, so transparent pixels add no colour.
            double r = 0, g = 0, b = 0, a = 0;
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    Rgba p = Get(x * factor + dx, y * factor + dy);
                    double w = p.a / 255.0;
                    r += p.r * w, g += p.g * w, b += p.b * w, a += w;
                }
            std::uint8_t* q = &out.m_pixels[(std::size_t(y) * out.m_width + x) * 4];
            if (a > 0) {
                q[0] = std::uint8_t(std::lround(r / a));
                q[1] = std::uint8_t(std::lround(g / a));
                q[2] = std::uint8_t(std::lround(b / a));
            }
            // Here a is the sum of the alphas in the block. With factor 2, one opaque red pixel
            // and three clear ones keep full red at alpha 63.75, stored as 64.
            q[3] = std::uint8_t(std::lround(a / (factor * factor) * 255));
        }
    return out;
}

bool Canvas::ReadPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Asks libpng to convert to the canvas layout, whatever the file holds. It must be set before
    // PNG_IMAGE_SIZE, which computes the size from the format.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> buffer(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    // The canvas changes only from here on, so a failed read leaves its old size and pixels in
    // place.
    m_width = int(image.width);
    m_height = int(image.height);
    m_pixels = std::move(buffer);
    return true;
}

}  // namespace strokes
