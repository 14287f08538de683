#pragma once
#include <SDL_mixer.h>

namespace eng {

// SDL_mixer's calls, from the library loaded the first time a sound needs the audio device.
// The app is not linked with it: starting and quitting without a sound then costs nothing for
// it and the many codec libraries it brings along.
struct MixerLibrary {
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;

    // The library, loaded on the first call; null (said once in the log) when it or one of
    // its calls cannot be found.
    static const MixerLibrary* Get();
};

}  // namespace eng
