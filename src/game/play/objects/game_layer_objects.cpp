// The per-frame pass over the course objects: floors and landings, the end of the course, retiring objects;
// the event dungeon's lists; the objects' state callbacks; objects spawned during play.
#include "game/play/game_layer.h"

namespace game {

void GameLayer::UpdateObjects(const float& /*dt*/) {}

void GameLayer::UpdateObjectsList(ObjectList& /*current*/, ObjectList& /*next*/, const float& /*dt*/) {}

void GameLayer::CallChangeObjState_ATTACK(engine::Node* /*node*/) {}

void GameLayer::CallChangeObjState_REMOVE(engine::Node* /*node*/) {}

void GameLayer::CallObjStateRemove(engine::Node* /*node*/) {}

void GameLayer::CallChangeObjState_MOVE(engine::Node* /*node*/) {}

void GameLayer::CallSpineAllStopAction(engine::Node* /*node*/) {}

int GameLayer::GetRandToIdxSubtract(int index) { return index == 0 ? 1 : 0; }

GameObject* GameLayer::PushObject(const int& /*kind*/, const int& /*x*/, const int& /*y*/) { return nullptr; }

}  // namespace game
