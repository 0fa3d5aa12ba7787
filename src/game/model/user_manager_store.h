// The key-value store that the player model keeps its settings and its write-only copy of progress in.
#pragma once

#include "engine/storage/key_value_store.h"

namespace game {

inline engine::KeyValueStore& Store() { return *engine::KeyValueStore::getInstance(); }

}  // namespace game
