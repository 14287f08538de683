#pragma once
// One texture page that a GPU renderer draws the small textures of a frame from (texts, shapes,
// small pictures, the white texel of plain colours), so that a frame's drawing runs from one
// texture and goes out in few calls. A texture is copied in at its first use; when the page is
// full it is emptied and filled again from what is drawn next, at most once a frame.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace eng {

class TextureAtlas {
  public:
    // A texture's place in the page, as texture coordinates (0-1) of its texels' outer edges.
    struct Slot {
        SDL_FRect uv;
    };

    // BEFOREEMPTYING is called before the page is emptied, to send drawings queued from it.
    TextureAtlas(SDL_Renderer* renderer, std::function<void()> beforeEmptying);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // The page; null when the renderer cannot make one.
    SDL_Texture* Page() const { return m_page; }
    // Texture ID's place in the page, copied in from SOURCE (W x H texels) at its first use;
    // null for a texture too large for the page or when there is no room this frame.
    const Slot* Find(std::uint64_t id, SDL_Texture* source, int w, int h);
    // A new frame: the page may be emptied once again.
    void BeginFrame() { m_emptiedThisFrame = false; }
    // The renderer calls copying textures in took so far.
    int Calls() const { return m_calls; }

    static constexpr int kSide = 2048;
    static constexpr int kLargestItem = 512;  // on either side

  private:
    bool Allocate(int w, int h, SDL_Point& at);
    void Empty();

    struct Shelf {
        int y, height, used;
    };
    SDL_Renderer* m_renderer;
    std::function<void()> m_beforeEmptying;
    SDL_Texture* m_page = nullptr;
    std::unordered_map<std::uint64_t, Slot> m_slots;
    std::vector<Shelf> m_shelves;
    bool m_emptiedThisFrame = false;
    int m_calls = 0;
};

}  // namespace eng
