#include "platform/os/PicturePrefetch.h"

#include <chrono>

#include "platform/os/PictureFile.h"

namespace eng {

DecodedPicture DecodePicture(const std::string& resource) {
    DecodedPicture result;
    result.pixels = PictureFile::Decode(resource, result.warning);
    if (result.pixels) result.mix = MixOf(result.pixels);
    return result;
}

PicturePrefetch::~PicturePrefetch() {
    for (auto& [_, decode] : m_pending) SDL_FreeSurface(decode.get().pixels);
}

void PicturePrefetch::Start(const std::string& resource) {
    if (m_pending.size() >= m_maxPending || Pending(resource)) return;
    m_pending.emplace(resource, std::async(std::launch::async, DecodePicture, resource));
}

bool PicturePrefetch::Take(const std::string& resource, DecodedPicture& out) {
    auto it = m_pending.find(resource);
    if (it == m_pending.end()) return false;
    out = it->second.get();
    m_pending.erase(it);
    return true;
}

bool PicturePrefetch::TakeFinished(std::string& resource, DecodedPicture& out) {
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) continue;
        resource = it->first;
        out = it->second.get();
        m_pending.erase(it);
        return true;
    }
    return false;
}

}  // namespace eng
