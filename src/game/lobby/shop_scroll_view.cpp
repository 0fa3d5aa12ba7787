/*
 * Keeps a small touch state beside the normal scrolling of the base view. Each handler sets the
 * state before it passes the touch on, so code that the base handler calls already sees the new
 * state. Ending and cancelling both return to idle.
 */
#include "game/lobby/shop_scroll_view.h"

namespace game {

bool ShopScrollView::init(const engine::Size& view) {
  if (!ScrollView::init(view, nullptr)) return false;
  setInnerContainerSize(view);
  setContentOffset(minContainerOffset(), false);
  return true;
}

bool ShopScrollView::onTouchBegan(engine::Touch* touch) {
  touch_state_ = kBegan;
  return ScrollView::onTouchBegan(touch);
}

void ShopScrollView::onTouchMoved(engine::Touch* touch) {
  touch_state_ = kMoving;
  ScrollView::onTouchMoved(touch);
}

void ShopScrollView::onTouchEnded(engine::Touch* touch) {
  touch_state_ = kIdle;
  ScrollView::onTouchEnded(touch);
}

void ShopScrollView::onTouchCancelled(engine::Touch* touch) {
  touch_state_ = kIdle;
  ScrollView::onTouchCancelled(touch);
}

}  // namespace game
