/*
 * Interpolates a node's scale and rotation between a start read in startWithTarget() and an end or
 * turn. Each update() writes an absolute value computed from that start, so a scale or rotation
 * set by other code in mid-action is overwritten at the next update. ScaleBy reuses the stepping
 * of ScaleTo by replacing its end values at the start.
 */
#include "engine/action/transform_actions.h"

#include <cmath>

#include "engine/scene/node.h"

namespace engine {

bool ScaleTo::init(float duration, float sx, float sy) {
  end_x_ = sx;
  end_y_ = sy;
  return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_x_ = target->getScaleX();
  start_y_ = target->getScaleY();
}

void ScaleTo::update(float t) {
  if (!target_) return;
  target_->setScaleX(start_x_ + (end_x_ - start_x_) * t);
  target_->setScaleY(start_y_ + (end_y_ - start_y_) * t);
}

bool ScaleBy::init(float duration, float fx, float fy) {
  factor_x_ = fx;
  factor_y_ = fy;
  // The factors only fill the end values for now; startWithTarget() replaces them with real
  // scales.
  return ScaleTo::init(duration, fx, fy);
}

ScaleBy* ScaleBy::reverse() const {
  // Avoids dividing by zero, so callers must expect null. Factors 2 and 4 reverse to 0.5 and 0.25.
  if (factor_x_ == 0 || factor_y_ == 0) return nullptr;
  return create(duration_, 1 / factor_x_, 1 / factor_y_);
}

void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  // Needs start_x_ and start_y_, which the base call has just read: a node at scale 3 with factor
  // 2 ends at 6.
  end_x_ = start_x_ * factor_x_;
  end_y_ = start_y_ * factor_y_;
}

bool RotateTo::init(float duration, float degrees) {
  end_ = degrees;
  return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
  // The shortest turn, from -180 to 180 degrees.
  turn_ = std::remainder(end_ - start_, 360.0f);
}

void RotateTo::update(float t) {
  if (target_) target_->setRotation(start_ + turn_ * t);
}

bool RotateBy::init(float duration, float degrees) {
  turn_ = degrees;
  return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
}

void RotateBy::update(float t) {
  if (target_) target_->setRotation(start_ + turn_ * t);
}

}  // namespace engine
