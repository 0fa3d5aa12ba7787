// A scroll view that tells how a touch stands: idle, just begun, or moving, so that a list that snaps to a page or
// acts on a tap can tell a tap from a drag.
#pragma once

#include "engine/ui/scroll_view.h"

namespace game {

class ShopScrollView final : public engine::ScrollView {
 public:
  enum TouchState { kIdle = 0, kBegan = 1, kMoving = 2 };

  static ShopScrollView* create(const engine::Size& view) { return engine::Create<ShopScrollView>(view); }
  using ScrollView::init;
  // The view and its content of that size, showing the content's top.
  virtual bool init(const engine::Size& view);

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;
  int getTouchState() const { return touch_state_; }

 private:
  int touch_state_ = kIdle;
};

}  // namespace game
