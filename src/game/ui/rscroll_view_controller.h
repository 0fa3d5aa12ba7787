// The game's own touch-driven scrolling list. It owns a scroll-view layer (which the screen adds to its tree, under a
// clipping node the size of the view), a container whose position is the scroll offset, and a content layer that
// holds the cells. A drag moves the container; after release the list glides on with a speed that falls to 0.9 of
// itself every frame and springs back by a fifth of the distance per frame when pulled past an end, snapping once
// both speed and pull are below 3 points a frame. A finger resting 0.02 s on a cell presses it, a move of 30 points
// turns the touch into a drag, and a release without a drag taps the cell.
//
// Taps are tested in the content's space found by subtracting the adjust offset (where the list's content origin
// sits on screen while the list is at rest, (65, 460) by default) and the container's current position.
//
// The controller's loops and listener live on the scroll-view node: when the screen that shows the list closes, the
// list stops with it. The owner keeps the controller in a RefPtr and calls destroyController() when it rebuilds the
// list.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/ref.h"
#include "engine/input/events.h"
#include "engine/scene/scene.h"
#include "game/ui/rscroll_view_item.h"

namespace game {

enum RScrollViewControllerDirection {
  SCROLL_DIRECTION_BOTH = 0,
  SCROLL_DIRECTION_VERTICAL = 1,
  SCROLL_DIRECTION_HORIZONTAL = 2,
};

// Hears what the list does; no screen listens yet.
class RScrollViewControllerDelegate {
 public:
  virtual ~RScrollViewControllerDelegate() = default;
  virtual void scrollViewDidMove(const engine::Vec2& /*position*/) {}
  virtual void scrollViewDidEndScrolling(const engine::Vec2& /*position*/) {}
  virtual void scrollViewTouchBegan(const engine::Vec2& /*point*/) {}
  virtual void scrollViewTouchMoved(const engine::Vec2& /*point*/) {}
  virtual void scrollViewTouchEnded(const engine::Vec2& /*point*/) {}
  virtual void scrollViewOverScrollWhileDragging(const engine::Vec2& /*over*/) {}
  virtual void scrollViewOverScrollWhileBouncing(const engine::Vec2& /*over*/) {}
  virtual void scrollViewReleasedOverScrolled(const engine::Vec2& /*over*/) {}
};

class RScrollViewController final : public engine::Ref {
 public:
  using Done = std::function<void()>;
  static constexpr float kStopThreshold = 3.0f;  // points a frame
  static constexpr float kDragStart = 30.0f;     // points from the touch's start
  static constexpr float kPressDelay = 0.02f;    // seconds
  static constexpr float kScrollSeconds = 0.3f;
  static constexpr engine::Vec2 kDefaultAdjust{65, 460};

  static RScrollViewController* create() { return engine::Create<RScrollViewController>(); }
  RScrollViewController() = default;
  ~RScrollViewController() override;
  bool init();
  // Stops the loops and the listener and takes the scroll view out of its parent.
  void destroyController();

  engine::Layer* getScrollView() const { return scroll_view_.get(); }
  engine::Layer* getContainer() const { return container_.get(); }
  engine::Layer* getContent() const { return content_.get(); }
  const std::vector<engine::RefPtr<RScrollViewItem>>& getScrollViewItemVector() const { return items_; }

  void setScrollViewSize(const engine::Size& size);
  const engine::Size& getScrollViewSize() const { return view_size_; }
  void setScrollViewContentSize(const engine::Size& size);
  const engine::Size& getScrollViewContentSize() const { return content_size_; }
  // The screen rectangle in which a touch starts scrolling; a zero rectangle means the scroll view's own.
  void setScrollViewTouchRect(const engine::Rect& rect) { touch_rect_ = rect; }
  void setScrollViewContainerOffset(const engine::Vec2& offset) { setContainerPosition(offset); }
  engine::Vec2 getScrollViewContainerOffset() const { return container_->getPosition(); }
  void setScrollViewContentOffset(const engine::Vec2& offset) { content_->setPosition(offset); }
  engine::Vec2 getScrollViewContentOffset() const { return content_->getPosition(); }
  // The limits of the container's position: the minimum is view minus content (0 when the content is smaller).
  engine::Vec2 getMinContainerOffset() const { return {x_min_, y_min_}; }
  engine::Vec2 getMaxContainerOffset() const { return {x_max_, y_max_}; }
  void setScrollViewBackgroundLayer(engine::Node* layer);
  void setScrollViewBackgroundOffset(const engine::Vec2& offset);
  engine::Vec2 getScrollViewBackgroundOffset() const;

