#include "platform/os/MixerLibrary.h"

#include <SDL.h>

#include <string>

#include "platform/engine/Log.h"

namespace eng {

namespace {
template <class Call>
bool Resolve(void* library, const char* name, Call& call, std::string& missing) {
    call = reinterpret_cast<Call>(SDL_LoadFunction(library, name));
    if (!call && missing.empty()) missing = name;
    return call != nullptr;
}

const MixerLibrary* Load() {
    void* library = SDL_LoadObject(KANA_MIXER_LIBRARY);
    if (!library) {
        Log::Warn(std::string("no sound: cannot load " KANA_MIXER_LIBRARY ": ") + SDL_GetError());
        return nullptr;
    }
    static MixerLibrary mixer;
    std::string missing;
    Resolve(library, "Mix_Init", mixer.Init, missing);
    Resolve(library, "Mix_Quit", mixer.Quit, missing);
    Resolve(library, "Mix_OpenAudio", mixer.OpenAudio, missing);
    Resolve(library, "Mix_CloseAudio", mixer.CloseAudio, missing);
    Resolve(library, "Mix_AllocateChannels", mixer.AllocateChannels, missing);
    Resolve(library, "Mix_LoadWAV", mixer.LoadWAV, missing);
    Resolve(library, "Mix_FreeChunk", mixer.FreeChunk, missing);
    Resolve(library, "Mix_PlayChannel", mixer.PlayChannel, missing);
    Resolve(library, "Mix_Volume", mixer.Volume, missing);
    Resolve(library, "Mix_HaltChannel", mixer.HaltChannel, missing);
    if (!missing.empty()) {
        Log::Warn("no sound: " KANA_MIXER_LIBRARY " lacks " + missing);
        return nullptr;
    }
    return &mixer;
}
}  // namespace

const MixerLibrary* MixerLibrary::Get() {
    static const MixerLibrary* const mixer = Load();
    return mixer;
}

}  // namespace eng
