#pragma once
#include <optional>
#include <string>

namespace eng {

enum class PictureFormat { Png, Jpeg };

struct PictureSize {
    int width = 0;
    int height = 0;
    PictureFormat format = PictureFormat::Png;  // what the signature says the file is
};

// The pixel size a PNG or JPEG file declares, read from its header without decoding the
// picture: a damaged or hostile file may claim a size far beyond what decoding could afford.
// Nullopt for any other or unreadable file, and for a declared size of zero.
std::optional<PictureSize> ReadPictureSize(const std::string& path);

}  // namespace eng
