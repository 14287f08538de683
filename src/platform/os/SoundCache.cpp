/*
 * Keeps decoded sounds in one map and decodes under way in another. DecodeAhead fills the second;
 * a finished decode moves to the first at the next DecodeAhead, or when ForPlay asks for it. The
 * maps and the byte count are used only on the caller's thread, without a lock, while the shared
 * mutex keeps decodes from overlapping. The cache owns the chunks, so a pointer from ForPlay lasts
 * only until eviction or Clear.
 */
#include "platform/os/SoundCache.h"

#include <chrono>
#include <vector>

namespace eng {

SoundCache::SoundCache(std::size_t byteLimit, Decode decode, Free free)
    : m_limit(byteLimit), m_decode(std::move(decode)), m_free(std::move(free)) {}

void SoundCache::DecodeAhead(const std::string& path) {
    // Finished decodes leave m_pending first, or they would still count against kPendingMax.
    AdoptFinished();
    if (m_sounds.count(path) || m_pending.count(path) || m_pending.size() >= kPendingMax) return;
    m_pending.emplace(path,
                      std::async(std::launch::async, [path, decode = m_decode, lock = m_oneDecode] {
                          std::lock_guard<std::mutex> one(*lock);
                          return decode(path);
                      }));
}

Mix_Chunk* SoundCache::ForPlay(const std::string& path, std::string& error) {
    if (!m_sounds.count(path)) {
        auto pending = m_pending.find(path);
        Decoded decoded;
        if (pending != m_pending.end()) {
            decoded = pending->second.get();
            m_pending.erase(pending);
        } else {
            std::lock_guard<std::mutex> one(*m_oneDecode);
            decoded = m_decode(path);
        }
        Adopt(path, decoded);
    }
    Entry& entry = m_sounds[path];
    // Marked as just played before Evict runs, so the chunk about to be returned cannot be freed.
    entry.lastPlay = ++m_plays;
    // The entry of a failed decode stays, so later plays get null with an empty error and the file
    // is not tried again.
    error = std::move(entry.error);
    entry.error.clear();
    Mix_Chunk* chunk = entry.chunk;
    Evict();
    return chunk;
}

void SoundCache::Adopt(const std::string& path, Decoded decoded) {
    Entry& entry = m_sounds[path];
    entry.chunk = decoded.chunk;
    entry.error = std::move(decoded.error);
    entry.lastPlay = m_plays;
    if (decoded.chunk) m_bytes += decoded.chunk->alen;
    Evict();
}

void SoundCache::AdoptFinished() {
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        Adopt(it->first, it->second.get());
        it = m_pending.erase(it);
    }
}

void SoundCache::Evict() {
    // Those played longest ago go first.
    while (m_bytes > m_limit) {
        auto oldest = m_sounds.end();
        // With m_plays at 10, a sound last played at 6 may go (10 - 6 = 4) and one played at 7
        // stays. If only recent sounds are left, the total remains over the limit.
        for (auto it = m_sounds.begin(); it != m_sounds.end(); ++it)
            if (it->second.chunk && m_plays - it->second.lastPlay >= kRecentPlays &&
                (oldest == m_sounds.end() || it->second.lastPlay < oldest->second.lastPlay))
                oldest = it;
        if (oldest == m_sounds.end()) return;
        m_bytes -= oldest->second.chunk->alen;
        m_free(oldest->second.chunk);
        m_sounds.erase(oldest);
    }
}

void SoundCache::Clear() {
    for (auto& [path, decode] : m_pending) {
        // get() waits for the worker, so no decode outlives the cache with a chunk nobody would
        // free.
        Decoded decoded = decode.get();
        if (decoded.chunk) m_free(decoded.chunk);
    }
    m_pending.clear();
    for (auto& [path, entry] : m_sounds)
        if (entry.chunk) m_free(entry.chunk);
    m_sounds.clear();
    m_bytes = 0;
}

}  // namespace eng
