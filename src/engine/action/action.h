// The base of actions: changes that a node runs over time, stepped once a step before any timer.
//
// An interval action counts its elapsed time from its first step and maps it to a fraction from 0 to 1 for
// `update(t)`. Time past the end is kept in `elapsed()`, so that sequences and repeats can carry it into what follows
// and chained moves stay in step.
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
  // Applies the fraction `t`, from 0 to 1.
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

class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }
  void setDuration(float duration) { duration_ = duration; }

 protected:
  float duration_ = 0;
};

// Happens at once, on its first step.
class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  bool isDone() const override { return done_; }
  void step(float dt) override;

 private:
  bool done_ = false;
};

// Happens over `duration` seconds.
class ActionInterval : public FiniteTimeAction {
 public:
  bool initWithDuration(float duration);
  void startWithTarget(Node* target) override;
  bool isDone() const override { return elapsed_ >= duration_; }
  void step(float dt) override;
  // Seconds since the start; may run past the duration by less than one step.
  float elapsed() const { return elapsed_; }

 private:
  float elapsed_ = 0;
};

}  // namespace engine
