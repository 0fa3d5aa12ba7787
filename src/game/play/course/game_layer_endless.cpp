// The endless stream of course segments, recycling passed objects, and freezing the course.
#include "game/play/game_layer.h"

namespace game {

void GameLayer::LoadNextGameObjects(bool /*first*/) {}

void GameLayer::CallMapLoad(engine::Node* /*node*/) {}

void GameLayer::SetAgainObject(GameObject* /*object*/) {}

void GameLayer::CheckEndlessCourseSpeed(int /*course*/) {}

void GameLayer::CheckEndlessMeterPopHp() {}

void GameLayer::PauseObjects(const float& freeze_time, bool visible) {
  scroll_.freeze_time_ = freeze_time;
  if (loop_marker_) loop_marker_->pause();
  const bool clearing = hero_.player_state_ == PLAYER_STATE_CLEAR;
  ForEachObject([&](GameObject* object) {
    object->pause();
    if (!object->skeleton_) return;
    object->skeleton_->pause();
    if (!(clearing && object->is_end_)) object->skeleton_->setVisible(visible);
  });
}

void GameLayer::ResumeObjects() {
  if (loop_marker_) loop_marker_->resume();
  ForEachObject([](GameObject* object) {
    object->resume();
    if (!object->skeleton_) return;
    object->skeleton_->resume();
    // Collected and retired objects stay hidden, and so do fog and weights that have not been met yet.
    const bool waiting =
        (object->kind_ == ObjectType_Smog || object->kind_ == ObjectType_Hold) && object->state_ == OBJ_STATE_ACTIVE;
    object->skeleton_->setVisible(object->state_ != OBJ_STATE_REMOVED && !waiting);
  });
}

void GameLayer::PauseHespin(bool pause) {
  if (hero_node_) {
    if (pause) {
      hero_node_->pause();
    } else {
      hero_node_->resume();
    }
    if (hero_node_->skeleton_) {
      if (pause) {
        hero_node_->skeleton_->pause();
      } else {
        hero_node_->skeleton_->resume();
      }
      hero_node_->skeleton_->setVisible(!pause);
    }
  }
  if (pet_skel_) pet_skel_->setVisible(!pause);
}

}  // namespace game
