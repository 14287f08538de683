#pragma once
#include "platform/widgets/Input.h"

namespace eng {

// Makes the pointer a fingertip on a phone's touch screen (390 x 844 CSS pixels on 6.1 inches,
// the writing box about 45 mm across) or a mouse on the headless frame (the default), for
// scripts and tests that write as a learner on either.
void UsePointer(PointerKind kind);

}  // namespace eng
