// Touches and keys, and the listeners that nodes register for them.
//
// The game has one touch at a time: the left mouse button or a finger. A touch listener's began handler claims the
// touch by returning true; only a claiming listener hears the moves and the end. Listeners are asked front to back in
// draw order; a claiming listener that swallows stops the others from being asked. Listeners of hidden nodes are
// asked like any other; those of nodes that are not running or are paused are not.
//
// Keys go to every listener, front to back.
#pragma once

#include <functional>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

class Node;

class Touch final {
 public:
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  Vec2 getDelta() const { return location_ - previous_; }

  void Begin(Vec2 at) { start_ = previous_ = location_ = at; }
  void MoveTo(Vec2 at) { previous_ = location_, location_ = at; }

 private:
  Vec2 location_, previous_, start_;
};

// The key codes the game uses; the numbers are those its tables and logs use.
enum class KeyCode {
  kNone = 0,
  kBack = 6,
  kSpace = 59,
};

class EventListener : public Ref {
 public:
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  Node* getNode() const { return node_; }

 private:
  friend class EventDispatcher;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool removed_ = false;
};

class EventListenerTouchOneByOne final : public EventListener {
 public:
  static EventListenerTouchOneByOne* create() { return Create<EventListenerTouchOneByOne>(); }
  bool init() { return true; }

  void setSwallowTouches(bool swallow) { swallow_ = swallow; }
  bool isSwallowTouches() const { return swallow_; }

  std::function<bool(Touch*, Node* target)> onTouchBegan;
  std::function<void(Touch*, Node* target)> onTouchMoved;
  std::function<void(Touch*, Node* target)> onTouchEnded;
  std::function<void(Touch*, Node* target)> onTouchCancelled;

 private:
  bool swallow_ = false;
};

class EventListenerKeyboard final : public EventListener {
 public:
  static EventListenerKeyboard* create() { return Create<EventListenerKeyboard>(); }
  bool init() { return true; }

  std::function<void(KeyCode, Node* target)> onKeyPressed;
  std::function<void(KeyCode, Node* target)> onKeyReleased;
};

}  // namespace engine
