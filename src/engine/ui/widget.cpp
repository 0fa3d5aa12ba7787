/*
 * Turns touches into the pressed look and listener events, and draws the widget's state. While
 * touch is on, one event listener feeds the four touch handlers; touching_ marks a press this
 * widget took and has not yet finished, and gates what its own listener hears. The handlers also
 * pass the touch up the chain of ancestor widgets, which may cancel the press midway. Because
 * callbacks can remove the widget, each handler holds a reference to it while it runs.
 */
#include "engine/ui/widget.h"

#include "engine/app/director.h"
#include "engine/render/clipping_node.h"

namespace engine {
namespace {

// Treats 255 as one, so a white factor changes nothing: 200 times 128 gives 100. The product is
// computed as int and does not overflow the byte.
uint8_t Multiply(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }

}  // namespace

Widget::Widget() {
  setAnchorPoint({0.5f, 0.5f});
  setCascadeOpacityEnabled(true);
}

Widget::~Widget() = default;

void Widget::setTouchEnabled(bool enabled) {
  if (touch_enabled_ == enabled) return;
  touch_enabled_ = enabled;
  updateListener();
}

void Widget::setEnabled(bool enabled) {
  enabled_ = enabled;
  // Takes off the pressed look but leaves touching_ set; a release while disabled is reported as
  // kCanceled.
  if (!enabled) setHighlighted(false);
}

void Widget::setBright(bool bright) { bright_ = bright; }

void Widget::setSwallowTouches(bool swallow) {
  swallow_ = swallow;
  if (listener_) listener_->setSwallowTouches(swallow);
}

void Widget::updateListener() {
  auto* events = Director::getInstance()->getEventDispatcher();
  if (!touch_enabled_) {
    if (listener_) events->RemoveEventListener(listener_);
    listener_.reset();
    return;
  }
  // Keeps the widget to one listener, since onEnter() calls this on every entry.
  if (listener_) return;
  listener_ = EventListenerTouchOneByOne::create();
  listener_->setSwallowTouches(swallow_);
  listener_->onTouchBegan = [this](Touch* touch, Node*) { return onTouchBegan(touch); };
  listener_->onTouchMoved = [this](Touch* touch, Node*) { onTouchMoved(touch); };
  listener_->onTouchEnded = [this](Touch* touch, Node*) { onTouchEnded(touch); };
  listener_->onTouchCancelled = [this](Touch* touch, Node*) { onTouchCancelled(touch); };
  events->AddEventListenerWithSceneGraphPriority(listener_, this);
}

void Widget::onEnter() {
  Node::onEnter();
  // Clean-up drops listeners; a widget whose touch is on takes touches again once it is back on screen.
  updateListener();
}

void Widget::cleanup() {
  Node::cleanup();
  // Must be cleared here, or updateListener() would take the dropped listener for a live one and
  // add none on the next entry. A press in progress ends without kCanceled.
  listener_.reset();
  touching_ = false;
  setHighlighted(false);
}

Widget* Widget::parentWidget() const {
  for (Node* node = getParent(); node; node = node->getParent()) {
    if (auto* widget = dynamic_cast<Widget*>(node)) return widget;
  }
  return nullptr;
}

bool Widget::hitTest(const Vec2& world) const {
  // Testing in local space makes the box follow the node's own rotation and scale; each clipping
  // ancestor below is tested in its own space likewise.
  const Vec2 local = convertToNodeSpace(world);
  const Size& size = getContentSize();
  if (!Rect{0, 0, size.width, size.height}.containsPoint(local)) return false;
  for (Node* node = getParent(); node; node = node->getParent()) {
    auto* widget = dynamic_cast<Widget*>(node);
    if (!widget || !widget->isClippingChildren()) continue;
    const Vec2 inside = widget->convertToNodeSpace(world);
    const Size& clip = widget->getContentSize();
    if (!Rect{0, 0, clip.width, clip.height}.containsPoint(inside)) return false;
  }
  return !IsClippedAway(this, world);
}

bool Widget::canTakeTouchAt(const Vec2& world) const {
  return touch_enabled_ && enabled_ && isVisibleOnScreen() && hitTest(world);
}

void Widget::setHighlighted(bool highlighted) {
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  onPressStateChanged();
}

void Widget::dispatchTouchEvent(TouchEventType type) {
  if (!touch_listener_) return;
  // The listener may rebind itself or remove this widget; both outlive the call.
  RefPtr<Widget> keep(this);
  TouchListener listener = touch_listener_;
  listener(this, type);
}

bool Widget::onTouchBegan(Touch* touch) {
  if (!canTakeTouchAt(touch->getLocation())) return false;
  touching_ = true;
  setHighlighted(true);
  RefPtr<Widget> keep(this);
  dispatchTouchEvent(TouchEventType::kBegan);
  // Runs after the widget's own listener, which may already have detached the widget; then there
  // is no parent to tell.
  if (Widget* parent = parentWidget()) parent->interceptTouchEvent(TouchEventType::kBegan, this, touch);
  return true;
}

void Widget::onTouchMoved(Touch* touch) {
  RefPtr<Widget> keep(this);
  // After cancelTouch() the widget's listener hears no more moves, but the ancestors still do, so
  // a scroll view that canceled a button can go on scrolling.
  if (touching_) {
    setHighlighted(hitTest(touch->getLocation()));
    dispatchTouchEvent(TouchEventType::kMoved);
  }
  if (Widget* parent = parentWidget()) parent->interceptTouchEvent(TouchEventType::kMoved, this, touch);
}

void Widget::onTouchEnded(Touch* touch) {
  RefPtr<Widget> keep(this);
  // The scroll view above hears the release first: a handler below may tear the whole tree down.
  if (Widget* parent = parentWidget()) parent->interceptTouchEvent(TouchEventType::kEnded, this, touch);
  // Checked only after the ancestors have heard the release, since one of them may have called
  // cancelTouch() on this widget.
  if (!touching_) return;
  touching_ = false;
  setHighlighted(false);
  if (enabled_ && hitTest(touch->getLocation())) {
    onReleasedInside();
    dispatchTouchEvent(TouchEventType::kEnded);
  } else {
    dispatchTouchEvent(TouchEventType::kCanceled);
  }
}

void Widget::onTouchCancelled(Touch* touch) {
  RefPtr<Widget> keep(this);
  if (Widget* parent = parentWidget()) parent->interceptTouchEvent(TouchEventType::kCanceled, this, touch);
  cancelTouch();
}

void Widget::cancelTouch() {
  if (!touching_) return;
  // Cleared before the listener runs, so a nested cancelTouch() returns at once and kCanceled is
  // sent once per press.
  touching_ = false;
  setHighlighted(false);
  dispatchTouchEvent(TouchEventType::kCanceled);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
  if (Widget* parent = parentWidget()) parent->interceptTouchEvent(type, sender, touch);
}

Color3B Widget::stateTint() const { return bright_ ? Color3B::kWhite : kGreyedTint; }

void Widget::visit(const DrawContext& parent) {
  const Color3B tint = stateTint();
  const float scale = stateScale();
  // With no tint or scale to add, the parent's context is used as it is, without a copy.
  if (tint == Color3B::kWhite && scale == 1) return Node::visit(parent);
  DrawContext context = parent;
  context.color = {Multiply(parent.color.r, tint.r), Multiply(parent.color.g, tint.g),
                   Multiply(parent.color.b, tint.b)};
  if (scale != 1) {
    // Shrinks about the anchor, without touching the node's own scale (timelines own that).
    const Vec2 pivot = getNodeToParentTransform().Apply(getAnchorPointInPoints());
    // Read right to left: move the pivot to the origin, scale, move it back. With the pivot at x =
    // 100 and a scale of 0.9, a point at x = 200 is drawn at 190.
    context.transform = parent.transform * AffineTransform::Translation(pivot.x, pivot.y) *
                        AffineTransform::Scaling(scale, scale) * AffineTransform::Translation(-pivot.x, -pivot.y);
  }
  Node::visit(context);
}

}  // namespace engine
