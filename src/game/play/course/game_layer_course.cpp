// Building the course from the mode's tile maps.
#include "game/play/game_layer.h"

namespace game {

void GameLayer::SetGameObjects() {}

void GameLayer::SetObjGroup(engine::TMXTiledMap* /*map*/, const char* /*group*/, int /*kind*/, bool /*last_map*/,
                            int /*chunk*/) {}

void GameLayer::SetObjGroup2(engine::TMXTiledMap* /*map*/, const char* /*group*/, int /*kind*/, ObjectList& /*list*/,
                             bool /*last_map*/, int /*map_index*/) {}

void GameLayer::ChangeFirstToLast() {}

}  // namespace game
