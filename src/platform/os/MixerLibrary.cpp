/*
 * Fills one table of SDL_mixer calls on the first Get(), from linked functions or a library loaded
 * at run time, and returns that same table, or null, ever after.
 */
#include "platform/os/MixerLibrary.h"

#include "platform/os/LoadedLibrary.h"

namespace eng {

namespace {
const MixerLibrary* Load() {
#ifdef KANA_LINKED_MEDIA_LIBRARIES
    // Linked into the program (the browser build): nothing to load.
    static const MixerLibrary linked{
        &Mix_Init,       &Mix_Quit,      &Mix_OpenAudio,   &Mix_CloseAudio, &Mix_AllocateChannels,
        &Mix_LoadWAV_RW, &Mix_FreeChunk, &Mix_PlayChannel, &Mix_Volume,     &Mix_HaltChannel};
    return &linked;
#else
    // LoadedLibrary has no destructor that closes its handle, so the addresses copied into the
    // table outlive this local.
    LoadedLibrary library;
    if (!library.Load(KANA_MIXER_LIBRARY, "no sound")) return nullptr;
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
    // One missing name rejects the whole table, so callers need not test single pointers.
    return library.Complete() ? &mixer : nullptr;
#endif
}
}  // namespace

const MixerLibrary* MixerLibrary::Get() {
    static const MixerLibrary* const mixer = Load();
    return mixer;
}

}  // namespace eng
