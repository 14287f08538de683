#include "platform/os/PictureHeader.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace eng {

namespace {
std::uint32_t BigEndian(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

std::optional<PictureSize> Checked(std::uint32_t width, std::uint32_t height) {
    // Sizes past what an int holds are refused like any other absurd size would be later.
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return std::nullopt;
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

// The signature, then the first chunk, which must be IHDR: width and height at bytes 16-23.
std::optional<PictureSize> PngSize(std::ifstream& in) {
    std::array<unsigned char, 24> head{};
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    if (std::memcmp(head.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    return Checked(BigEndian(head.data() + 16, 4), BigEndian(head.data() + 20, 4));
}

// Walks the marker segments up to the first start-of-frame, which holds height then width.
std::optional<PictureSize> JpegSize(std::ifstream& in) {
    in.seekg(2);
    for (int segments = 0; segments < 1024; ++segments) {
        int byte = in.get();
        if (byte != 0xFF) return std::nullopt;
        int marker = in.get();
        while (marker == 0xFF) marker = in.get();  // fill bytes
        if (marker < 0) return std::nullopt;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // end, or scan data: no frame
        std::array<unsigned char, 7> field{};
        if (!in.read(reinterpret_cast<char*>(field.data()), 2)) return std::nullopt;
        std::uint32_t length = BigEndian(field.data(), 2);
        if (length < 2) return std::nullopt;
        bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7 || !in.read(reinterpret_cast<char*>(field.data() + 2), 5))
                return std::nullopt;
            return Checked(BigEndian(field.data() + 5, 2), BigEndian(field.data() + 3, 2));
        }
        in.seekg(length - 2, std::ios::cur);
        if (!in) return std::nullopt;
    }
    return std::nullopt;
}
}  // namespace

std::optional<PictureSize> ReadPictureSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 8> signature{};
    if (!in.read(reinterpret_cast<char*>(signature.data()), signature.size())) return std::nullopt;
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(signature.data(), kPng, 8) == 0) return PngSize(in);
    if (signature[0] == 0xFF && signature[1] == 0xD8) return JpegSize(in);
    return std::nullopt;
}

}  // namespace eng
