/*
 * Runs a tree of nodes: it keeps children sorted, passes enter and exit events down, composes
 * transforms and walks the tree to draw it. Parents own their children through RefPtr, while the
 * child's link back is a plain pointer that is cleared before the parent lets go. A node's
 * schedules and actions live in the Director's scheduler and action manager, keyed by the node's
 * address. Two flags, paused_ and running_, decide together whether those tick. Loops that run
 * lifecycle hooks go over a copy of the child list, whereas drawing walks the live one.
 */
#include "engine/scene/node.h"

#include <algorithm>

#include "engine/action/action.h"
#include "engine/app/director.h"
#include "engine/render/glow_pass.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Plain counters without locking, so nodes must be created, added and destroyed on one thread.
int live_nodes = 0;
// Shared by all parents; only the order of the numbers among siblings matters, so gaps do no harm.
unsigned next_arrival = 0;

// Fetched afresh on each call. The destructor uses it too, so the Director has to be usable for as
// long as nodes exist.
Scheduler& Schedules() { return *Director::getInstance()->getScheduler(); }
ActionManager& Actions() { return *Director::getInstance()->getActionManager(); }

}  // namespace

Node::Node() { ++live_nodes; }

Node::~Node() {
  --live_nodes;
  // A node can die without clean-up (detached, then released): nothing may keep calling it.
  Schedules().UnscheduleAll(this);
  // The managers know this node by its bare address, and the update callback captures `this`, so
  // entries left behind would call into freed memory.
  Actions().RemoveAllActionsFromTarget(this);
  Director::getInstance()->getEventDispatcher()->RemoveEventListenersForTarget(this);
  // Children go in draw order, each released before the next.
  sortChildren();
  for (auto& child : children_) {
    // Cleared first, so that a child which outlives this node through another reference has no
    // dangling parent. Neither onExit nor cleanup is called on the children here.
    child->parent_ = nullptr;
    child.reset();
  }
}

int Node::LiveCount() { return live_nodes; }

// --- Children

void Node::addChild(Node* child) { addChild(child, child ? child->z_order_ : 0); }

void Node::addChild(Node* child, int z) { insertChild(child, z); }

void Node::addChild(Node* child, int z, int tag) {
  if (child) child->tag_ = tag;
  insertChild(child, z);
}

void Node::addChild(Node* child, int z, std::string_view name) {
  if (child) child->name_ = name;
  insertChild(child, z);
}

void Node::insertChild(Node* child, int z) {
  // A null child, one that already has a parent, or the node itself is ignored silently. To move a
  // node, remove it from its old parent first.
  if (!child || child->parent_ || child == this) return;
  child->z_order_ = z;
  child->arrival_ = next_arrival++;
  child->parent_ = this;
  children_.emplace_back(child);
  children_dirty_ = true;
  // The child is fully linked by now, so its onEnter can already reach its parent and scene.
  if (running_) {
    child->onEnter();
    if (transition_finished_) child->onEnterTransitionDidFinish();
  }
}

void Node::sortChildren() const {
  // Sorting waits until someone needs the order, so adding many children in a row costs one sort.
  // Removal leaves the rest in order and need not set the flag.
  if (!children_dirty_) return;
  std::stable_sort(children_.begin(), children_.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
    // Children given as z/arrival 0/5, -1/9, 0/2 come out as -1/9, 0/2, 0/5.
    return a->z_order_ != b->z_order_ ? a->z_order_ < b->z_order_ : a->arrival_ < b->arrival_;
  });
  children_dirty_ = false;
}

const std::vector<RefPtr<Node>>& Node::getChildren() const {
  sortChildren();
  return children_;
}

Node* Node::getChildByTag(int tag) const {
  for (const auto& child : getChildren()) {
    if (child->tag_ == tag) return child.get();
  }
  return nullptr;
}

Node* Node::getChildByName(std::string_view name) const {
  for (const auto& child : getChildren()) {
    if (child->name_ == name) return child.get();
  }
  return nullptr;
}

