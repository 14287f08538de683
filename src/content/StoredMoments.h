#pragma once
// Moments the store keeps to time a wait from: a reward paid, a request put off.
#include <string>

#include "platform/engine/DateTime.h"

namespace StoredMoments {
// A moment after NOW was stored before the device clock was set back; waiting for it would
// stretch the wait by as much as the clock moved (a year back, a year of waiting). Such a
// MOMENT becomes NOW and is written back under KEY (a string key), so the wait that runs from
// it is never longer than the wait itself. True when it was moved.
bool PullBackFromFuture(const std::string& key, eng::DateTime& moment, eng::DateTime now);
}  // namespace StoredMoments
