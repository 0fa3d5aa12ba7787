/*
 * Turns touches into movement of a container layer and hides the cells that leave the view. The
 * touch handlers record the velocity, the touched cell and the drag state; a release then
 * schedules one of two frame loops, a springing one when bouncing is on and a clamped one
 * otherwise. Both loops end their frame in the same helper, which moves the list and decides when
 * to stop. Programmatic scrolls take another path: they place the container at once or run an
 * action on it, without the loops.
 */
#include "game/ui/rscroll_view_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/move_actions.h"
#include "engine/app/director.h"
#include "engine/base/log.h"

namespace game {
namespace {

constexpr const char* kPressKey = "press";
constexpr const char* kBounceKey = "bounce";
constexpr const char* kGlideKey = "glide";
constexpr int kContentZ = 2;
constexpr int kBackgroundZ = 1;
// While the list lies past an end a drag moves it less and flings it slower.
constexpr float kOverDragFactor = 0.4f;
constexpr float kOverVelocityFactor = 5.0f;
constexpr float kVelocityFactor = 10.0f;
// Per frame: the share of the velocity that moves the list, and the share of the distance past an end that pulls
// it back.
constexpr float kStepShare = 0.1f;
constexpr float kSpringShare = 0.2f;

bool Within(float value, float threshold) { return value > -threshold && value < threshold; }

// The signed distance past an end, 0 inside the limits: with limits -600 and 0, position 20 gives
// 20 and -610 gives -10.
float OverScroll(float position, float min, float max) {
  if (position > max) return position - max;
  if (position < min) return position - min;
  return 0;
}

engine::EventDispatcher& Events() { return *engine::Director::getInstance()->getEventDispatcher(); }

}  // namespace

// The members are tested because init() can fail before all of them exist. The screen's tree may
// keep the nodes alive after the controller, so whatever captured this has to be cancelled here.
RScrollViewController::~RScrollViewController() {
  // The node's schedules and listener call back into this controller.
  if (scroll_view_) scroll_view_->unscheduleAllCallbacks();
  if (container_) container_->stopAllActions();
  if (listener_) Events().RemoveEventListener(listener_);
}

bool RScrollViewController::init() {
  scroll_view_ = engine::Layer::create();
  container_ = engine::Layer::create();
  content_ = engine::Layer::create();
  if (!scroll_view_ || !container_ || !content_) return false;
  scroll_view_->addChild(container_);
  container_->addChild(content_, kContentZ);
  setScrollTouchEvent(true);
  adjust_ = kDefaultAdjust;
  return true;
}

void RScrollViewController::destroyController() {
  scroll_view_->unscheduleAllCallbacks();
  container_->stopAllActions();
  setScrollTouchEvent(false);
  loop_running_ = false;
  scroll_view_->removeFromParent();
}

void RScrollViewController::setScrollViewSize(const engine::Size& size) {
  view_size_ = size;
  scroll_view_->setContentSize(size);
  updateLimits();
}

void RScrollViewController::setScrollViewContentSize(const engine::Size& size) {
  content_size_ = size;
  container_->setContentSize(size);
  content_->setContentSize(size);
  updateLimits();
}

// A view 400 high with content 1000 high gives y from -600 to 0; content 300 high gives 0 to 0, so
// the list rests in place. The minimum thus never exceeds the maximum, which the std::clamp calls
// rely on. The container itself is not moved here, even if it now lies outside the limits.
void RScrollViewController::updateLimits() {
  x_max_ = y_max_ = 0;
  x_min_ = std::min(view_size_.width - content_size_.width, x_max_);
  y_min_ = std::min(view_size_.height - content_size_.height, y_max_);
}

void RScrollViewController::setScrollViewBackgroundLayer(engine::Node* layer) {
  if (engine::Node* holder = background_holder_.get()) holder->removeFromParent();
  background_holder_.reset();
  if (!layer) return;
  // The extra node carries the offset, so the caller's layer keeps its own position. A new
  // background gets a new holder, so an offset set for the previous one is lost and has to be set
  // again.
  auto* holder = engine::Node::create();
  holder->addChild(layer);
  container_->addChild(holder, kBackgroundZ);
  background_holder_.reset(holder);
}

void RScrollViewController::setScrollViewBackgroundOffset(const engine::Vec2& offset) {
  if (engine::Node* holder = background_holder_.get()) holder->setPosition(offset);
}

engine::Vec2 RScrollViewController::getScrollViewBackgroundOffset() const {
  const engine::Node* holder = background_holder_.get();
  return holder ? holder->getPosition() : engine::Vec2::kZero;
}

void RScrollViewController::setScrollTouchEvent(bool on) {
  if (!on) {
    if (listener_) Events().RemoveEventListener(listener_);
    listener_.reset();
    return;
  }
  // Turning it on twice keeps the one listener, so a touch is not handled twice.
  if (listener_) return;
  listener_ = engine::EventListenerTouchOneByOne::create();
  listener_->setSwallowTouches(true);
  listener_->onTouchBegan = [this](engine::Touch* touch, engine::Node*) { return onTouchBegan(touch); };
  listener_->onTouchMoved = [this](engine::Touch* touch, engine::Node*) { onTouchMoved(touch); };
  listener_->onTouchEnded = [this](engine::Touch* touch, engine::Node*) { onTouchEnded(touch); };
  // A cancelled touch takes the release path too, so a list dragged past its end still gets the
  // loop that brings it back.
  listener_->onTouchCancelled = [this](engine::Touch* touch, engine::Node*) { onTouchEnded(touch); };
  Events().AddEventListenerWithSceneGraphPriority(listener_, scroll_view_);
}

void RScrollViewController::addScrollViewItem(RScrollViewItem* item) {
  content_->addChild(item);
  items_.emplace_back(item);
}

void RScrollViewController::addScrollViewItemVector(const std::vector<RScrollViewItem*>& items) {
  for (RScrollViewItem* item : items) addScrollViewItem(item);
}

void RScrollViewController::removeScrollViewItem(RScrollViewItem* item) {
  // Looked up first, so that an item which is not in this list is left alone.
  const auto found = std::find(items_.begin(), items_.end(), item);
  if (found == items_.end()) return;
  content_->removeChild(item);
  items_.erase(found);
}

void RScrollViewController::removeAllScrollViewItem() {
  for (const auto& item : items_) content_->removeChild(item);
  items_.clear();
}

void RScrollViewController::itemVisibleAll() {
  for (const auto& item : items_) item->setOutOfRangeOnDisplay(false);
}

// Works in the scroll view's own space. With a view 400 high and the container at y -450, a cell
// at y 500 is drawn at 50 and stays visible; at y 1000 it would be drawn at 550 and is hidden.
void RScrollViewController::refreshItemVisible() {
  const engine::Rect view{{0, 0}, view_size_};
  const engine::Vec2 shift = content_->getPosition() + container_->getPosition();
  for (const auto& item : items_) {
    engine::Rect drawn = item->getContentRect();
    drawn.origin += shift;
    item->setOutOfRangeOnDisplay(!drawn.intersectsRect(view));
  }
}

// An axis that does not scroll keeps its coordinate whatever the caller passes, and the delegate
// gets the position actually set. Nothing is clamped and cell visibility is not updated; callers
// that need either do it themselves.
void RScrollViewController::setContainerPosition(const engine::Vec2& position) {
  engine::Vec2 next = container_->getPosition();
  if (scrollsX()) next.x = position.x;
  if (scrollsY()) next.y = position.y;
  container_->setPosition(next);
  if (delegate_) delegate_->scrollViewDidMove(next);
}

RScrollViewItem* RScrollViewController::findTouchedItem(const engine::Vec2& point) const {
  // The container's position now, so that a list moved by an animated scroll is hit where it is drawn.
  const engine::Vec2 local = point - adjust_ - container_->getPosition();
  // Searched from the last added cell back, so where cells overlap the later one wins. Hidden
  // cells, including those outside the view, take no taps.
  for (auto item = items_.rbegin(); item != items_.rend(); ++item) {
    if (!(*item)->isVisible()) continue;
    engine::Log("item->getPosition().x={} y={}", (*item)->getPositionX(), (*item)->getPositionY());
    if ((*item)->getItemContentRect().containsPoint(local)) return item->get();
  }
  return nullptr;
}

void RScrollViewController::stopLoops() {
  scroll_view_->unschedule(kBounceKey);
  scroll_view_->unschedule(kGlideKey);
  loop_running_ = false;
}

bool RScrollViewController::onTouchBegan(engine::Touch* touch) {
  const engine::Vec2 point = touch->getLocation();
  engine::Rect area = touch_rect_;
  if (area.size == engine::Size{}) area = {scroll_view_->convertToWorldSpace(engine::Vec2::kZero), view_size_};
  // Returning false leaves the touch to other listeners; returning true claims it, and its moves
  // and release then come here.
  if (!area.containsPoint(point)) return false;
  if (delegate_) delegate_->scrollViewTouchBegan(point);
  // A disabled list still claims the touch and reports it to the delegate, but neither presses a
  // cell nor scrolls.
  if (!enabled_) return true;
  velocity_ = engine::Vec2::kZero;
  over_scrolled_ = false;
  dragged_ = false;
  press_fired_ = false;
  touched_.reset();
  if (loop_running_) {
    // A touch that stops a moving list never presses a cell.
    stopLoops();
    return true;
  }
  start_point_ = point;
  touched_.reset(findTouchedItem(point));
  // The delay gives a quick swipe time to become a drag, which cancels the press before the cell
  // hears of it.
  if (touched_) scroll_view_->scheduleOnce([this](float) { pressTouchedItem(); }, kPressDelay, kPressKey);
  return true;
}

void RScrollViewController::pressTouchedItem() {
  // The pointer is weak because the cell may be removed between the touch and this call.
  RScrollViewItem* item = touched_.get();
  if (!item) return;
  press_fired_ = true;
  item->onTouchBeganItem(start_point_);
}

void RScrollViewController::onTouchMoved(engine::Touch* touch) {
  const engine::Vec2 point = touch->getLocation();
  if (delegate_) delegate_->scrollViewTouchMoved(point);
  if (!enabled_) return;
  if (!dragged_) {
    // Small moves on a cell are ignored so that an unsteady finger can still tap. Without a
    // touched cell, as after stopping a moving list, the first move already drags. Once the
    // threshold is passed only the latest delta is applied, so the list does not jump by the
    // distance already covered.
    if (touched_ && point.distance(start_point_) < kDragStart) return;
    scroll_view_->unschedule(kPressKey);
    dragged_ = true;
    // Only a cell that was told of the press is told that a drag has replaced it, and the cleared
    // flag makes that happen once.
    if (press_fired_) {
      press_fired_ = false;
      if (RScrollViewItem* item = touched_.get()) item->onTouchMovedItem(point);
    }
  }
  const engine::Vec2 from = container_->getPosition();
  const engine::Vec2 delta = touch->getDelta();
  // Judged by the position before the move. A delta of 8 inside the limits moves the list 8 and
  // leaves velocity 80, whose first loop step is again 8, so the list carries on at the finger's
  // pace. Past an end the same delta moves it 3.2 and leaves velocity 40.
  auto drag = [](float position, float min, float max, float d, float& velocity) {
    const bool beyond = position < min || position > max;
    velocity = d * (beyond ? kOverVelocityFactor : kVelocityFactor);
    return position + d * (beyond ? kOverDragFactor : 1.0f);
  };
  engine::Vec2 to = from;
  if (scrollsX()) to.x = drag(from.x, x_min_, x_max_, delta.x, velocity_.x);
  if (scrollsY()) to.y = drag(from.y, y_min_, y_max_, delta.y, velocity_.y);
  if (bounces_) {
    const engine::Vec2 over{OverScroll(to.x, x_min_, x_max_), OverScroll(to.y, y_min_, y_max_)};
    over_scrolled_ = over != engine::Vec2::kZero;
    if (over_scrolled_ && delegate_) delegate_->scrollViewOverScrollWhileDragging(over);
  } else {
    to = {std::clamp(to.x, x_min_, x_max_), std::clamp(to.y, y_min_, y_max_)};
  }
  setContainerPosition(to);
  refreshItemVisible();
}

void RScrollViewController::onTouchEnded(engine::Touch* touch) {
  const engine::Vec2 point = touch->getLocation();
  if (delegate_) delegate_->scrollViewTouchEnded(point);
  if (!enabled_) return;
  if (over_scrolled_ && delegate_) delegate_->scrollViewReleasedOverScrolled(container_->getPosition());
  // A release within the press delay cancels the pending press, so a cell can get onTouchEndedItem
  // without onTouchBeganItem before it. After a drag the cell gets no tap.
  if (!dragged_) {
    scroll_view_->unschedule(kPressKey);
    if (RScrollViewItem* item = touched_.get()) item->onTouchEndedItem(point);
  }
  // The loop is scheduled even after a plain tap; with no velocity and the list within its limits,
  // its first frame settles both axes and ends it.
  x_settled_ = y_settled_ = false;
  if (bounces_) {
    scroll_view_->schedule([this](float) { bounceFrame(); }, 0, kBounceKey);
  } else {
    scroll_view_->schedule([this](float) { glideFrame(); }, 0, kGlideKey);
  }
}

// One frame of release with bouncing. The step is taken from the velocity before the velocity
// shrinks: 80 gives a step of 8 and leaves 72. The axes settle separately, and a settled one keeps
// its place while the other goes on.
void RScrollViewController::bounceFrame() {
  const engine::Vec2 from = container_->getPosition();
  const engine::Vec2 step = velocity_ * kStepShare;
  velocity_ -= step;
  engine::Vec2 over;
  auto spring = [](float position, float min, float max, float s, float velocity, bool& settled, float& over_out) {
    float pull = 0;
    if (position > max) pull = (max - position) * kSpringShare;
    if (position < min) pull = (min - position) * kSpringShare;
    // The snap ends a pull that would otherwise shrink without reaching the limit. At rest 20 past
    // a maximum of 0, the list goes to 16, then 12.8, and then the pull of -2.56 is under the
    // threshold and puts it at 0. A negative pull means it lay past the maximum.
    if (Within(velocity, kStopThreshold) && Within(pull, kStopThreshold)) {
      settled = true;
      if (pull < 0) return max;
      if (pull > 0) return min;
      return position + s;
    }
    const float next = position + s + pull;
    over_out = OverScroll(next, min, max);
    return next;
  };
  engine::Vec2 to = from;
  // An axis that does not scroll counts as settled, since the loop ends only when both are.
  if (!scrollsX()) x_settled_ = true;
  if (!scrollsY()) y_settled_ = true;
  if (!x_settled_) to.x = spring(from.x, x_min_, x_max_, step.x, velocity_.x, x_settled_, over.x);
  if (!y_settled_) to.y = spring(from.y, y_min_, y_max_, step.y, velocity_.y, y_settled_, over.y);
  if (over != engine::Vec2::kZero && delegate_) delegate_->scrollViewOverScrollWhileBouncing(over);
  finishLoopFrame(to);
}

// One frame of release without bouncing. Reaching a limit settles the axis there at once, whatever
// velocity is left; otherwise it runs on until the velocity drops below the threshold.
void RScrollViewController::glideFrame() {
  const engine::Vec2 from = container_->getPosition();
  const engine::Vec2 step = velocity_ * kStepShare;
  velocity_ -= step;
  auto glide = [](float position, float min, float max, float s, float velocity, bool& settled) {
    const float next = position + s;
    if (next < min || next > max) {
      settled = true;
      return std::clamp(next, min, max);
    }
    if (Within(velocity, kStopThreshold)) settled = true;
    return next;
  };
  engine::Vec2 to = from;
  if (!scrollsX()) x_settled_ = true;
  if (!scrollsY()) y_settled_ = true;
  if (!x_settled_) to.x = glide(from.x, x_min_, x_max_, step.x, velocity_.x, x_settled_);
  if (!y_settled_) to.y = glide(from.y, y_min_, y_max_, step.y, velocity_.y, y_settled_);
  finishLoopFrame(to);
}

void RScrollViewController::finishLoopFrame(const engine::Vec2& to) {
  // A stop request is used up here: the position computed for this frame is dropped, the list
  // stays where it was, and the delegate gets no end-of-scroll call.
  if (stop_requested_) {
    stop_requested_ = false;
    stopLoops();
    return;
  }
  loop_running_ = true;
  setContainerPosition(to);
  refreshItemVisible();
  if (!x_settled_ || !y_settled_) return;
  // Called before the loops are stopped, so isLoopRunning() is still true inside the callback.
  if (delegate_) delegate_->scrollViewDidEndScrolling(to);
  stopLoops();
}

// The target is not clamped to the limits. Without animation, done runs before this returns; with
// it, done runs when the action finishes, and not at all if the container's actions are stopped
// first.
void RScrollViewController::moveContainer(const engine::Vec2& target, bool animated, bool ease_in_out, Done done) {
  if (!animated) {
    setContainerPosition(target);
    refreshItemVisible();
    if (done) done();
    return;
  }
  // Visibility is not updated while the action runs, so all cells are shown first; otherwise those
  // scrolling into view would stay hidden until the end.
  itemVisibleAll();
  // The action moves the container directly, past setContainerPosition, so the direction lock is
  // repeated here and the delegate hears no scrollViewDidMove.
  engine::Vec2 to = container_->getPosition();
  if (scrollsX()) to.x = target.x;
  if (scrollsY()) to.y = target.y;
  auto* move = engine::MoveTo::create(kScrollSeconds, to);
  engine::ActionInterval* eased = ease_in_out
                                      ? static_cast<engine::ActionInterval*>(engine::EaseCubicInOut::create(move))
                                      : engine::EaseCubicIn::create(move);
  auto* finish = engine::CallFunc::create([this, done = std::move(done)] {
    refreshItemVisible();
    if (done) done();
  });
  container_->runAction(engine::Sequence::create(eased, finish));
}

void RScrollViewController::scrollTo(const engine::Vec2& position, bool animated, Done done) {
  moveContainer(position, animated, true, std::move(done));
}

// The delta counts from where the container is now, which during an animated scroll is a point on
// the way.
void RScrollViewController::scrollBy(const engine::Vec2& delta, bool animated, Done done) {
  moveContainer(container_->getPosition() + delta, animated, true, std::move(done));
}

// The top is the minimum because y grows upward: with content 1000 high in a view of 400, y -600
// brings the content's upper edge to 400, the view's upper edge.
void RScrollViewController::scrollToTop(bool animated, Done done) {
  moveContainer({container_->getPositionX(), y_min_}, animated, false, std::move(done));
}

void RScrollViewController::scrollToBottom(bool animated, Done done) {
  moveContainer({container_->getPositionX(), y_max_}, animated, false, std::move(done));
}

void RScrollViewController::scrollToLeft(bool animated, Done done) {
  moveContainer({x_max_, container_->getPositionY()}, animated, false, std::move(done));
}

// The right end is the minimum: the container moves left to bring the content's right edge to the
// view's.
void RScrollViewController::scrollToRight(bool animated, Done done) {
  moveContainer({x_min_, container_->getPositionY()}, animated, false, std::move(done));
}

}  // namespace game
