#pragma once
// The three ways the test screen writes a time, each number zero-padded; minutes are the
// minutes part of the time (0-59).
#include <string>

#include "platform/engine/DateTime.h"

namespace TimeTexts {
// "01 : 05 : 042": the running clock and the time-challenge result page.
std::string PageForm(eng::TimeSpan t);
// "00 : 15 : 000": the mistake penalty, whole seconds.
std::string PenaltyForm(eng::TimeSpan t);
// "01:05:042": the new-record pop-up.
std::string PopupForm(eng::TimeSpan t);
}  // namespace TimeTexts
