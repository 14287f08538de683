#pragma once
// Decoded sounds by file, kept under a byte limit, and decoded ahead on a worker thread: a voice
// decoded at its first play costs the frame that plays it half a millisecond or more.
#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace eng {

class SoundCache {
  public:
    // A file's sound in the device's format, or null with the reason.
    struct Decoded {
        Mix_Chunk* chunk = nullptr;
        std::string error;
    };
    // DECODE may run on a worker thread (one decode at a time); FREE runs on the caller's.
    using Decode = std::function<Decoded(const std::string& path)>;
    using Free = std::function<void(Mix_Chunk*)>;
    static constexpr std::size_t kPendingMax = 4;
    // The sounds played last are kept even past the limit: letting go of one stops it.
    static constexpr std::uint64_t kRecentPlays = 4;

    SoundCache(std::size_t byteLimit, Decode decode, Free free);
    SoundCache(const SoundCache&) = delete;
    SoundCache& operator=(const SoundCache&) = delete;
    ~SoundCache() { Clear(); }

    // Starts decoding PATH on a worker thread, unless it is decoded or on its way already, or
    // kPendingMax decodes are.
    void DecodeAhead(const std::string& path);
    // PATH's sound for a play, decoded now unless it was decoded ahead (waited for when still on
    // its way). A sound that cannot be decoded is null, with the reason in ERROR the first time.
    Mix_Chunk* ForPlay(const std::string& path, std::string& error);
    // The bytes of the decoded sounds kept.
    std::size_t Bytes() const { return m_bytes; }
    // Waits for the decodes on their way and frees every sound.
    void Clear();

  private:
    struct Entry {
        Mix_Chunk* chunk = nullptr;  // null: the file could not be decoded
        std::string error;           // why, until it is handed out
        std::uint64_t lastPlay = 0;  // decoded ahead: counted as played when it was taken in
    };
    void Adopt(const std::string& path, Decoded decoded);
    void AdoptFinished();
    void Evict();

    std::size_t m_limit;
    Decode m_decode;
    Free m_free;
    std::map<std::string, Entry> m_sounds;
    std::map<std::string, std::future<Decoded>> m_pending;
    std::shared_ptr<std::mutex> m_oneDecode = std::make_shared<std::mutex>();
    std::size_t m_bytes = 0;
    std::uint64_t m_plays = 0;
};

}  // namespace eng
