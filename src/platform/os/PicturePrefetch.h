#pragma once
// Pictures decoded ahead of the frame that first draws them, on worker threads: decoding a
// picture costs several frames' time, while making its texture from the decoded pixels is cheap
// and stays on the thread that draws.
#include <SDL.h>

#include <cstddef>
#include <functional>
#include <future>
#include <map>
#include <string>

#include "platform/os/PainterTextures.h"

namespace eng {

// A picture file's pixels in the renderer's layout (ARGB8888), or null with the reason why not.
struct DecodedPicture {
    SDL_Surface* pixels = nullptr;
    std::string warning;  // what to log when the picture is missing, unreadable or too large
    AlphaMix mix;         // of the pixels, worked out with the decode
    // The pixels resampled to the size they are to be drawn at, when that is not their own.
    SDL_Surface* resized = nullptr;
};

// The size in pixels a picture of W x H pixels is to be drawn at; {0, 0} for its own size.
using DrawnSize = std::function<SDL_Point(int w, int h)>;

// Decodes the picture file of RESOURCE and works out its mix. Logs nothing: safe on any thread.
DecodedPicture DecodePicture(const std::string& resource);

// Decodes started ahead, at most MAXPENDING at once; the caller takes each result exactly once.
class PicturePrefetch {
  public:
    explicit PicturePrefetch(std::size_t maxPending) : m_maxPending(maxPending) {}
    PicturePrefetch(const PicturePrefetch&) = delete;
    PicturePrefetch& operator=(const PicturePrefetch&) = delete;
    ~PicturePrefetch();

    // Starts decoding RESOURCE unless it is already on its way or MAXPENDING decodes are; with
    // DRAWN, resamples it to the size DRAWN gives for it too.
    void Start(const std::string& resource, DrawnSize drawn = {});
    bool Pending(const std::string& resource) const { return m_pending.count(resource) > 0; }
    // RESOURCE's decode, waiting for it; false when none was started.
    bool Take(const std::string& resource, DecodedPicture& out);
    // One finished decode and its resource, without waiting; false when none has finished.
    bool TakeFinished(std::string& resource, DecodedPicture& out);

  private:
    std::size_t m_maxPending;
    std::map<std::string, std::future<DecodedPicture>> m_pending;
};

}  // namespace eng
