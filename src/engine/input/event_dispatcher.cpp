/*
 * Keeps listeners in one list and gives touches and keys to those whose node is running, unpaused
 * and reached by the walk from the root. TouchBegan asks them in order; those that accept go into
 * claimed_, which feeds the later moves and the end or cancel. Handlers may call back in, so each
 * dispatch loops over its own list of references, and a removal meanwhile only marks the listener
 * until the outermost dispatch ends.
 */
#include "engine/input/event_dispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/node.h"

namespace engine {

EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::AddEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  if (!listener || !node) return;
  // node_ is a plain pointer that Hears follows, so the listener must be removed before the node
  // is destroyed.
  listener->node_ = node;
  listener->removed_ = false;
  listeners_.emplace_back(listener);
}

void EventDispatcher::RemoveEventListener(EventListener* listener) {
  for (auto& entry : listeners_) {
    if (entry.get() == listener) entry->removed_ = true;
  }
  Sweep();
}

void EventDispatcher::RemoveEventListenersForTarget(Node* node) {
  for (auto& entry : listeners_) {
    if (entry->node_ == node) entry->removed_ = true;
  }
  Sweep();
}

// Disabled listeners and those of paused nodes count too; only the ones marked for removal are
// left out.
bool EventDispatcher::HasListeners(const Node* node) const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [node](const auto& entry) { return !entry->removed_ && entry->node_ == node; });
}

void EventDispatcher::Sweep() {
  // A count rather than a flag, because dispatches nest: a move handler that calls
  // SetEnabled(false) runs TouchCancelled at depth 2, and the Sweep there, back at depth 1, erases
  // nothing.
  if (dispatching_ > 0) return;
  std::erase_if(listeners_, [](const auto& entry) { return entry->removed_; });
  std::erase_if(claimed_, [](const auto& entry) { return entry->removed_; });
}

void EventDispatcher::SetEnabled(bool enabled) {
  // Moves and the end of this touch are dropped even if input is enabled again, since touch_down_
  // stays false until the next TouchBegan.
  if (!enabled && touch_down_) TouchCancelled();
  enabled_ = enabled;
}

bool EventDispatcher::Hears(const EventListener& listener) const {
  return !listener.removed_ && listener.isEnabled() && listener.node_ && listener.node_->isRunning() &&
         !listener.node_->isPaused();
}

template <class T>
std::vector<RefPtr<T>> EventDispatcher::InOrder(Node* root) const {
  std::unordered_map<const Node*, std::vector<T*>> by_node;
  for (const auto& entry : listeners_) {
    if (auto* typed = dynamic_cast<T*>(entry.get()); typed && Hears(*typed)) by_node[typed->node_].push_back(typed);
  }
  std::vector<RefPtr<T>> ordered;
  if (by_node.empty() || !root) return ordered;
  std::vector<Node*> nodes;
  root->walkInDrawOrder([&](Node* node) {
    if (by_node.contains(node)) nodes.push_back(node);
  });
  // With node A drawn before B, listeners a1 and a2 on A and b1 on B, the two reverse loops give
  // b1, a2, a1.
  for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
    auto& list = by_node[*node];
    for (auto listener = list.rbegin(); listener != list.rend(); ++listener) ordered.emplace_back(*listener);
  }
  return ordered;
}

void EventDispatcher::TouchBegan(Node* root, Vec2 at) {
  if (!enabled_) return;
  if (touch_down_) TouchCancelled();
  touch_down_ = true;
  touch_.Begin(at);
  claimed_.clear();
  ++dispatching_;
  for (auto& listener : InOrder<EventListenerTouchOneByOne>(root)) {
    // Checked again, since an earlier handler may have disabled or removed this listener, or
    // paused its node, after the order was made.
    if (!Hears(*listener) || !listener->onTouchBegan) continue;
    // Holds the node through the call, in case the handler drops the last other reference.
    RefPtr<Node> keep(listener->getNode());
    if (!listener->onTouchBegan(&touch_, keep.get())) continue;
    claimed_.push_back(listener);
    if (listener->isSwallowTouches()) break;
  }
  --dispatching_;
  Sweep();
}

void EventDispatcher::TouchMoved(Vec2 at) {
  if (!enabled_ || !touch_down_) return;
  touch_.MoveTo(at);
  ++dispatching_;
  for (auto claimed = claimed_; auto& listener : claimed) {
    if (!Hears(*listener) || !listener->onTouchMoved) continue;
    RefPtr<Node> keep(listener->getNode());
    listener->onTouchMoved(&touch_, keep.get());
  }
  --dispatching_;
  Sweep();
}

void EventDispatcher::TouchEnded(Vec2 at) {
  if (!enabled_ || !touch_down_) return;
  touch_.MoveTo(at);
  // Cleared before the handlers run, so that one calling SetEnabled(false) does not also cancel
  // the touch that is ending.
  touch_down_ = false;
  auto claimed = std::move(claimed_);
  claimed_.clear();
  ++dispatching_;
  for (auto& listener : claimed) {
    if (!Hears(*listener) || !listener->onTouchEnded) continue;
    RefPtr<Node> keep(listener->getNode());
    listener->onTouchEnded(&touch_, keep.get());
  }
  --dispatching_;
  Sweep();
}

void EventDispatcher::TouchCancelled() {
  if (!touch_down_) return;
  touch_down_ = false;
  auto claimed = std::move(claimed_);
  claimed_.clear();
  ++dispatching_;
  for (auto& listener : claimed) {
    if (!Hears(*listener) || !listener->onTouchCancelled) continue;
    RefPtr<Node> keep(listener->getNode());
    listener->onTouchCancelled(&touch_, keep.get());
  }
  --dispatching_;
  Sweep();
}

void EventDispatcher::Key(Node* root, KeyCode key, bool pressed) {
  if (!enabled_) return;
  ++dispatching_;
  for (auto& listener : InOrder<EventListenerKeyboard>(root)) {
    if (!Hears(*listener)) continue;
    auto& handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
    if (!handler) continue;
    RefPtr<Node> keep(listener->getNode());
    handler(key, keep.get());
  }
  --dispatching_;
  Sweep();
}

}  // namespace engine
