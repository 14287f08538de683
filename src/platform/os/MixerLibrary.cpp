/*
 * Looks up SDL_mixer's functions by name at run time and shares one table of their pointers with
 * all callers.
 */
#include "platform/os/MixerLibrary.h"

#include "platform/os/LoadedLibrary.h"

namespace eng {

namespace {
const MixerLibrary* Load() {
    LoadedLibrary library;
    if (!library.Load(KANA_MIXER_LIBRARY, "no sound")) return nullptr;
    // Static because callers keep using the returned pointer after this function ends.
    static MixerLibrary mixer;
    library.Find("Mix_Init", mixer.Init);
    library.Find("Mix_Quit", mixer.Quit);
    library.Find("Mix_OpenAudio", mixer.OpenAudio);
    library.Find("Mix_CloseAudio", mixer.CloseAudio);
    library.Find("Mix_AllocateChannels", mixer.AllocateChannels);
    library.Find("Mix_LoadWAV_RW", mixer.LoadWAV_RW);
    library.Find("Mix_FreeChunk", mixer.FreeChunk);
    library.Find("Mix_PlayChannel", mixer.PlayChannel);
    library.Find("Mix_Volume", mixer.Volume);
    library.Find("Mix_HaltChannel", mixer.HaltChannel);
    // Asked only after the last lookup, so a partly filled table is not handed out.
    return library.Complete() ? &mixer : nullptr;
}
}  // namespace

const MixerLibrary* MixerLibrary::Get() {
    // A null result is kept too: a failed load is not tried again.
    static const MixerLibrary* const mixer = Load();
    return mixer;
}

}  // namespace eng
