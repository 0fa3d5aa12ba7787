// A view onto a larger content: an inner container that a drag moves, with inertia after a flick, a bounce past the
// ends, clipping to the view, and animated scrolls to either end.
//
// Geometry: the scroll view's content size is the view; made in code, it is placed by its bottom-left corner. The
// inner container is a node whose content size is the scrolled content and whose position is the scroll offset
// (`getContentOffset`). Children added to the scroll view go into the container, and name and tag look-ups search it
// first. The minimum offset is view minus content on each axis and may be positive (content smaller than the view);
// the maximum is zero. So the top of a vertical list shows at the minimum y, and the right end of a horizontal one at
// the minimum x. A list shorter than its view rests with its top at the view's top; one narrower than its view rests
// at the left.
//
// Touch: the scroll view takes touches on its view and does not swallow them. It also hears the touches that its
// descendants take: a drag of more than `kDragThreshold` points along a scrolling axis starts scrolling and cancels
// the descendant's touch, so a drag that starts on a button scrolls and does not press it. A touch stops a moving
// list. Descendants outside the view are clipped away, for drawing and touches.
//
// Motion runs on a per-step schedule of the scroll view (key "scroll_view"), so it stops with the director's pause.
#pragma once

#include "engine/ui/panel.h"

namespace engine {

class ScrollView : public Panel {
 public:
  enum class Direction { kVertical, kHorizontal, kBoth };
  // Points a touch must travel before it scrolls rather than taps.
  static constexpr float kDragThreshold = 10;

  static ScrollView* create() { return Create<ScrollView>(); }
  static ScrollView* create(const Size& view, Node* container = nullptr) { return Create<ScrollView>(view, container); }

  bool init() override;
  // A view of that size around `container` (a new empty node when null); the content size is the container's.
  bool init(const Size& view, Node* container);

  void setViewSize(const Size& view) { setContentSize(view); }
  Size getViewSize() const { return getContentSize(); }
  Node* getInnerContainer() const { return container_; }
  Node* getContainer() const { return container_; }
  // Replaces the container, keeping its position; the old one is removed with its children.
  void setContainer(Node* container);
  // The content's size; the top edge of the content stays where it was.
  void setInnerContainerSize(const Size& size);
  Size getInnerContainerSize() const;

  void setDirection(Direction direction) { direction_ = direction; }
  Direction getDirection() const { return direction_; }
  // With bounce a drag may pull the content past its ends, and it springs back; without, it stops at them.
  void setBounceEnabled(bool bounce) { bounce_ = bounce; }
  bool isBounceEnabled() const { return bounce_; }
  // With inertia the content glides on after a flick.
  void setInertiaScrollEnabled(bool inertia) { inertia_ = inertia; }
  bool isInertiaScrollEnabled() const { return inertia_; }

  Vec2 minContainerOffset() const;
  Vec2 maxContainerOffset() const { return {0, 0}; }
  // Moves the container there (not clamped), at once or in a short glide.
  void setContentOffset(const Vec2& offset, bool animated = false);
  void setContentOffsetInDuration(const Vec2& offset, float seconds, bool attenuated = true);
  Vec2 getContentOffset() const;
  // Glides to an end in `seconds` (0: at once); attenuated glides slow down towards the end.
  void scrollToTop(float seconds, bool attenuated = true);
  void scrollToBottom(float seconds, bool attenuated = true);
  void scrollToLeft(float seconds, bool attenuated = true);
  void scrollToRight(float seconds, bool attenuated = true);
  void jumpToTop() { scrollToTop(0); }
  void jumpToBottom() { scrollToBottom(0); }
  void jumpToLeft() { scrollToLeft(0); }
  void jumpToRight() { scrollToRight(0); }
  // Stops gliding, bouncing and animated scrolls where the content is.
  void stopScrolling();
  // Whether a finger is dragging the content.
  bool isDragging() const { return dragging_; }
  // Whether the content moves by itself (gliding, bouncing or an animated scroll).
  bool isScrolling() const { return motion_ != Motion::kNone; }

  // --- Children go into the container.
  using Node::addChild;
  void addChild(Node* child, int z, int tag) override;
  void addChild(Node* child, int z, std::string_view name) override;
  void addChild(Node* child, int z) override;
  void addChild(Node* child) override;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  Node* getChildByTag(int tag) const override;
  Node* getChildByName(std::string_view name) const override;

  bool isClippingChildren() const override { return isClippingEnabled(); }
  bool onTouchBegan(Touch* touch) override;
  void onTouchMoved(Touch* touch) override;
  void onTouchEnded(Touch* touch) override;
  void onTouchCancelled(Touch* touch) override;
  void cancelTouch() override;
  void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

 private:
  enum class Motion { kNone, kGlide, kAuto };
  struct Range {
    float lo, hi;
  };
  Range rangeX() const;
  Range rangeY() const;
  bool scrollsX() const { return direction_ != Direction::kVertical; }
  bool scrollsY() const { return direction_ != Direction::kHorizontal; }
  // The offset inside the limits that is nearest to `offset`.
  Vec2 clampOffset(const Vec2& offset) const;

  void beginTracking(Touch* touch, Widget* sender);
  void trackMove(Touch* touch);
  void endTracking();
  void dragBy(Vec2 delta);
  void startMotion(Motion motion);
  void tick(float dt);
  bool tickGlide(float dt);
  bool tickAuto(float dt);

  Node* container_ = nullptr;
  Direction direction_ = Direction::kVertical;
  bool bounce_ = true;
  bool inertia_ = true;

  bool tracking_ = false;
  bool own_touch_ = false;
  bool dragging_ = false;
  uint64_t tracking_frame_ = 0;
  Vec2 tracking_start_;
  Weak<Widget> sender_;
  // Movement per step over the last few steps of a drag, for the speed of a flick.
  static constexpr int kSpeedSamples = 3;
  Vec2 moved_[kSpeedSamples];
  int sample_ = 0;

  Motion motion_ = Motion::kNone;
  Vec2 velocity_;  // points a second
  Vec2 auto_from_, auto_to_;
  float auto_time_ = 0, auto_elapsed_ = 0;
  bool auto_attenuated_ = true;
};

}  // namespace engine
