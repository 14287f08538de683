#include "platform/os/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"

namespace eng {

struct AudioClip::Data {
    Mix_Chunk* chunk = nullptr;
    ~Data() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

namespace {
bool g_open = false;
std::size_t g_dropped = 0;
std::vector<Audio::Play>& Plays() {
    static std::vector<Audio::Play> plays;
    return plays;
}
}  // namespace

bool Audio::Init(bool dummyDevice) {
    if (g_open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warn(std::string("no audio: ") + SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, dummyDevice ? 4096 : 1024) != 0) {
        Log::Warn(std::string("no audio device: ") + Mix_GetError());
        return false;
    }
    Mix_AllocateChannels(24);
    g_open = true;
    return true;
}

void Audio::Shutdown() {
    if (!g_open) return;
    Mix_CloseAudio();
    Mix_Quit();
    g_open = false;
}

AudioClip AudioClip::Load(const std::string& resourceName) {
    AudioClip clip;
    clip.m_name = resourceName;
    auto path = Resources::Find(resourceName, {".ogg", ".wav"});
    if (!path) {
        Log::Warn("missing sound: " + resourceName);
        return clip;
    }
    auto data = std::make_shared<Data>();
    if (g_open) {
        data->chunk = Mix_LoadWAV(path->c_str());
        if (!data->chunk) {
            Log::Warn("unreadable sound " + *path + ": " + Mix_GetError());
            return clip;
        }
    }
    // Without a device the clip still exists, so that what would be heard is recorded.
    clip.m_data = data;
    return clip;
}

void Audio::PlayOneShot(const AudioClip& clip, float volume) {
    if (!clip.IsValid()) return;
    volume = std::clamp(volume, 0.f, 1.f);
    auto& plays = Plays();
    if (plays.size() > 4096) {
        plays.erase(plays.begin(), plays.begin() + 2048);
        g_dropped += 2048;
    }
    plays.push_back({clip.m_name, volume, World::Get().FrameCount()});
    if (!g_open || !clip.m_data->chunk) return;
    int channel = Mix_PlayChannel(-1, clip.m_data->chunk, 0);
    if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

const std::vector<Audio::Play>& Audio::History() {
    return Plays();
}
void Audio::ClearHistory() {
    g_dropped += Plays().size();
    Plays().clear();
}
std::size_t Audio::Dropped() {
    return g_dropped;
}

std::vector<Audio::Play> Audio::PlaysSince(const std::string& clip, std::size_t& cursor) {
    const auto& plays = Plays();
    std::vector<Play> found;
    for (std::size_t i = cursor > g_dropped ? cursor - g_dropped : 0; i < plays.size(); ++i)
        if (plays[i].clip == clip) found.push_back(plays[i]);
    cursor = g_dropped + plays.size();
    return found;
}

}  // namespace eng
