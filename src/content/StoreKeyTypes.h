#pragma once
// The type of every key of the progress store, as the registry in StoreKeys.h gives them: a
// key is always written and read with its one type.
#include <string>

#include "platform/store/ProgressStore.h"

namespace StoreKeys {

// The registered type of KEY; Type::None for a key the registry does not list.
eng::ProgressStore::Type RegisteredType(const std::string& key);

}  // namespace StoreKeys
