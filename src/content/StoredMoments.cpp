/*
 * Caps a stored moment at now: an equal or earlier one is left alone and gives false, a later one
 * is logged, replaced and written back.
 */
#include "content/StoredMoments.h"

#include "platform/engine/Log.h"
#include "platform/store/ProgressStore.h"

namespace StoredMoments {

bool PullBackFromFuture(const std::string& key, eng::DateTime& moment, eng::DateTime now) {
    if (moment <= now) return false;
    eng::Log::Info("\"" + key + "\" lies after now (" + moment.ToIso() +
                   "; the clock was set back): counted from now");
    moment = now;
    eng::ProgressStore::Instance().SetString(key, moment.ToStoredText());
    return true;
}

}  // namespace StoredMoments
