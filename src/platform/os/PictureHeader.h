#pragma once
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

}  // namespace eng