  void setScrollDirection(int direction) { direction_ = direction; }
  void setScrollBounces(bool bounces) { bounces_ = bounces; }
  void setScrollEnabled(bool enabled) { enabled_ = enabled; }
  void setScrollViewControllerDelegate(RScrollViewControllerDelegate* delegate) { delegate_ = delegate; }
  void setAdjustTouchPos(const engine::Vec2& offset) { adjust_ = offset; }
  // Its own swallowing touch listener on the scroll view, on or off.
  void setScrollTouchEvent(bool on);

  void addScrollViewItem(RScrollViewItem* item);
  void addScrollViewItemVector(const std::vector<RScrollViewItem*>& items);
  void removeScrollViewItem(RScrollViewItem* item);
  void removeAllScrollViewItem();

  void stopScrolling() { stop_requested_ = true; }
  bool isScrollViewOverTheTop() const { return container_->getPositionY() < y_min_; }
  bool isScrollViewOverTheBottom() const { return container_->getPositionY() > y_max_; }
  bool isDragging() const { return dragged_; }
  // Whether the list glides or springs back by itself.
  bool isLoopRunning() const { return loop_running_; }
  void itemVisibleAll();
  void refreshItemVisible();

  void scrollTo(const engine::Vec2& position, bool animated, Done done = {});
  void scrollBy(const engine::Vec2& delta, bool animated, Done done = {});
  void scrollToTop(bool animated, Done done = {});
  void scrollToBottom(bool animated, Done done = {});
  void scrollToLeft(bool animated, Done done = {});
  void scrollToRight(bool animated, Done done = {});

  // The touch handlers of the listener.
  bool onTouchBegan(engine::Touch* touch);
  void onTouchMoved(engine::Touch* touch);
  void onTouchEnded(engine::Touch* touch);

 private:
  bool scrollsX() const { return direction_ != SCROLL_DIRECTION_VERTICAL; }
  bool scrollsY() const { return direction_ != SCROLL_DIRECTION_HORIZONTAL; }
  void updateLimits();
  void setContainerPosition(const engine::Vec2& position);
  RScrollViewItem* findTouchedItem(const engine::Vec2& point) const;
  void stopLoops();
  void bounceFrame();
  void glideFrame();
  // Ends a loop frame: stops on request, else moves the list and stops once both axes have settled.
  void finishLoopFrame(const engine::Vec2& to);
  // Moves the container to `target` in the scroll time with `ease`, or at once.
  void moveContainer(const engine::Vec2& target, bool animated, bool ease_in_out, Done done);
  void pressTouchedItem();

  RScrollViewControllerDelegate* delegate_ = nullptr;
  engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
  engine::RefPtr<engine::Layer> scroll_view_;
  engine::RefPtr<engine::Layer> container_;
  engine::RefPtr<engine::Layer> content_;
  engine::Weak<engine::Node> background_holder_;
  std::vector<engine::RefPtr<RScrollViewItem>> items_;

  engine::Size view_size_;
  engine::Size content_size_;
  engine::Rect touch_rect_;
  int direction_ = SCROLL_DIRECTION_BOTH;
  bool loop_running_ = false;
  bool enabled_ = true;
  bool stop_requested_ = false;
  bool bounces_ = true;
  bool x_settled_ = true;
  bool y_settled_ = true;
  bool over_scrolled_ = false;
  float x_max_ = 0, x_min_ = 0, y_max_ = 0, y_min_ = 0;

  engine::Weak<RScrollViewItem> touched_;
  bool press_fired_ = false;
  bool dragged_ = false;
  engine::Vec2 start_point_;
  engine::Vec2 velocity_;
  engine::Vec2 adjust_ = kDefaultAdjust;
};

}  // namespace game
