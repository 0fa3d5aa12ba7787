// Delivers touches and keys to the listeners that nodes registered, front to back in the running scene's draw order.
#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/input/events.h"

namespace engine {

class Node;

class EventDispatcher final {
 public:
  EventDispatcher() = default;
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // The listener hears events while `node` is running and not paused.
  void AddEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  void RemoveEventListener(EventListener* listener);
  void RemoveEventListenersForTarget(Node* node);
  bool HasListeners(const Node* node) const;

  // While disabled (during a scene fade) touches and keys are dropped; a touch in progress is cancelled.
  void SetEnabled(bool enabled);
  bool IsEnabled() const { return enabled_; }

  // `root` is the running scene; its draw order decides who is asked first.
  void TouchBegan(Node* root, Vec2 at);
  void TouchMoved(Vec2 at);
  void TouchEnded(Vec2 at);
  void TouchCancelled();
  bool IsTouchDown() const { return touch_down_; }
  void Key(Node* root, KeyCode key, bool pressed);

 private:
  struct Entry {
    RefPtr<EventListener> listener;
  };
  bool Hears(const EventListener& listener) const;
  // Listeners in the order they are asked: front-most node first, and on one node the last registered first.
  template <class T>
  std::vector<RefPtr<T>> InOrder(Node* root) const;
  void Sweep();

  std::vector<RefPtr<EventListener>> listeners_;
  std::vector<RefPtr<EventListenerTouchOneByOne>> claimed_;
  Touch touch_;
  bool touch_down_ = false;
  bool enabled_ = true;
  int dispatching_ = 0;
};

}  // namespace engine
