/*
 * Stops a skeleton's clock together with its node by a time scale of 0; resuming restores the
 * stored `time_scale_`.
 */
#include "game/play/objects/base_object.h"

namespace game {

void BaseObject::pause() {
  Node::pause();
  if (skeleton_) skeleton_->setTimeScale(0);
}

void BaseObject::resume() {
  Node::resume();
  if (skeleton_) skeleton_->setTimeScale(time_scale_);
}

void BaseObject::SetTimeScale(const float& scale) {
  time_scale_ = scale;
  if (skeleton_) skeleton_->setTimeScale(scale);
}

}  // namespace game
