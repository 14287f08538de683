#include "platform/os/Audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/os/MixerLibrary.h"
#include "platform/os/SoundCache.h"

namespace eng {

struct AudioClip::Data {
    std::string path;
};

namespace {
// The device opens with the first sound played, and each clip is decoded at its first play: a
// screen that loads its sounds but plays none never waits for the device, at start or at exit.
bool g_wanted = false;  // Init was called and Shutdown not since
bool g_tried = false;   // the device was asked for since Init
bool g_open = false;
int g_bufferSamples = 0;
std::size_t g_dropped = 0;
std::vector<Audio::Play>& Plays() {
    static std::vector<Audio::Play> plays;
    return plays;
}

// A voice is a second or two: 16 MiB holds a few minutes of sound at the device's rate.
constexpr std::size_t kDecodedSoundBytes = std::size_t{16} << 20;

// The sounds decoded for the open device, in its format.
SoundCache& Decoded() {
    static SoundCache sounds(
        kDecodedSoundBytes,
        [](const std::string& path) {
            SoundCache::Decoded decoded;
            // The file is closed here whatever the decoder makes of it: given it to close, it
            // leaves it open when the data inside is damaged.
            if (SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb")) {
                decoded.chunk = MixerLibrary::Get()->LoadWAV_RW(file, 0);
                SDL_RWclose(file);
            }
            if (!decoded.chunk) decoded.error = SDL_GetError();
            return decoded;
        },
        [](Mix_Chunk* chunk) { MixerLibrary::Get()->FreeChunk(chunk); });
    return sounds;
}
}  // namespace

void Audio::Init(bool dummyDevice) {
    // Closing a device waits for about three of its buffers to play out, whatever is playing:
    // headless, where nobody listens, the buffer is 3 ms long; a window's is 23 ms.
    g_bufferSamples = dummyDevice ? 64 : 512;
    g_wanted = true;
}

namespace {
bool OpenDevice() {
    if (g_open || g_tried || !g_wanted) return g_open;
    g_tried = true;
    const MixerLibrary* mixer = MixerLibrary::Get();
    if (!mixer) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warn(std::string("no audio: ") + SDL_GetError());
        return false;
    }
    mixer->Init(MIX_INIT_OGG);
    if (mixer->OpenAudio(22050, AUDIO_S16SYS, 2, g_bufferSamples) != 0) {
        Log::Warn(std::string("no audio device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mixer->AllocateChannels(24);
    g_open = true;
    return true;
}
}  // namespace

bool Audio::DeviceOpen() {
    return g_open;
}

void Audio::Shutdown() {
    g_wanted = g_tried = false;
    if (!g_open) return;
    // Nothing starts while the close waits for the device's last buffers.
    const MixerLibrary* mixer = MixerLibrary::Get();
    mixer->HaltChannel(-1);
    Decoded().Clear();
    mixer->CloseAudio();
    mixer->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

namespace {
// Whether PATH starts the way an Ogg or WAVE file does; what follows is read at the first play.
bool LooksLikeSound(const std::string& path) {
    char head[12] = {};
    std::ifstream in(path, std::ios::binary);
    in.read(head, sizeof head);
    if (in.gcount() < 4) return false;
    if (std::memcmp(head, "OggS", 4) == 0) return true;
    return in.gcount() == 12 && std::memcmp(head, "RIFF", 4) == 0 &&
           std::memcmp(head + 8, "WAVE", 4) == 0;
}
}  // namespace

AudioClip AudioClip::Load(const std::string& resourceName) {
    AudioClip clip;
    clip.m_name = resourceName;
    auto path = Resources::Find(resourceName, {".ogg", ".wav"});
    if (!path) {
        Log::Warn("missing sound: " + resourceName);
        return clip;
    }
    if (!LooksLikeSound(*path)) {
        Log::Warn("unreadable sound " + *path + ": not an Ogg or WAVE file");
        return clip;
    }
    // Without a device the clip still exists, so that what would be heard is recorded.
    auto data = std::make_shared<Data>();
    data->path = *path;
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
    if (!OpenDevice()) return;
    const std::string& path = clip.m_data->path;
    std::string error;
    Mix_Chunk* chunk = Decoded().ForPlay(path, error);
    if (!error.empty()) Log::Warn("unreadable sound " + path + ": " + error);
    if (!chunk) return;
    const MixerLibrary* mixer = MixerLibrary::Get();
    int channel = mixer->PlayChannel(-1, chunk, 0);
    if (channel >= 0)
        mixer->Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

void Audio::DecodeAhead(const AudioClip& clip) {
    if (clip.IsValid() && g_open) Decoded().DecodeAhead(clip.m_data->path);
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
