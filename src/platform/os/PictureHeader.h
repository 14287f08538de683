#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The pixel size a PNG or JPEG file declares, read from its header without decoding the
// picture, or an SVG file (by its name) in the width and height of its root element: a damaged
// or hostile file may claim a size far beyond what decoding could afford. Nullopt for any other
// or unreadable file, an SVG without a whole-pixel size, and a declared size of zero.
std::optional<PictureSize> ReadPictureSize(const std::string& path);

// Whether PATH names an SVG file (the one format told by its name).
bool IsSvgPath(const std::string& path);

// A bound on what rasterising the SVG file at PATH at SIZE costs, in shape-pixels: every shape
// element (path, rect, circle, ellipse, line, polyline, polygon) counted as covering the whole
// picture, plus the fixed cost of setting one up. The decoder's time grows with it (about 8 ns
// a shape-pixel), so the file can be refused before it stalls the frame. The count stops once
// the bound passes LIMIT.
std::uint64_t SvgDrawingWork(const std::string& path, PictureSize size, std::uint64_t limit);

}  // namespace eng
