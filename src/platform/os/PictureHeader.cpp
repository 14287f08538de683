#include "platform/os/PictureHeader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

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
// The width and height attributes of the root element, in whole pixels, within the first 4 KB;
// a drawing without them would be rasterised at a size of the decoder's choosing.
std::optional<PictureSize> SvgSize(std::ifstream& in) {
    std::string head(4096, '\0');
    in.seekg(0);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    std::size_t root = head.find("<svg");
    if (root == std::string::npos) return std::nullopt;
    std::size_t end = head.find('>', root);
    if (end == std::string::npos) return std::nullopt;
    const std::string tag = head.substr(root, end - root);
    auto attribute = [&tag](const char* name) -> std::optional<std::uint32_t> {
        std::size_t at = tag.find(std::string(" ") + name + "=\"");
        if (at == std::string::npos) return std::nullopt;
        std::size_t i = at + std::strlen(name) + 3;
        std::uint64_t v = 0;
        std::size_t digits = 0;
        for (; i < tag.size() && tag[i] >= '0' && tag[i] <= '9' && digits < 10; ++i, ++digits)
            v = v * 10 + static_cast<std::uint64_t>(tag[i] - '0');
        if (digits == 0 || v > 0xFFFFFFFFu) return std::nullopt;
        if (tag.compare(i, 1, "\"") != 0 && tag.compare(i, 3, "px\"") != 0) return std::nullopt;
        return static_cast<std::uint32_t>(v);
    };
    auto width = attribute("width"), height = attribute("height");
    if (!width || !height) return std::nullopt;
    return Checked(*width, *height);
}
}  // namespace

std::optional<PictureSize> ReadPictureSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 8> signature{};
    if (!in.read(reinterpret_cast<char*>(signature.data()), signature.size())) return std::nullopt;
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(signature.data(), kPng, 8) == 0) return PngSize(in);
    if (signature[0] == 0xFF && signature[1] == 0xD8) return JpegSize(in);
    if (IsSvgPath(path)) return SvgSize(in);
    return std::nullopt;
}

bool IsSvgPath(const std::string& path) {
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
}

std::uint64_t SvgDrawingWork(const std::string& path, PictureSize size, std::uint64_t limit) {
    // Setting up a shape costs about as much as filling this many pixels of it.
    constexpr std::uint64_t kShapeSetUpPixels = 4096;
    static const std::array<std::string_view, 7> kShapes = {"path", "rect",     "circle", "ellipse",
                                                            "line", "polyline", "polygon"};
    const std::uint64_t perShape =
        static_cast<std::uint64_t>(size.width) * static_cast<std::uint64_t>(size.height) +
        kShapeSetUpPixels;
    std::ifstream in(path, std::ios::binary);
    std::array<char, 1 << 16> block{};
    std::string name;  // the letters after the last '<', while they may still name a shape
    bool inName = false;
    std::uint64_t work = 0;
    while (work <= limit && (in.read(block.data(), block.size()) || in.gcount() > 0)) {
        const auto count = static_cast<std::size_t>(in.gcount());
        for (std::size_t i = 0; i < count && work <= limit; ++i) {
            const char c = block[i];
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            if (inName) {
                if (letter && name.size() < 8) {
                    name += c;
                    continue;
                }
                if (!letter && std::find(kShapes.begin(), kShapes.end(), name) != kShapes.end())
                    work += perShape;
                inName = false;
            }
            if (c == '<') {
                inName = true;
                name.clear();
            }
        }
    }
    return work;
}

}  // namespace eng
