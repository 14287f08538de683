#pragma once
#include "platform/automation/Monkey.h"

// What the random user checks in this app: the coin balance, the store keys' registered types,
// the writing box by its component and the fields that tell a screen's states apart.
eng::MonkeyRules AppMonkeyRules();
