/*
 * Keeps the country choice the same in memory and in the key-value store; a first start therefore
 * also writes the no-country value, -1.
 */
#include "game/lobby/lobby_singletons.h"

#include "engine/storage/key_value_store.h"

namespace game {

languageSingleton::languageSingleton() {
  SetCountryNum(engine::KeyValueStore::getInstance()->getIntegerForKey(kKey, kNoCountry));
}

void languageSingleton::SetCountryNum(int n) {
  country_num_ = n;
  engine::KeyValueStore::getInstance()->setIntegerForKey(kKey, n);
}

}  // namespace game
