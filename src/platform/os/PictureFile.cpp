/*
 * Turns picture resources into ARGB8888 surfaces, and holds those decoded early on a shared shelf
 * until they are collected. Decode runs its cheap checks on the file before the decoder sees it,
 * and reports a failure through the problem text. DecodeAhead puts its results on the shelf,
 * TakeDecodedAhead hands them out, and DropDecodedAhead frees the remainder.
 */
#include "platform/os/PictureFile.h"

#include <SDL.h>

#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "platform/engine/Resources.h"
#include "platform/os/ImageLibrary.h"
#include "platform/os/Painter.h"
#include "platform/os/PictureHeader.h"

namespace eng {

namespace {
// The map owns its surfaces until they are taken or dropped; it is touched only with the mutex
// held, as the filling and taking may happen on different threads.
struct Shelf {
    std::mutex mutex;
    std::unordered_map<std::string, SDL_Surface*> pictures;
};
Shelf& DecodedAhead() {
    // Built at the first call, which C++ guarantees happens once even when threads race to it.
    static Shelf shelf;
    return shelf;
}
}  // namespace

SDL_Surface* PictureFile::Decode(const std::string& resource, std::string& problem) {
    auto path = Resources::Find(resource, {".png", ".jpg", ".svg"});
    if (!path) {
        problem = "missing picture: " + resource;
        return nullptr;
    }
    auto size = ReadPictureSize(*path);
    if (!size) {
        problem = "missing picture: " + resource + ": not a PNG, JPEG or sized SVG file";
        return nullptr;
    }
    constexpr int kMax = Painter::kMaxPictureSide;
    if (size->width > kMax || size->height > kMax) {
        problem = "missing picture: " + resource + ": too large, it claims " +
                  std::to_string(size->width) + " x " + std::to_string(size->height) +
                  " pixels, more than the " + std::to_string(kMax) + " x " + std::to_string(kMax) +
                  " the app draws; not loaded";
        return nullptr;
    }
    // A drawing of many shapes over a large picture takes the decoder seconds to minutes.
    constexpr std::uint64_t kMaxSvgWork = std::uint64_t{1} << 26;  // about half a second
    if (IsSvgPath(*path)) {
        const std::uint64_t work = SvgDrawingWork(*path, *size, kMaxSvgWork);
        // The count stops soon after passing the limit, so the message can only say "more than". A
        // 1000 x 1000 drawing costs 1,004,096 a shape: 66 shapes fit under 67,108,864 and the 67th
        // is refused.
        if (work > kMaxSvgWork) {
            problem = "missing picture: " + resource + ": too many shapes to draw over " +
                      std::to_string(size->width) + " x " + std::to_string(size->height) +
                      " pixels (more than " + std::to_string(kMaxSvgWork) +
                      " shape-pixels); not loaded";
            return nullptr;
        }
    }
    const ImageLibrary* image = ImageLibrary::Get();
    if (!image) {
        problem = "missing picture: " + resource + ": no picture decoder";
        return nullptr;
    }
    SDL_Surface* decoded = image->Load(path->c_str());
    if (!decoded) {
        problem = "missing picture: " + resource + ": " + SDL_GetError();
        return nullptr;
    }
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    // The conversion made a surface of its own, so the decoder's is freed whether or not that
    // worked.
    SDL_FreeSurface(decoded);
    if (!pixels) problem = "missing picture: " + resource + ": " + SDL_GetError();
    return pixels;
}

void PictureFile::DecodeAhead(const std::vector<std::string>& resources) {
    for (const std::string& resource : resources) {
        std::string problem;
        // Decoding happens before the lock is taken, so a slow picture does not hold up a thread
        // that wants another from the shelf.
        SDL_Surface* pixels = Decode(resource, problem);
        if (!pixels) continue;
        Shelf& shelf = DecodedAhead();
        std::lock_guard lock(shelf.mutex);
        auto [it, added] = shelf.pictures.emplace(resource, pixels);
        // A resource listed twice keeps its first surface, and the second is freed here.
        if (!added) SDL_FreeSurface(pixels);
    }
}

SDL_Surface* PictureFile::TakeDecodedAhead(const std::string& resource) {
    Shelf& shelf = DecodedAhead();
    std::lock_guard lock(shelf.mutex);
    auto it = shelf.pictures.find(resource);
    if (it == shelf.pictures.end()) return nullptr;
    SDL_Surface* pixels = it->second;
    // Removed under the same lock as the lookup, so only one caller can own the surface; asking
    // again gives null.
    shelf.pictures.erase(it);
    return pixels;
}

void PictureFile::DropDecodedAhead() {
    Shelf& shelf = DecodedAhead();
    std::lock_guard lock(shelf.mutex);
    for (auto& [_, pixels] : shelf.pictures) SDL_FreeSurface(pixels);
    // Clearing drops the pointers just freed, so a later take finds nothing instead of a dead
    // surface.
    shelf.pictures.clear();
}

}  // namespace eng
