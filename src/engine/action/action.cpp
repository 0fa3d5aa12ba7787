#include "engine/action/action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) { target_ = original_target_ = target; }

void Action::stop() { target_ = nullptr; }

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  done_ = false;
}

void ActionInstant::step(float) {
  done_ = true;
  update(1);
}

bool ActionInterval::initWithDuration(float duration) {
  duration_ = std::max(0.0f, duration);
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0;
}

void ActionInterval::step(float dt) {
  elapsed_ += dt;
  update(duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f);
}

}  // namespace engine
