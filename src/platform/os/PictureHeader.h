#pragma once
#include <optional>
#include <string>

namespace eng {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The pixel size a PNG or JPEG file declares, read from its header without decoding the
// picture: a damaged or hostile file may claim a size far beyond what decoding could afford.
// Nullopt for any other or unreadable file, and for a declared size of zero.
std::optional<PictureSize> ReadPictureSize(const std::string& path);

}  // namespace eng
