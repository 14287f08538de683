/*
 * Keeps decoded pictures by resource name and frees the longest undrawn ones when memory runs over
 * the limit. Find and Keep stamp each picture with a frame number, and Evict picks its candidates
 * by that stamp.
 */
#include "platform/os/PictureCache.h"

#include <algorithm>

namespace eng {

namespace {
std::size_t BytesOf(const Picture& picture) {
    return BytesOf(picture.texture) + picture.tinted.Bytes();
}
}  // namespace

PictureCache::~PictureCache() {
    for (auto& [_, picture] : m_pictures) Release(picture.texture);
}

Picture* PictureCache::Find(const std::string& resource, int frame) {
    auto it = m_pictures.find(resource);
    if (it == m_pictures.end()) return nullptr;
    // The later frame wins, so a lookup with an older frame number cannot make a picture look
    // staler.
    it->second.lastDrawn = std::max(it->second.lastDrawn, frame);
    return &it->second;
}

Picture& PictureCache::Keep(const std::string& resource, Picture picture, int frame) {
    picture.lastDrawn = frame;
    auto [it, added] = m_pictures.try_emplace(resource, std::move(picture));
    // When the key exists, try_emplace leaves its argument unmoved, so the texture is still this
    // function's to free.
    if (!added) Release(picture.texture);  // kept already: the one kept stays
    return it->second;
}

std::size_t PictureCache::Bytes() const {
    std::size_t bytes = 0;
    for (const auto& [_, picture] : m_pictures) bytes += BytesOf(picture);
    return bytes;
}

void PictureCache::TrimCopies(int frame, int unusedFrames) {
    for (auto& [_, picture] : m_pictures) picture.tinted.Trim(frame, unusedFrames);
}

std::vector<std::uint64_t> PictureCache::Evict(int frame, std::size_t elsewhere) {
    std::vector<std::uint64_t> released;
    std::size_t bytes = elsewhere + Bytes();
    if (bytes <= m_limit) return released;
    struct Candidate {
        int lastDrawn;
        std::size_t bytes;
        std::unordered_map<std::string, Picture>::iterator at;
    };
    std::vector<Candidate> oldest;
    for (auto it = m_pictures.begin(); it != m_pictures.end(); ++it)
        if (frame - it->second.lastDrawn > kRecentFrames)
            oldest.push_back({it->second.lastDrawn, BytesOf(it->second), it});
    std::sort(oldest.begin(), oldest.end(),
              [](const Candidate& a, const Candidate& b) { return a.lastDrawn < b.lastDrawn; });
    for (const Candidate& c : oldest) {
        if (bytes <= m_limit) break;
        bytes -= std::min(bytes, c.bytes);
        // The id is read first, since Release resets it to 0.
        released.push_back(c.at->second.texture.id);
        Release(c.at->second.texture);
        // Erasing also destroys the tinted copies, and leaves the iterators of the other
        // candidates valid.
        m_pictures.erase(c.at);
    }
    return released;
}

}  // namespace eng
