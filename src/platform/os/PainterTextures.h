#pragma once
// The painter's textures: each with the mix of its pixels' alpha, and caches of copies derived
// from them (tinted, resized) for the software renderer, which blends on the CPU.
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>

namespace eng {

// How a texture's pixels split by alpha: the blitter passes over clear ones and copies opaque
// ones; only the rest costs a blend.
struct AlphaMix {
    double clear = 0, opaque = 1;
    SDL_Rect bounds{0, 0, 0, 0};  // around every pixel that is not clear
};

// The mix of an ARGB8888 surface.
AlphaMix MixOf(SDL_Surface* argb);

// Multiplies every pixel of an ARGB8888 surface by TINT, the way the renderer's colour and alpha
// modulation do.
bool BakeTint(SDL_Surface* argb, SDL_Color tint);

// How much of the pixel whose centre is (X, Y) a disc of DIAMETER pixels covers (its top left
// corner at 0, 0), from 0 to 1: a pixel's width of soft edge around the rim.
struct DiscCoverage {
    explicit DiscCoverage(int diameter);
    float operator()(float x, float y) const;

  private:
    float r, inside, outside;
};

// A texture, the mix of its pixels and, for the software renderer, the pixels themselves (to
// derive copies from). ID tells textures apart even when the renderer reuses an address.
struct Texture {
    SDL_Texture* sdl = nullptr;
    SDL_Surface* pixels = nullptr;
    AlphaMix mix;
    std::uint64_t id = 0;
    // The pixels again, run-length encoded for blits straight into the frame, made at the first
    // such blit. Kept apart: encoding drops the colour of clear pixels, which resampling needs.
    mutable SDL_Surface* runs = nullptr;
};

// Blits SRC of TEXTURE's pixels unscaled to (X, Y) of FRAME, blended or not, the way the software
// renderer copies them, but from runs: clear runs are skipped and opaque ones copied whole
// instead of pixel by pixel. False when the texture has no pixels to blit from.
bool BlitRuns(const Texture& texture, SDL_Rect src, int x, int y, SDL_Surface* frame, bool blended);

// Makes TEXTURE's runs for blits into FRAME ahead of the first one, which would otherwise
// encode them; FRAME keeps its look.
void EncodeRuns(const Texture& texture, SDL_Surface* frame, bool blended);

void Release(Texture& texture);

// The bytes TEXTURE holds: the renderer's texture, pixels of its own (not a view of the
// texture's) and runs, each counted at four bytes a pixel.
std::size_t BytesOf(const Texture& texture);

// Copies derived from textures, each made for a key asked for two frames running: a key that
// changes every frame (a fading tint, a growing size) is not worth a copy a frame. Copies
// unused for a while are released; at most MAXCOPIES are kept.
template <class Key>
class DerivedCopies {
  public:
    explicit DerivedCopies(std::size_t maxCopies) : m_maxCopies(maxCopies) {}
    DerivedCopies(const DerivedCopies&) = delete;
    DerivedCopies& operator=(const DerivedCopies&) = delete;
    DerivedCopies(DerivedCopies&& other) noexcept : m_maxCopies(other.m_maxCopies) {
        std::swap(m_copies, other.m_copies);
        std::swap(m_asked, other.m_asked);
    }
    DerivedCopies& operator=(DerivedCopies&&) = delete;
    ~DerivedCopies() {
        for (auto& [_, copy] : m_copies) Release(copy.texture);
    }

    // The copy for KEY, made by MAKE() once the key is steady; null until then or when MAKE
    // fails.
    template <class Make>
    const Texture* Find(const Key& key, int frame, Make make) {
        auto it = m_copies.find(key);
        if (it == m_copies.end()) {
            int& asked = m_asked[key];
            bool steady = asked == frame - 1;
            if (asked != frame) asked = frame;
            if (!steady) return nullptr;
            MakeRoom();
            Texture texture = make();
            if (!texture.sdl) {
                Release(texture);
                return nullptr;
            }
            it = m_copies.emplace(key, Copy{texture, frame}).first;
        }
        it->second.lastUsed = frame;
        return &it->second.texture;
    }

    // KEY's copy if one is kept, without counting it as used.
    const Texture* Peek(const Key& key) const {
        auto it = m_copies.find(key);
        return it == m_copies.end() ? nullptr : &it->second.texture;
    }

    // Keeps TEXTURE, made ahead, as KEY's copy, counted as last used on frame LASTUSED.
    void Insert(const Key& key, Texture texture, int lastUsed) {
        if (!texture.sdl || m_copies.count(key)) {
            Release(texture);
            return;
        }
        MakeRoom();
        m_copies.emplace(key, Copy{texture, lastUsed});
    }

    // The bytes the copies hold.
    std::size_t Bytes() const {
        std::size_t bytes = 0;
        for (const auto& [_, copy] : m_copies) bytes += BytesOf(copy.texture);
        return bytes;
    }

    // Releases the copies whose key PREDICATE holds for.
    template <class Predicate>
    void ReleaseWhere(Predicate predicate) {
        for (auto it = m_copies.begin(); it != m_copies.end();) {
            if (predicate(it->first)) {
                Release(it->second.texture);
                it = m_copies.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Releases the copies unused for UNUSEDFRAMES and forgets keys not asked for lately.
    void Trim(int frame, int unusedFrames) {
        for (auto it = m_copies.begin(); it != m_copies.end();) {
            if (frame - it->second.lastUsed > unusedFrames) {
                Release(it->second.texture);
                it = m_copies.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = m_asked.begin(); it != m_asked.end();)
            it = it->second < frame - 1 ? m_asked.erase(it) : std::next(it);
    }

  private:
    struct Copy {
        Texture texture;
        int lastUsed = 0;
    };
    // Releases the least recently used copy when MAXCOPIES are kept.
    void MakeRoom() {
        if (m_copies.size() < m_maxCopies) return;
        auto oldest = std::min_element(
            m_copies.begin(), m_copies.end(),
            [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
        Release(oldest->second.texture);
        m_copies.erase(oldest);
    }
    std::size_t m_maxCopies;
    std::map<Key, Copy> m_copies;
    std::map<Key, int> m_asked;  // the last frame each key was asked for
};

// A copy's key: the tint baked into it.
using TintKey = std::uint32_t;
inline TintKey KeyOf(SDL_Color c) {
    return (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) |
           c.b;
}

// A copy's key: which texture, which part of it, at what size in pixels.
struct ResizeKey {
    std::uint64_t id;
    int x, y, w, h, width, height;
    bool operator<(const ResizeKey& o) const {
        return std::tie(id, x, y, w, h, width, height) <
               std::tie(o.id, o.x, o.y, o.w, o.h, o.width, o.height);
    }
};

}  // namespace eng
