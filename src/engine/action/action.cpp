/*
 * Keeps the clock behind timed actions: starting one resets it, each step adds to it, and the
 * fraction it yields goes to update().
 */
#include "engine/action/action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) { target_ = original_target_ = target; }

void Action::stop() { target_ = nullptr; }

void FiniteTimeAction::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  // Cleared so that an action of zero length still needs one step before isDone() can hold.
  stepped_ = false;
}

void FiniteTimeAction::setDuration(float duration) { duration_ = std::max(0.0f, duration); }

void FiniteTimeAction::advanceClock(double dt) {
  elapsed_ += dt;
  stepped_ = true;
}

float FiniteTimeAction::fraction() const {
  if (isDone() || duration_ <= 0) return 1;
  return static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
}

void FiniteTimeAction::step(float dt) {
  advanceClock(dt);
  update(fraction());
}

bool ActionInterval::initWithDuration(float duration) {
  setDuration(duration);
  return true;
}

}  // namespace engine
