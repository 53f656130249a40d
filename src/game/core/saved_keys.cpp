/*
 * Reads the player's saved values from the store, passing a default with each read.
 */
#include "game/core/saved_keys.h"

#include "platform/store/key_value_store.h"

namespace game::keys {

// Each level has a key of its own: the prefix followed by the plain number.
std::string StarLevelKey(int level) { return kStarLevelPrefix + std::to_string(level); }

int ReadProgress(const sb::KeyValueStore& store) { return store.GetInt(kProgress, kProgressDefault); }

int ReadStarLevel(const sb::KeyValueStore& store, int level) { return store.GetInt(StarLevelKey(level), 0); }

std::string ReadCurrBall(const sb::KeyValueStore& store) {
  return store.GetString(kCurrBall, kCurrBallDefault);
}

}  // namespace game::keys
