// Actions made of other actions: a wait, one after another, all at once, repeated, and at another speed.
//
// Time is handed on exactly: when an action in a sequence or a repeat ends part-way through a step, the rest of that
// step goes to what follows, so a chain of moves lands where the arithmetic says however the steps fall, and instant
// actions that the time passes all happen in that step, in order. Each part starts when it is reached, so a move
// "to" a place in a sequence starts from where the node is by then.
#pragma once

#include <type_traits>
#include <vector>

#include "engine/action/action.h"

namespace engine {

class DelayTime final : public ActionInterval {
 public:
  static DelayTime* create(float duration) { return Create<DelayTime>(duration); }
  bool init(float duration) { return initWithDuration(duration); }
  DelayTime* clone() const override { return create(duration_); }
  DelayTime* reverse() const override { return create(duration_); }
};

// The base of sequences, spawns and repeats: they hand time on to their parts and may be eased as a whole.
class CompositeAction : public ActionInterval {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  // Runs the parts forward to fraction `t` of the whole; an easing that goes back in time holds them where they are.
  void update(float t) override;
  bool isDone() const override { return finished_; }
  double overshoot() const override { return overshoot_; }

 protected:
  // Gives `time` seconds to the parts.
  virtual void run(double time) = 0;
  // Starts `part` on the target if it has not started, and steps it by `time`. Returns false when this action was
  // stopped meanwhile (a call in the part stopped the node's actions or removed the node), so the caller must return.
  bool stepPart(FiniteTimeAction& part, bool& started, double time);
  void finish(double overshoot);
  // Seconds given to the parts so far.
  double given() const { return given_; }

 private:
  double given_ = 0;
  double overshoot_ = 0;
  bool finished_ = false;
};

// Runs its actions one after another. Null actions are left out, so a list may end with nullptr.
class Sequence final : public CompositeAction {
 public:
  template <class... Actions>
  static Sequence* create(Actions... actions) {
    static_assert((std::is_convertible_v<Actions, FiniteTimeAction*> && ...), "a sequence holds finite actions");
    return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
  }
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions) { return Create<Sequence>(actions); }
  bool init(const std::vector<FiniteTimeAction*>& actions);
  Sequence* clone() const override;
  // The reverse of each part, last first; null when a part has none.
  Sequence* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;

 protected:
  void run(double time) override;

 private:
  std::vector<RefPtr<FiniteTimeAction>> actions_;
  size_t current_ = 0;
  bool current_started_ = false;
};

// Runs its actions together; it ends when the longest one does. Null actions are left out.
class Spawn final : public CompositeAction {
 public:
  template <class... Actions>
  static Spawn* create(Actions... actions) {
    static_assert((std::is_convertible_v<Actions, FiniteTimeAction*> && ...), "a spawn holds finite actions");
    return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
  }
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions) { return Create<Spawn>(actions); }
  bool init(const std::vector<FiniteTimeAction*>& actions);
  Spawn* clone() const override;
  Spawn* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;

 protected:
  void run(double time) override;

 private:
  struct Part {
    RefPtr<FiniteTimeAction> action;
    bool started = false;
    bool finished = false;
  };
  std::vector<Part> parts_;
};

// Runs an action `times` times, each time afresh from where the node is.
class Repeat final : public CompositeAction {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned times) { return Create<Repeat>(action, times); }
  bool init(FiniteTimeAction* action, unsigned times);
  Repeat* clone() const override { return create(inner_->clone(), times_); }
  Repeat* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;

 protected:
  void run(double time) override;

 private:
  RefPtr<FiniteTimeAction> inner_;
  unsigned times_ = 1;
  unsigned count_ = 0;
  bool inner_started_ = false;
};

// Runs an action again and again until it is stopped. An action that takes no time runs once a step.
class RepeatForever final : public Action {
 public:
  static RepeatForever* create(FiniteTimeAction* action) { return Create<RepeatForever>(action); }
  bool init(FiniteTimeAction* action);
  RepeatForever* clone() const override { return create(inner_->clone()); }
  void startWithTarget(Node* target) override;
  void stop() override;
  bool isDone() const override { return false; }
  void step(float dt) override;

 private:
  RefPtr<FiniteTimeAction> inner_;
};

// Runs an action with its time scaled: speed 2 takes half as long.
class Speed final : public Action {
 public:
  static Speed* create(Action* action, float speed) { return Create<Speed>(action, speed); }
  bool init(Action* action, float speed);
  Speed* clone() const override { return create(inner_->clone(), speed_); }
  void startWithTarget(Node* target) override;
  void stop() override;
  bool isDone() const override { return inner_->isDone(); }
  void step(float dt) override;

  float getSpeed() const { return speed_; }
  void setSpeed(float speed) { speed_ = speed; }
  Action* getInnerAction() const { return inner_.get(); }

 private:
  RefPtr<Action> inner_;
  float speed_ = 1;
};

}  // namespace engine
