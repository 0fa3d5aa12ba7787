/*
 * Moves a node along a path given as an offset from its start. RelativeMove does the stepping and
 * asks the subclass for offsetAt(t); the straight, hopping and curved moves differ only in that
 * function. The "To" variants keep their destination apart and turn it into an offset in
 * startWithTarget(), so the offset is valid only once the action has started.
 */
#include "engine/action/move_actions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"

namespace engine {
namespace {

// The weights of the four points add up to 1 at any t. The result is a at t = 0 and d at t = 1, so
// the curve meets both ends exactly.
float Cubic(float a, float b, float c, float d, float t) {
  const float u = 1 - t;
  return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

}  // namespace

void RelativeMove::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = previous_ = target->getPosition();
}

void RelativeMove::update(float t) {
  if (!target_) return;
  // Whatever moved the node since the last step (another move, setPosition) shifts the rest of this move.
  start_ += target_->getPosition() - previous_;
  // If the last step left the node at (10, 0) and it is now at (10, 5), start_ has just gained (0,
  // 5), and so does every later position of this move.
  previous_ = start_ + offsetAt(t);
  target_->setPosition(previous_);
}

bool MoveBy::init(float duration, const Vec2& delta) {
  delta_ = delta;
  return initWithDuration(duration);
}

bool MoveTo::init(float duration, const Vec2& position) {
  end_ = position;
  return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  delta_ = end_ - target->getPosition();
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
  delta_ = delta;
  height_ = height;
  jumps_ = std::max(1, jumps);
  return initWithDuration(duration);
}

Vec2 JumpBy::offsetAt(float t) const {
  // The fraction of the current hop. With 2 jumps, t = 0.25 gives 0.5, the top of the first hop,
  // and t = 0.5 gives 0, the landing. From t = 1 on, the height stays zero.
  const float hop = t >= 1 ? 0 : std::fmod(t * static_cast<float>(jumps_), 1.0f);
  // 4 * hop * (1 - hop) is a parabola that is 0 at both ends and 1 at hop = 0.5, so height_ is the
  // peak itself.
  return delta_ * t + Vec2{0, height_ * 4 * hop * (1 - hop)};
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
  end_ = position;
  // The empty delta is a placeholder until startWithTarget() works out the real one.
  return JumpBy::init(duration, {}, height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  delta_ = end_ - target->getPosition();
}

bool BezierBy::init(float duration, const BezierConfig& config) {
  config_ = config;
  return initWithDuration(duration);
}

BezierBy* BezierBy::reverse() const {
  const Vec2 back = -config_.end;
  // Swaps the control points and measures them from the old end. Points (2, 5), (8, 5) and end
  // (10, 0) become (-2, 5), (-8, 5) and (-10, 0).
  return create(duration_, {config_.control2 + back, config_.control1 + back, back});
}

Vec2 BezierBy::offsetAt(float t) const {
  return {Cubic(0, config_.control1.x, config_.control2.x, config_.end.x, t),
          Cubic(0, config_.control1.y, config_.control2.y, config_.end.y, t)};
}

bool BezierTo::init(float duration, const BezierConfig& config) {
  // Kept apart because startWithTarget() overwrites config_ with offsets; clone() and a later
  // start still need the places.
  absolute_ = config;
  return BezierBy::init(duration, config);
}

void BezierTo::startWithTarget(Node* target) {
  BezierBy::startWithTarget(target);
  const Vec2 from = target->getPosition();
  config_ = {absolute_.control1 - from, absolute_.control2 - from, absolute_.end - from};
}

}  // namespace engine
