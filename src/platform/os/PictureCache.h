#pragma once
// The painter's decoded pictures, kept under a byte limit: a learner who walks through every
// card would otherwise hold every picture seen for the app's whole life.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/os/PainterTextures.h"

namespace eng {

struct Picture {
    static constexpr std::size_t kTintedCopiesKept = 16;
    Texture texture;
    int width = 0, height = 0;
    DerivedCopies<TintKey> tinted{kTintedCopiesKept};
    int lastDrawn = 0;  // the frame it was last drawn on, or taken in on
};

// Once the pictures, their copies and the copies kept elsewhere hold more than the limit, the
// pictures drawn longest ago are let go until the rest fits. Those drawn in the last few frames
// stay even past it: a screen that shows more than the limit would otherwise decode its own
// pictures again every frame.
class PictureCache {
  public:
    static constexpr int kRecentFrames = 2;

    explicit PictureCache(std::size_t byteLimit) : m_limit(byteLimit) {}
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;
    ~PictureCache();

    void SetLimit(std::size_t bytes) { m_limit = bytes; }
    bool Contains(const std::string& resource) const { return m_pictures.count(resource) > 0; }
    // RESOURCE's picture, counted as drawn on FRAME; null when none is kept.
    Picture* Find(const std::string& resource, int frame);
    // Keeps PICTURE as RESOURCE's, counted as drawn on FRAME.
    Picture& Keep(const std::string& resource, Picture picture, int frame);
    // The bytes the pictures and their tinted copies hold.
    std::size_t Bytes() const;
    // Releases the tinted copies unused for UNUSEDFRAMES.
    void TrimCopies(int frame, int unusedFrames);
    // Lets go of the pictures drawn longest ago, none drawn within kRecentFrames of FRAME,
    // while they and ELSEWHERE bytes (copies the caller keeps of them) pass the limit; gives
    // the ids of their textures, for the caller to let go of those copies too.
    std::vector<std::uint64_t> Evict(int frame, std::size_t elsewhere);

  private:
    std::size_t m_limit;
    std::unordered_map<std::string, Picture> m_pictures;
};

}  // namespace eng
