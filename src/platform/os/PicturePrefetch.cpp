/*
 * Runs each picture decode as a future held in a map under its resource. The task Start launches
 * works on its own copies of the resource and callback and never touches the map, so the map needs
 * no lock while a single thread makes the calls. Take and TakeFinished hand over the surfaces,
 * which the caller then owns, and erase the entry, which makes room under the limit. What nobody
 * took is freed by the destructor.
 */
#include "platform/os/PicturePrefetch.h"

#include <chrono>

#include "platform/engine/WorkerThreads.h"
#include "platform/os/PictureFile.h"

namespace eng {

DecodedPicture DecodePicture(const std::string& resource) {
    DecodedPicture result;
    result.pixels = PictureFile::Decode(resource, result.warning);
    if (result.pixels) result.mix = MixOf(result.pixels);
    return result;
}

namespace {
// The resampling the painter does for a picture drawn at another size than its own.
SDL_Surface* Resample(SDL_Surface* pixels, SDL_Point size) {
    SDL_Surface* scaled =
        SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (scaled && SDL_SoftStretchLinear(pixels, nullptr, scaled, nullptr) != 0) {
        SDL_FreeSurface(scaled);
        return nullptr;
    }
    return scaled;
}
}  // namespace

PicturePrefetch::~PicturePrefetch() {
    for (auto& [_, decode] : m_pending) {
        // One that never ran (one thread: the decode waits for its taker) has nothing to free.
        if (decode.wait_for(std::chrono::seconds(0)) == std::future_status::deferred) continue;
        // Waits for a decode still running; either surface may be null, which SDL_FreeSurface
        // accepts.
        DecodedPicture decoded = decode.get();
        SDL_FreeSurface(decoded.pixels);
        SDL_FreeSurface(decoded.resized);
    }
}

void PicturePrefetch::Start(const std::string& resource, DrawnSize drawn) {
    if (m_pending.size() >= m_maxPending || Pending(resource)) return;
    m_pending.emplace(resource, std::async(WorkerLaunch(), [resource, drawn] {
                          DecodedPicture decoded = DecodePicture(resource);
                          if (!decoded.pixels || !drawn) return decoded;
                          // Called on the worker thread when there is one, so the callback must
                          // not read state the drawing thread may change.
                          SDL_Point size = drawn(decoded.pixels->w, decoded.pixels->h);
                          if (size.x > 0 && size.y > 0)
                              decoded.resized = Resample(decoded.pixels, size);
                          return decoded;
                      }));
}

bool PicturePrefetch::Take(const std::string& resource, DecodedPicture& out) {
    auto it = m_pending.find(resource);
    if (it == m_pending.end()) return false;
    // A deferred decode runs here, on the caller's thread. get() empties the future, so the entry
    // has to go.
    out = it->second.get();
    m_pending.erase(it);
    return true;
}

bool PicturePrefetch::TakeFinished(std::string& resource, DecodedPicture& out) {
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        // A deferred decode never reports ready, so only Take can fetch it.
        if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) continue;
        resource = it->first;
        out = it->second.get();
        m_pending.erase(it);
        return true;
    }
    return false;
}

}  // namespace eng
