// The base of actions: changes that a node runs over time, stepped once a step before any timer.
//
// Rules that the game relies on:
// - A finite action counts the time it has been given from its first step and maps it to a fraction from 0 to 1 for
//   `update(t)`. It is done once that time reaches its duration; an instant action is done after its first step.
// - Time past the end is not lost: `overshoot()` is the part of the last step that lies beyond the end, and sequences
//   and repeats start what follows with it, so that chained moves never drift from the arithmetic and two nodes
//   started together on different chains stay in step.
// - Ends are met within kTimeTolerance, so that sixty steps of 1/60 s finish a one-second action whatever the
//   rounding; the overshoot may then be a hair below zero and is carried like any other.
// - `stop()` runs once the action is done or removed, and clears the target. Composites stop the child that is
//   running, and leave a step at once when a child's step stopped them (a call may stop its own node's actions or
//   remove the node).
#pragma once

#include "engine/base/ref.h"

namespace engine {

class Node;

class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  // A fresh copy that has not started.
  virtual Action* clone() const = 0;
  virtual void startWithTarget(Node* target);
  // Called once the action is done or removed. The target is cleared.
  virtual void stop();
  virtual bool isDone() const { return true; }
  // Advances by `dt` seconds.
  virtual void step(float dt) = 0;
  // Applies the fraction `t`, from 0 to 1 (easing may take it a little beyond either end).
  virtual void update(float /*t*/) {}

  Node* getTarget() const { return target_; }
  // The node it was started on, kept after stop.
  Node* getOriginalTarget() const { return original_target_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Node* target_ = nullptr;
  Node* original_target_ = nullptr;

 private:
  int tag_ = kInvalidTag;
};

// An action with a known length, which sequences, spawns and repeats can hold.
class FiniteTimeAction : public Action {
 public:
  // Seconds within which an end counts as reached.
  static constexpr double kTimeTolerance = 1e-5;

  FiniteTimeAction* clone() const override = 0;
  // A fresh action that undoes this one, or null where there is none (absolute targets, calls).
  virtual FiniteTimeAction* reverse() const { return nullptr; }
  void startWithTarget(Node* target) override;
  bool isDone() const override { return stepped_ && elapsed_ >= duration_ - kTimeTolerance; }
  void step(float dt) override;

  float getDuration() const { return duration_; }
  void setDuration(float duration);
  // Seconds given since the start.
  double elapsed() const { return elapsed_; }
  // Once done: the time given past the end, which whatever follows starts with.
  virtual double overshoot() const { return elapsed_ - duration_; }

 protected:
  // Counts `dt` into the elapsed time.
  void advanceClock(double dt);
  // The elapsed time as a fraction of the duration: 1 once done.
  float fraction() const;

  float duration_ = 0;

 private:
  double elapsed_ = 0;
  bool stepped_ = false;
};

// Happens at once, on its first step.
class ActionInstant : public FiniteTimeAction {
 public:
  ActionInstant* clone() const override = 0;
};

// Happens over `duration` seconds.
class ActionInterval : public FiniteTimeAction {
 public:
  ActionInterval* clone() const override = 0;
  bool initWithDuration(float duration);
};

}  // namespace engine