Node* Node::findByPath(std::string_view path) const {
  const Node* node = this;
  // For "a/b" the first round looks up "a" and leaves "b"; the second finds no slash, takes the
  // rest and empties the path. An empty path gives this node, and a missing link ends the loop
  // with null.
  while (node && !path.empty()) {
    const size_t slash = path.find('/');
    node = node->getChildByName(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Node*>(node);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  // Keeps the child alive through its own handlers and the erase below; if this is the last
  // reference, the child dies as the function returns, when the list is consistent again.
  RefPtr<Node> keep(child);
  if (running_) {
    // The exit hooks and clean-up run while the child is still attached, so they can still use
    // getParent and getScene.
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  child->parent_ = nullptr;
  // Searched by pointer only now, because the handlers above may have changed the list and shifted
  // positions.
  std::erase_if(children_, [child](const RefPtr<Node>& c) { return c.get() == child; });
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeChildByName(std::string_view name, bool cleanup) { removeChild(getChildByName(name), cleanup); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  // In draw order, so that destructors that carry logic run in a fixed order.
  auto children = getChildren();
  for (auto& child : children) {
    removeChild(child.get(), cleanup);
    // Drops the copy's reference at once; otherwise the children would all live until the copy
    // itself went away.
    child.reset();
  }
}

void Node::reorderChild(Node* child, int z) {
  if (!child || child->parent_ != this) return;
  child->z_order_ = z;
  // A fresh arrival number puts the child behind its equals in the list, hence in front on screen,
  // even if z stays the same: with A and B both at 0, reordering A to 0 gives B, A.
  child->arrival_ = next_arrival++;
  children_dirty_ = true;
}

void Node::setLocalZOrder(int z) {
  // Goes through the parent, whose list must be marked for sorting. Without a parent the value is
  // just stored, and addChild without a z uses it later.
  if (parent_) return parent_->reorderChild(this, z);
  z_order_ = z;
}

Scene* Node::getScene() const {
  const Node* node = this;
  while (node->parent_) node = node->parent_;
  return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

// --- Geometry

void Node::setPosition(const Vec2& position) { position_ = position; }
void Node::setAnchorPoint(const Vec2& anchor) { anchor_ = anchor; }
void Node::setContentSize(const Size& size) { size_ = size; }
void Node::setIgnoreAnchorPointForPosition(bool ignore) { ignore_anchor_ = ignore; }
void Node::setScaleX(float sx) { scale_x_ = sx; }
void Node::setScaleY(float sy) { scale_y_ = sy; }
void Node::setRotation(float degrees) { rotation_ = degrees; }

AffineTransform Node::getNodeToParentTransform() const {
  const Vec2 anchor = getAnchorPointInPoints();
  // With the anchor ignored, adding it here cancels the shift at the end, so at scale 1 without
  // rotation the bottom-left corner lands on the position.
  const Vec2 origin = ignore_anchor_ ? position_ + anchor : position_;
  AffineTransform t = AffineTransform::Translation(origin.x, origin.y);
  if (rotation_ != 0) t = t * AffineTransform::Rotation(rotation_);
  if (scale_x_ != 1 || scale_y_ != 1) t = t * AffineTransform::Scaling(scale_x_, scale_y_);
  // The rightmost factor applies first: shift the anchor to the origin, scale, rotate, then place.
  // With size 100 by 50, anchor 0.5, 0.5, position 200, 100 and scale 2, the corner 0, 0 goes to
  // -50, -25, then -100, -50, then 100, 50.
  return t * AffineTransform::Translation(-anchor.x, -anchor.y);
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
  return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const { return getNodeToWorldTransform().Inverse().Apply(world); }

Vec2 Node::convertToWorldSpace(const Vec2& local) const { return getNodeToWorldTransform().Apply(local); }

Rect Node::getBoundingBox() const { return getNodeToParentTransform().Apply(Rect{0, 0, size_.width, size_.height}); }

bool Node::isVisibleOnScreen() const {
  for (const Node* node = this; node; node = node->parent_) {
    if (!node->visible_) return false;
  }
  return true;
}

// --- Lifecycle

void Node::onEnter() {
  // Set before the children are visited, so a child that a handler adds meanwhile is entered by
  // insertChild. The checks in the loop pass over children that were removed, or already entered,
  // since the copy was made.
  running_ = true;
  transition_finished_ = false;
  updatePauseState();
  for (auto children = getChildren(); auto& child : children) {
    if (child->parent_ == this && !child->running_) child->onEnter();
  }
}

void Node::onEnterTransitionDidFinish() {
  transition_finished_ = true;
  for (auto children = getChildren(); auto& child : children) {
    if (child->parent_ == this && child->running_) child->onEnterTransitionDidFinish();
  }
}

void Node::onExitTransitionDidStart() {
  for (auto children = getChildren(); auto& child : children) {
    if (child->parent_ == this) child->onExitTransitionDidStart();
  }
}

void Node::onExit() {
  // Cleared before the children exit, so a child added from one of their handlers is not entered.
  running_ = false;
  transition_finished_ = false;
  updatePauseState();
  for (auto children = getChildren(); auto& child : children) {
    if (child->parent_ == this && child->running_) child->onExit();
  }
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  Director::getInstance()->getEventDispatcher()->RemoveEventListenersForTarget(this);
  for (auto children = getChildren(); auto& child : children) child->cleanup();
}

// --- Schedules

void Node::updatePauseState() {
  // Both conditions must allow ticking: resume() on a node outside a running scene starts nothing,
  // and entering a scene does not undo an explicit pause().
  const bool paused = paused_ || !running_;
  if (paused) {
    Schedules().PauseTarget(this);
    Actions().PauseTarget(this);
  } else {
    Schedules().ResumeTarget(this);
    Actions().ResumeTarget(this);
  }
}

void Node::scheduleUpdate() {
  Schedules().ScheduleUpdate(this, [this](float dt) { update(dt); });
  // Applied again so that the new entry follows the node's present state, even when it was
  // scheduled before the node entered a scene.
  updatePauseState();
}

void Node::unscheduleUpdate() { Schedules().UnscheduleUpdate(this); }

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
  Schedules().Schedule(this, key, std::move(callback), interval, repeat, delay);
  updatePauseState();
}

void Node::unschedule(const std::string& key) { Schedules().Unschedule(this, key); }

void Node::unscheduleAllCallbacks() { Schedules().UnscheduleAll(this); }

bool Node::isScheduled(const std::string& key) const { return Schedules().IsScheduled(this, key); }

void Node::pause() {
  paused_ = true;
  updatePauseState();
}

void Node::resume() {
  paused_ = false;
  updatePauseState();
}

// --- Actions

Action* Node::runAction(Action* action) {
  // An action started on a paused or not yet running node is added paused; updatePauseState sets
  // it going later.
  Actions().AddAction(action, this, paused_ || !running_);
  return action;
}

void Node::stopAllActions() { Actions().RemoveAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { Actions().RemoveAction(action); }
void Node::stopActionByTag(int tag) { Actions().RemoveActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { Actions().RemoveAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return Actions().GetActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return Actions().NumberOfRunningActions(this); }

// --- Drawing

DrawContext Node::ChildContext(const DrawContext& parent) const {
  DrawContext context{parent.renderer, parent.transform * getNodeToParentTransform()};
  context.glows = parent.glows;
  context.under_glows = parent.under_glows;
  context.under_glows_drawn = parent.under_glows_drawn;
  // The product is computed as int and rounds down: 128 under 128 gives 16384 / 255 = 64, and 255
  // leaves the other value unchanged.
  context.opacity = static_cast<uint8_t>(opacity_ * parent.opacity / 255);
  context.color = {static_cast<uint8_t>(color_.r * parent.color.r / 255),
                   static_cast<uint8_t>(color_.g * parent.color.g / 255),
                   static_cast<uint8_t>(color_.b * parent.color.b / 255)};
  return context;
}

void Node::visit(const DrawContext& parent) {
  if (!visible_) return;
  const DrawContext own = ChildContext(parent);
  // What the children inherit: this node's displayed values where it cascades, else the parent's.
  DrawContext inherited = own;
  if (!cascade_opacity_) inherited.opacity = 255;
  if (!cascade_color_) inherited.color = Color3B::kWhite;
  // During an outer gathering this node takes the plain walk, so that its subtree's under-glows
  // reach the outer pass rather than one of its own.
  if (glows_last_z_ && !own.under_glows) return VisitGlowsLast(*glows_last_z_, own, inherited);
  // This is the live list, not a copy: drawing code must not add, remove or reorder children here.
  const auto& children = getChildren();
  size_t i = 0;
  for (; i < children.size() && children[i]->z_order_ < 0; ++i) children[i]->visit(inherited);
  own.under_glows ? drawGlowsUnder(own) : draw(own);
  for (; i < children.size(); ++i) children[i]->visit(inherited);
}

void Node::VisitGlowsLast(int z, const DrawContext& own, const DrawContext& inherited) {
  // Both passes live on this stack frame and the contexts point to them, so nothing may keep those
  // pointers after the call.
  GlowPass glows;
  GlowPass under;
  DrawContext gathering = inherited;
  gathering.under_glows = &under;
  DrawContext held = inherited;
  held.glows = &glows;
  held.under_glows_drawn = true;
  const auto& children = getChildren();
  // Children stand sorted by z, so those of `z` come together: before the first of them, a walk over them all
  // gathers and draws the glows under their art; their glows over it go out as the last of them is done.
  auto visit_child = [&](size_t i) {
    Node& child = *children[i];
    if (child.z_order_ != z) return child.visit(inherited);
    if (i == 0 || children[i - 1]->z_order_ != z) {
      // Children of `z` are thus visited twice a frame, first to gather and then to draw, so a
      // visit must not advance any state. With children at z -1, 0, 0, 1 and `z` 0, the third
      // child's under-glows go out before the second child's art.
      for (size_t j = i; j < children.size() && children[j]->z_order_ == z; ++j) children[j]->visit(gathering);
      under.Release(own.renderer);
    }
    child.visit(held);
    if (i + 1 == children.size() || children[i + 1]->z_order_ != z) glows.Release(own.renderer);
  };
  size_t i = 0;
  for (; i < children.size() && children[i]->z_order_ < 0; ++i) visit_child(i);
  // A run of equal z lies wholly on one side of this call, so this node's own art never falls
  // between a gathering and its release.
  draw(own);
  for (; i < children.size(); ++i) visit_child(i);
}

void Node::walkInDrawOrder(const std::function<void(Node*)>& visitor) {
  // Also walks the live list, so the visitor must leave the children and their order alone.
  const auto& children = getChildren();
  size_t i = 0;
  for (; i < children.size() && children[i]->z_order_ < 0; ++i) children[i]->walkInDrawOrder(visitor);
  visitor(this);
  for (; i < children.size(); ++i) children[i]->walkInDrawOrder(visitor);
}

}  // namespace engine
