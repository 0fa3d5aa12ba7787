/*
 * Scrolls by setting the position of one container node. Touches arrive by two paths, the view's
 * own handlers and interceptTouchEvent for those a descendant took, and both run beginTracking,
 * trackMove and endTracking. One scheduled tick serves everything: during a touch it only advances
 * the speed samples, afterwards it runs the glide or the timed scroll, and it unschedules itself
 * once nothing moves. The limits are worked out afresh from the current sizes at each use, so a
 * resized content is respected in mid-glide.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/app/director.h"

namespace engine {
namespace {

const std::string kTickKey = "scroll_view";
// A drag past an end moves the content this much of the finger's way.
constexpr float kPullFactor = 0.5f;
// Gliding speed falls by e every this many seconds; past an end it falls much faster.
constexpr float kGlideTime = 0.32f;
constexpr float kOverGlideTime = 0.04f;
// Below this speed (points a second) gliding ends.
constexpr float kRestSpeed = 15;
// Springing back closes this share of the gap a second (exponentially), and snaps within half a point.
constexpr float kSpringRate = 12;
constexpr float kSnap = 0.5f;
// An animated `setContentOffset` takes this long.
constexpr float kAnimatedOffsetTime = 0.15f;

float Clamp(float value, float lo, float hi) { return std::max(lo, std::min(value, hi)); }

}  // namespace

bool ScrollView::init() { return init(Size{}, nullptr); }

bool ScrollView::init(const Size& view, Node* container) {
  // Lists made in code are placed by their bottom-left corner.
  setAnchorPoint({0, 0});
  setTouchEnabled(true);
  setSwallowTouches(false);
  setClippingEnabled(true);
  setContentSize(view);
  setContainer(container ? container : Node::create());
  // A new container starts as large as the view, which makes both ranges 0 to 0; a given one keeps
  // its own size.
  if (!container) container_->setContentSize(view);
  return true;
}

void ScrollView::setContainer(Node* container) {
  if (!container || container == container_) return;
  // Goes to Node directly, because this class's removeChild refuses to remove the container and
  // its addChild would put the new one inside the old.
  if (container_) Node::removeChild(container_, true);
  container_ = container;
  Node::addChild(container_, 0);
}

void ScrollView::setInnerContainerSize(const Size& size) {
  const Size old = getInnerContainerSize();
  container_->setContentSize(size);
  container_->setPositionY(container_->getPositionY() + (old.height - size.height) * container_->getScaleY());
}

Size ScrollView::getInnerContainerSize() const {
  const Size& size = container_->getContentSize();
  return {size.width * container_->getScaleX(), size.height * container_->getScaleY()};
}

// --- Limits

Vec2 ScrollView::minContainerOffset() const {
  const Size view = getViewSize(), content = getInnerContainerSize();
  return {view.width - content.width, view.height - content.height};
}

ScrollView::Range ScrollView::rangeX() const {
  const float lo = minContainerOffset().x;
  // Content 500 wide in a view of 200 gives -300 to 0. Content 100 wide has a minimum of 100,
  // which is cut to 0, so the range is the single point 0.
  return {std::min(lo, 0.0f), 0};
}

ScrollView::Range ScrollView::rangeY() const {
  const float lo = minContainerOffset().y;
  // Unlike rangeX, content smaller than the view is pinned at the minimum: 100 high in a view of
  // 200 gives 100 to 100, which puts its top at 200, the view's top.
  return {lo, std::max(lo, 0.0f)};
}

Vec2 ScrollView::clampOffset(const Vec2& offset) const {
  const Range x = rangeX(), y = rangeY();
  // An axis that does not scroll keeps its value, even one outside the range, so tickGlide sees no
  // gap to close there.
  return {scrollsX() ? Clamp(offset.x, x.lo, x.hi) : offset.x, scrollsY() ? Clamp(offset.y, y.lo, y.hi) : offset.y};
}

// --- Offsets

Vec2 ScrollView::getContentOffset() const { return container_->getPosition(); }

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
  if (animated) return setContentOffsetInDuration(offset, kAnimatedOffsetTime);
  stopScrolling();
  container_->setPosition(offset);
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds, bool attenuated) {
  // Passes animated as false, so the two setters cannot call each other without end; it also keeps
  // auto_time_ above zero for the division in tickAuto.
  if (seconds <= 0) return setContentOffset(offset, false);
  auto_from_ = getContentOffset();
  auto_to_ = offset;
  auto_time_ = seconds;
  auto_elapsed_ = 0;
  auto_attenuated_ = attenuated;
  startMotion(Motion::kAuto);
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
  setContentOffsetInDuration({getContentOffset().x, rangeY().lo}, seconds, attenuated);
}

void ScrollView::scrollToBottom(float seconds, bool attenuated) {
  setContentOffsetInDuration({getContentOffset().x, rangeY().hi}, seconds, attenuated);
}

void ScrollView::scrollToLeft(float seconds, bool attenuated) {
  setContentOffsetInDuration({rangeX().hi, getContentOffset().y}, seconds, attenuated);
}

void ScrollView::scrollToRight(float seconds, bool attenuated) {
  setContentOffsetInDuration({rangeX().lo, getContentOffset().y}, seconds, attenuated);
}

void ScrollView::stopScrolling() {
  motion_ = Motion::kNone;
  velocity_ = {};
  // During a touch the tick must go on, since it advances the samples that give the flick its
  // speed.
  if (!tracking_) unschedule(kTickKey);
}

// --- Children

void ScrollView::addChild(Node* child) { container_->addChild(child); }
void ScrollView::addChild(Node* child, int z) { container_->addChild(child, z); }
void ScrollView::addChild(Node* child, int z, int tag) { container_->addChild(child, z, tag); }
void ScrollView::addChild(Node* child, int z, std::string_view name) { container_->addChild(child, z, name); }

void ScrollView::removeChild(Node* child, bool cleanup) {
  if (child && child->getParent() == container_) return container_->removeChild(child, cleanup);
  if (child == container_) return;  // the container stays; replace it with setContainer
  Node::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { container_->removeAllChildrenWithCleanup(cleanup); }

Node* ScrollView::getChildByTag(int tag) const {
  // The container is null until init has set it. The fallback to Node finds direct children of the
  // view, the container itself among them.
  if (Node* found = container_ ? container_->getChildByTag(tag) : nullptr) return found;
  return Node::getChildByTag(tag);
}

Node* ScrollView::getChildByName(std::string_view name) const {
  if (Node* found = container_ ? container_->getChildByName(name) : nullptr) return found;
  return Node::getChildByName(name);
}

// --- Touches

bool ScrollView::onTouchBegan(Touch* touch) {
  // A descendant that took this touch has already passed it on.
  if (tracking_ && tracking_frame_ == Director::getInstance()->frames() &&
      tracking_start_ == touch->getStartLocation()) {
    // interceptTouchEvent has already begun tracking this touch, in this frame and from this
    // point. Beginning again would drop sender_, and a drag could then no longer cancel the
    // descendant's touch.
    return false;
  }
  if (!Widget::onTouchBegan(touch)) return false;
  beginTracking(touch, nullptr);
  // Set after beginTracking, which clears it.
  own_touch_ = true;
  return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
  Widget::onTouchMoved(touch);
  if (own_touch_) trackMove(touch);
}

void ScrollView::onTouchEnded(Touch* touch) {
  const bool own = own_touch_;
  // The last movement is counted before tracking ends, so it still adds to the flick speed and can
  // itself turn the touch into a drag.
  if (own) trackMove(touch);
  Widget::onTouchEnded(touch);
  if (own) endTracking();
}

void ScrollView::onTouchCancelled(Touch* touch) {
  const bool own = own_touch_;
  Widget::onTouchCancelled(touch);
  if (own) endTracking();
}

void ScrollView::cancelTouch() {
  Widget::cancelTouch();
  // An outer scroll view took over: this one stops dragging but lets its content settle.
  if (tracking_) endTracking();
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
  // While the view follows a touch of its own, events from descendants do not drive the scrolling;
  // they still reach the base class below.
  if (!own_touch_) {
    switch (type) {
      case TouchEventType::kBegan: beginTracking(touch, sender); break;
      case TouchEventType::kMoved: trackMove(touch); break;
      case TouchEventType::kEnded:
        trackMove(touch);
        endTracking();
        break;
      case TouchEventType::kCanceled: endTracking(); break;
    }
  }
  Widget::interceptTouchEvent(type, sender, touch);
}

void ScrollView::beginTracking(Touch* touch, Widget* sender) {
  // A touch stops a moving list.
  motion_ = Motion::kNone;
  velocity_ = {};
  tracking_ = true;
  own_touch_ = false;
  dragging_ = false;
  tracking_frame_ = Director::getInstance()->frames();
  tracking_start_ = touch->getStartLocation();
  sender_.reset(sender);
  // Clears what an earlier drag left, which would otherwise add to this flick's speed.
  std::fill(std::begin(moved_), std::end(moved_), Vec2{});
  sample_ = 0;
  schedule([this](float dt) { tick(dt); }, 0, kTickKey);
}

void ScrollView::trackMove(Touch* touch) {
  if (!tracking_) return;
  const Vec2 delta = touch->getDelta();
  if (!dragging_) {
    // Measured from the start of the touch, so many small moves add up. Only scrolling axes count:
    // in a vertical list a travel of (30, 8) gives 8 and is not yet a drag.
    const Vec2 travel = touch->getLocation() - tracking_start_;
    const float along = std::max(scrollsX() ? std::abs(travel.x) : 0.0f, scrollsY() ? std::abs(travel.y) : 0.0f);
    if (along <= kDragThreshold) return;
    dragging_ = true;
    if (Widget* sender = sender_.get()) sender->cancelTouch();
  }
  // Applies only the latest step, not the whole travel, so the content does not jump by the
  // threshold when a drag starts.
  dragBy(delta);
}

void ScrollView::dragBy(Vec2 delta) {
  if (!scrollsX()) delta.x = 0;
  if (!scrollsY()) delta.y = 0;
  // Records the finger's movement before any damping, so a flick's speed does not depend on the
  // pull past an end.
  moved_[sample_] += delta;
  Vec2 offset = getContentOffset();
  const Range x = rangeX(), y = rangeY();
  const auto pull = [this](float value, float step, Range range) {
    const float next = value + step;
    if (next >= range.lo && next <= range.hi) return next;
    if (!bounce_) return Clamp(next, range.lo, range.hi);
    // Past an end the content follows the finger only part of the way.
    const float edge = next < range.lo ? range.lo : range.hi;
    const float inside = Clamp(value, range.lo, range.hi);
    // Only the part beyond the edge is halved on crossing it: with a range of -300 to 0, a step of
    // 30 from -10 reaches 20 and is drawn back to 10. From there the whole step is halved, so
    // another 10 gives 15.
    return value == inside ? edge + (next - edge) * kPullFactor : value + step * kPullFactor;
  };
  offset.x = pull(offset.x, delta.x, x);
  offset.y = pull(offset.y, delta.y, y);
  container_->setPosition(offset);
}

void ScrollView::endTracking() {
  // Lets a touch be ended twice, as when cancelTouch has already done it, without restarting the
  // motion.
  if (!tracking_) return;
  const bool flicked = dragging_;
  tracking_ = own_touch_ = dragging_ = false;
  sender_.reset();
  Vec2 moved;
  for (const Vec2& step : moved_) moved += step;
  // Averages the samples over the time they span. A finger held still for three ticks before
  // lifting has emptied them all, so the content does not glide on.
  velocity_ = flicked && inertia_ ? moved / (kSpeedSamples * Director::kStep) : Vec2{};
  // Started even at zero speed, because the glide also springs back content left past an end; if
  // there is nothing to do, the first tick stops it.
  startMotion(Motion::kGlide);
}

// --- Motion

void ScrollView::startMotion(Motion motion) {
  motion_ = motion;
  schedule([this](float dt) { tick(dt); }, 0, kTickKey);
}

void ScrollView::tick(float dt) {
  if (tracking_) {
    // Moves to the oldest slot and empties it, so the samples hold just the last few steps; moves
    // between two ticks add up in one slot.
    sample_ = (sample_ + 1) % kSpeedSamples;
    moved_[sample_] = {};
    return;
  }
  const bool moving = motion_ == Motion::kAuto ? tickAuto(dt) : motion_ == Motion::kGlide && tickGlide(dt);
  if (moving) return;
  motion_ = Motion::kNone;
  unschedule(kTickKey);
}

bool ScrollView::tickAuto(float dt) {
  auto_elapsed_ += dt;
  const float t = std::min(1.0f, auto_elapsed_ / auto_time_);
  // Cubic ease-out: halfway through the time, 1 - 0.125 puts the content at 0.875 of the way.
  // Since t is capped at 1, the last step lands on the target.
  const float eased = auto_attenuated_ ? 1 - (1 - t) * (1 - t) * (1 - t) : t;
  container_->setPosition(auto_from_ + (auto_to_ - auto_from_) * eased);
  return t < 1;
}

bool ScrollView::tickGlide(float dt) {
  Vec2 offset = getContentOffset();
  const Vec2 rest = clampOffset(offset);
  bool moving = false;
  const auto axis = [&](float& value, float& speed, float target, Range range) {
    // clampOffset returns a value within the limits unchanged, so an exact comparison is enough
    // here.
    const bool outside = value != target;
    if (speed != 0) {
      speed *= std::exp(-dt / (outside ? kOverGlideTime : kGlideTime));
      if (std::abs(speed) < kRestSpeed) speed = 0;
      value += speed * dt;
      if (!bounce_ && (value < range.lo || value > range.hi)) value = Clamp(value, range.lo, range.hi), speed = 0;
      moving = true;
      // The spring waits until the speed has dropped to zero, so the two never move an axis in the
      // same tick.
      return;
    }
    if (!outside) return;
    // Springs back to the end it was pulled past.
    const float gap = target - value;
    // A gap of 40 with a dt of 0.02 closes by 0.24 of itself, 9.6 points. The cap at 1 keeps a
    // long step from overshooting: a dt of 0.1 would otherwise give 1.2. The snap ends an approach
    // that would only ever get nearer.
    value = std::abs(gap) < kSnap ? target : value + gap * std::min(1.0f, kSpringRate * dt);
    moving = true;
  };
  if (scrollsX()) axis(offset.x, velocity_.x, rest.x, rangeX());
  if (scrollsY()) axis(offset.y, velocity_.y, rest.y, rangeY());
  container_->setPosition(offset);
  return moving;
}

}  // namespace engine
