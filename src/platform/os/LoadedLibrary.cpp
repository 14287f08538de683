/*
 * Wraps SDL's loading of shared objects. Load comes first, then a Find for each call, then
 * Complete, which gives the verdict.
 */
#include "platform/os/LoadedLibrary.h"

#include <SDL.h>

#include "platform/engine/Log.h"

namespace eng {

bool LoadedLibrary::Load(const char* file, const char* what) {
    m_file = file;
    m_what = what;
    m_handle = SDL_LoadObject(file);
    if (!m_handle) Log::Warn(m_what + ": cannot load " + m_file + ": " + SDL_GetError());
    return m_handle != nullptr;
}

void* LoadedLibrary::Lookup(const char* name) const {
    // After a failed Load each lookup gives null, so Find needs no check of its own.
    return m_handle ? SDL_LoadFunction(m_handle, name) : nullptr;
}

bool LoadedLibrary::Complete() const {
    if (!m_handle) return false;
    if (!m_missing.empty()) Log::Warn(m_what + ": " + m_file + " lacks " + m_missing);
    return m_missing.empty();
}

}  // namespace eng
