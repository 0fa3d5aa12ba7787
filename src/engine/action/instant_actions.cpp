/*
 * Applies one change to the target node at each update, whatever the fraction; with the target
 * cleared, nothing happens.
 */
#include "engine/action/instant_actions.h"

#include "engine/scene/node.h"
#include "engine/sprite/sprite.h"

namespace engine {

// Defined here because the header declares Hide after Show.
ActionInstant* Show::reverse() const { return Hide::create(); }

void Show::update(float) {
  if (target_) target_->setVisible(true);
}

void Hide::update(float) {
  if (target_) target_->setVisible(false);
}

void ToggleVisibility::update(float) {
  if (target_) target_->setVisible(!target_->isVisible());
}

void RemoveSelf::update(float) {
  if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

void Place::update(float) {
  if (target_) target_->setPosition(position_);
}

void FlipX::update(float) {
  // The cast gives null for a null target too, so one test covers both.
  if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setFlippedX(flipped_);
}

void CallFunc::update(float) {
  // Calling an empty std::function would throw, so an empty one is passed over.
  if (target_ && function_) function_();
}

void CallFuncN::update(float) {
  if (target_ && function_) function_(target_);
}

}  // namespace engine
