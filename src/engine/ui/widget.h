// The base of the touchable interface elements that layouts are made of: buttons, texts, images, check boxes, bars,
// edit boxes, panels and scroll views.
//
// Touch rules:
// - A widget takes a touch only while touch is enabled, it is enabled, it and every ancestor are visible, the point
//   lies in its box (0, 0, width, height) and no clipping ancestor (a clipping panel, a scroll view or a clipping
//   node) cuts the point away. Visible, enabled and bright are separate states: a widget that is not bright is drawn
//   greyed but still takes touches.
// - A widget that takes a touch swallows it (scroll views do not), so one touch presses one button.
// - The touch-event listener hears began, moved, and then ended when the release is inside the box or canceled when
//   it is outside; binding a listener replaces the one before.
// - The ancestors of a touched widget hear the touch too (`interceptTouchEvent`), so that a scroll view can scroll
//   from a drag that starts on one of its buttons; once it scrolls, the button's touch is canceled.
#pragma once

#include <functional>

#include "engine/input/events.h"
#include "engine/scene/node.h"

namespace engine {

enum class TouchEventType { kBegan, kMoved, kEnded, kCanceled };

class Widget : public Node {
 public:
  using TouchListener = std::function<void(Ref* sender, TouchEventType type)>;

  static Widget* create() { return Create<Widget>(); }
  Widget();
  ~Widget() override;

  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touch_enabled_; }
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  virtual void setBright(bool bright);
  bool isBright() const { return bright_; }
  // Whether a touch that this widget takes is kept from the widgets behind it.
  void setSwallowTouches(bool swallow);
  bool isSwallowTouches() const { return swallow_; }
  // Replaces the listener; an empty function removes it.
  void addTouchEventListener(TouchListener listener) { touch_listener_ = std::move(listener); }
  // True between a touch that this widget took and its release, while the finger is inside.
  bool isHighlighted() const { return highlighted_; }

  // Whether the design-space point lies in the box and survives every clipping ancestor.
  bool hitTest(const Vec2& world) const;
  // Whether this widget would take a touch that begins at `world`.
  virtual bool canTakeTouchAt(const Vec2& world) const;
  // Whether this widget clips its children to its box.
  virtual bool isClippingChildren() const { return false; }

  // The touch handlers of this widget's own listener. A subclass that overrides them calls the base.
  virtual bool onTouchBegan(Touch* touch);
  virtual void onTouchMoved(Touch* touch);
  virtual void onTouchEnded(Touch* touch);
  virtual void onTouchCancelled(Touch* touch);
  // Ends the touch in progress as canceled: the listener hears kCanceled and the rest of the touch is ignored.
  virtual void cancelTouch();
  // Hears a touch that `sender`, a descendant, took. The base passes it on to the next widget up.
  virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

  void onEnter() override;
  void cleanup() override;
  void visit(const DrawContext& parent) override;

 protected:
  // Called when the highlight changes (pressed look).
  virtual void onPressStateChanged() {}
  // Called on a release inside, before the listener hears kEnded (check boxes toggle here).
  virtual void onReleasedInside() {}
  // The extra colour and scale that the widget's state gives its drawing.
  virtual Color3B stateTint() const;
  virtual float stateScale() const { return 1; }
  void dispatchTouchEvent(TouchEventType type);
  // The nearest ancestor that is a widget.
  Widget* parentWidget() const;

 private:
  void updateListener();
  void setHighlighted(bool highlighted);

  RefPtr<EventListenerTouchOneByOne> listener_;
  TouchListener touch_listener_;
  bool touch_enabled_ = false;
  bool enabled_ = true;
  bool bright_ = true;
  bool swallow_ = true;
  bool highlighted_ = false;
  bool touching_ = false;
};

// The tint of a widget that is not bright.
inline constexpr Color3B kGreyedTint{128, 128, 128};

}  // namespace engine
