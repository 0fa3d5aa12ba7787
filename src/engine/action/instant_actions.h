// Actions that happen at once: showing, hiding, placing and removing a node, and calling a function.
//
// Run on their own they happen on the node's next action step; inside a sequence, when the sequence's time reaches
// them, so that several can happen in one step, in order. A call may stop its own node's actions or remove the node.
#pragma once

#include <functional>

#include "engine/action/action.h"
#include "engine/base/geometry.h"

namespace engine {

class Show final : public ActionInstant {
 public:
  static Show* create() { return Create<Show>(); }
  bool init() { return true; }
  Show* clone() const override { return create(); }
  ActionInstant* reverse() const override;
  void update(float t) override;
};

class Hide final : public ActionInstant {
 public:
  static Hide* create() { return Create<Hide>(); }
  bool init() { return true; }
  Hide* clone() const override { return create(); }
  ActionInstant* reverse() const override { return Show::create(); }
  void update(float t) override;
};

class ToggleVisibility final : public ActionInstant {
 public:
  static ToggleVisibility* create() { return Create<ToggleVisibility>(); }
  bool init() { return true; }
  ToggleVisibility* clone() const override { return create(); }
  ToggleVisibility* reverse() const override { return create(); }
  void update(float t) override;
};

// Removes the node from its parent, with clean-up unless told otherwise.
class RemoveSelf final : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true) { return Create<RemoveSelf>(cleanup); }
  bool init(bool cleanup) {
    cleanup_ = cleanup;
    return true;
  }
  RemoveSelf* clone() const override { return create(cleanup_); }
  void update(float t) override;

 private:
  bool cleanup_ = true;
};

class Place final : public ActionInstant {
 public:
  static Place* create(const Vec2& position) { return Create<Place>(position); }
  bool init(const Vec2& position) {
    position_ = position;
    return true;
  }
  Place* clone() const override { return create(position_); }
  void update(float t) override;

 private:
  Vec2 position_;
};

// Mirrors a sprite's picture left to right; other nodes are left as they are.
class FlipX final : public ActionInstant {
 public:
  static FlipX* create(bool flipped) { return Create<FlipX>(flipped); }
  bool init(bool flipped) {
    flipped_ = flipped;
    return true;
  }
  FlipX* clone() const override { return create(flipped_); }
  FlipX* reverse() const override { return create(!flipped_); }
  void update(float t) override;

 private:
  bool flipped_ = false;
};

class CallFunc final : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> function) { return Create<CallFunc>(std::move(function)); }
  bool init(std::function<void()> function) {
    function_ = std::move(function);
    return true;
  }
  CallFunc* clone() const override { return create(function_); }
  void update(float t) override;

 private:
  std::function<void()> function_;
};

// Calls a function with the node the action runs on.
class CallFuncN final : public ActionInstant {
 public:
  static CallFuncN* create(std::function<void(Node*)> function) { return Create<CallFuncN>(std::move(function)); }
  bool init(std::function<void(Node*)> function) {
    function_ = std::move(function);
    return true;
  }
  CallFuncN* clone() const override { return create(function_); }
  void update(float t) override;

 private:
  std::function<void(Node*)> function_;
};

}  // namespace engine
