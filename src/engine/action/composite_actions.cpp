/*
 * Drives child actions with the time their parent receives. In the finite composites that time
 * comes from step() in seconds or from update() as a fraction, and both lead to run(), which
 * starts, steps and stops the parts and calls finish() once none is left. A part's step may stop
 * the parent, so the target is tested after it. The endless repeat and the speed wrapper step
 * their one child directly.
 */
#include "engine/action/composite_actions.h"

#include <algorithm>

namespace engine {
namespace {

// Ends that lie this close count as taking no time: a repeat runs them once a step rather than spinning.
bool TakesNoTime(const FiniteTimeAction& action) { return action.getDuration() <= FiniteTimeAction::kTimeTolerance; }

std::vector<RefPtr<FiniteTimeAction>> Present(const std::vector<FiniteTimeAction*>& actions) {
  std::vector<RefPtr<FiniteTimeAction>> present;
  for (FiniteTimeAction* action : actions) {
    if (action) present.emplace_back(action);
  }
  return present;
}

}  // namespace

// --- CompositeAction

void CompositeAction::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  given_ = 0;
  overshoot_ = 0;
  finished_ = false;
}

void CompositeAction::step(float dt) {
  advanceClock(dt);
  given_ += dt;
  run(dt);
}

void CompositeAction::update(float t) {
  const double to = static_cast<double>(t) * duration_;
  // With a length of 2 s and 0.5 s given, t = 0.5 means 1 s, so the parts run for 0.5 s more. At t
  // = 1 an unfinished action goes on even with no time to give: a sequence of instant actions has
  // length 0 and would otherwise not run them when eased.
  if (to <= given_ && !(t >= 1 && !finished_)) return;
  const double time = std::max(0.0, to - given_);
  given_ = std::max(given_, to);
  run(time);
}

bool CompositeAction::stepPart(FiniteTimeAction& part, bool& started, double time) {
  if (!started) {
    part.startWithTarget(target_);
    // Set before the step, so that a stop() arriving in the middle of it reaches this part too.
    started = true;
  }
  part.step(static_cast<float>(time));
  return target_ != nullptr;
}

void CompositeAction::finish(double overshoot) {
  finished_ = true;
  overshoot_ = overshoot;
}

// --- Sequence

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
  actions_ = Present(actions);
  float duration = 0;
  for (const auto& action : actions_) duration += action->getDuration();
  return initWithDuration(duration);
}

Sequence* Sequence::clone() const {
  std::vector<FiniteTimeAction*> copies;
  for (const auto& action : actions_) copies.push_back(action->clone());
  return create(copies);
}

Sequence* Sequence::reverse() const {
  std::vector<FiniteTimeAction*> reversed;
  for (auto action = actions_.rbegin(); action != actions_.rend(); ++action) {
    FiniteTimeAction* back = (*action)->reverse();
    if (!back) return nullptr;
    reversed.push_back(back);
  }
  return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
  CompositeAction::startWithTarget(target);
  current_ = 0;
  current_started_ = false;
}

void Sequence::stop() {
  if (current_ < actions_.size() && current_started_) actions_[current_]->stop();
  current_started_ = false;
  CompositeAction::stop();
}

void Sequence::run(double time) {
  while (current_ < actions_.size()) {
    FiniteTimeAction& part = *actions_[current_];
    if (!stepPart(part, current_started_, time)) return;
    if (!part.isDone()) return;
    // With parts of 0.5 s each and a step of 0.6 s, the first ends 0.1 s over and the second gets
    // that 0.1 s in the same step. An instant action has length 0 and passes on all the time it
    // was given.
    time = part.overshoot();
    part.stop();
    current_started_ = false;
    ++current_;
  }
  finish(time);
}

// --- Spawn

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
  float duration = 0;
  for (auto& action : Present(actions)) {
    duration = std::max(duration, action->getDuration());
    parts_.push_back({std::move(action)});
  }
  return initWithDuration(duration);
}

Spawn* Spawn::clone() const {
  std::vector<FiniteTimeAction*> copies;
  for (const Part& part : parts_) copies.push_back(part.action->clone());
  return create(copies);
}

Spawn* Spawn::reverse() const {
  std::vector<FiniteTimeAction*> reversed;
  for (const Part& part : parts_) {
    FiniteTimeAction* back = part.action->reverse();
    if (!back) return nullptr;
    reversed.push_back(back);
  }
  return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
  CompositeAction::startWithTarget(target);
  for (Part& part : parts_) part.started = part.finished = false;
}

void Spawn::stop() {
  for (Part& part : parts_) {
    if (part.started && !part.finished) part.action->stop();
    part.started = false;
  }
  CompositeAction::stop();
}

void Spawn::run(double time) {
  // Stays true for a spawn without parts, which therefore ends on its first step and hands all of
  // that time on.
  bool all_finished = true;
  for (Part& part : parts_) {
    if (part.finished) continue;
    if (!stepPart(*part.action, part.started, time)) return;
    if (part.action->isDone()) {
      part.finished = true;
      part.action->stop();
    } else {
      all_finished = false;
    }
  }
  // Every part had the same time, so the longest one's overshoot is the whole's.
  if (all_finished) finish(given() - duration_);
}

// --- Repeat

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
  if (!action) return false;
  inner_ = action;
  times_ = times;
  // Zero times gives length 0, and run() then finishes at once with the whole step left over.
  return initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat* Repeat::reverse() const {
  FiniteTimeAction* back = inner_->reverse();
  return back ? create(back, times_) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
  CompositeAction::startWithTarget(target);
  count_ = 0;
  inner_started_ = false;
}

void Repeat::stop() {
  if (inner_started_) inner_->stop();
  inner_started_ = false;
  CompositeAction::stop();
}

void Repeat::run(double time) {
  while (count_ < times_) {
    if (!stepPart(*inner_, inner_started_, time)) return;
    if (!inner_->isDone()) return;
    // Read before the next round, as starting the action again resets its clock. For 0.4 s three
    // times and a step of 1 s, the rounds leave 0.6 s, then 0.2 s, which the third round uses up
    // without ending.
    time = inner_->overshoot();
    inner_->stop();
    inner_started_ = false;
    ++count_;
  }
  finish(time);
}

// --- RepeatForever

bool RepeatForever::init(FiniteTimeAction* action) {
  if (!action) return false;
  inner_ = action;
  return true;
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  // The target doubles as the started flag, so it is tested before the base clears it, and a
  // second stop() does not reach the inner action.
  if (target_) inner_->stop();
  Action::stop();
}

void RepeatForever::step(float dt) {
  double time = dt;
  for (;;) {
    inner_->step(static_cast<float>(time));
    if (!target_ || !inner_->isDone()) return;
    time = inner_->overshoot();
    inner_->stop();
    inner_->startWithTarget(target_);
    // Comes after the restart, so the action is ready for the next step. With a length of 0 the
    // time left would not shrink, and the loop would not end.
    if (TakesNoTime(*inner_)) return;
  }
}

// --- Speed

bool Speed::init(Action* action, float speed) {
  if (!action) return false;
  inner_ = action;
  speed_ = speed;
  return true;
}

void Speed::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void Speed::stop() {
  if (target_) inner_->stop();
  Action::stop();
}

// Scaled at each step, so a new speed applies from the next step on; at speed 0 the inner action
// gets no time.
void Speed::step(float dt) { inner_->step(dt * speed_); }

}  // namespace engine
