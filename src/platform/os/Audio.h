#pragma once
#include <memory>
#include <string>
#include <vector>

namespace eng {

// A loaded sound by resource name ("raw/click"). An empty clip plays nothing.
class AudioClip {
  public:
    AudioClip() = default;
    static AudioClip Load(const std::string& resourceName);  // logged miss: an empty clip
    bool IsValid() const { return static_cast<bool>(m_data); }
    const std::string& name() const { return m_name; }
    struct Data;

  private:
    std::string m_name;
    std::shared_ptr<Data> m_data;
    friend class Audio;
};

// One-shot playback. Every play is recorded so that scripts can check what was heard.
class Audio {
  public:
    // Sets up playback; the device itself opens when the first clip is played, and each sound
    // file is decoded at its first play or ahead of it, then kept while the sounds decoded stay
    // under a byte limit (those played longest ago are let go first).
    static void Init(bool dummyDevice);
    static void Shutdown();
    static bool DeviceOpen();
    static void PlayOneShot(const AudioClip& clip, float volume);
    // Starts decoding CLIP on a worker thread, so that its first play does not wait for it:
    // for a sound about to be played. Nothing before the device has opened.
    static void DecodeAhead(const AudioClip& clip);
    struct Play {
        std::string clip;
        float volume;
        int frame;
    };
    // The most recent plays; older ones are dropped as it grows.
    static const std::vector<Play>& History();
    // How many plays have been dropped from the front of History, so that History()[i] is play
    // number Dropped() + i since the start.
    static std::size_t Dropped();
    // The plays of CLIP since CURSOR (a count of plays since the start), moving CURSOR to now.
    static std::vector<Play> PlaysSince(const std::string& clip, std::size_t& cursor);
    static void ClearHistory();
};

}  // namespace eng
