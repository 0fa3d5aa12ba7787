// The base of the cells of a touch scroll list. A cell is a layer placed by its bottom-left corner in the list's
// content; its item size is the area that takes taps, which may differ from its drawn size.
#pragma once

#include "engine/scene/scene.h"

namespace game {

class RScrollViewItem : public engine::Layer {
 public:
  static RScrollViewItem* create() { return engine::Create<RScrollViewItem>(); }

  // The size that taps are tested against.
  void setItemContentSize(const engine::Size& size) { item_size_ = size; }
  const engine::Size& getItemContentSize() const { return item_size_; }
  // (position, item size): where taps land, in the list's content.
  engine::Rect getItemContentRect() const { return {getPosition(), item_size_}; }
  // (position, content size): what is drawn, for the visibility test.
  engine::Rect getContentRect() const { return {getPosition(), getContentSize()}; }
  engine::Vec2 getCenter() const { return {getContentSize().width / 2, getContentSize().height / 2}; }
  void setOutOfRangeOnDisplay(bool out) { setVisible(!out); }
  // Outlines the drawn area in half-transparent white; a debugging aid.
  void testTouchAreaDraw();

  // A finger rests on the cell (0.02 s after the touch).
  virtual void onTouchBeganItem(const engine::Vec2& /*point*/) {}
  // The finger started a drag after the cell was pressed.
  virtual void onTouchMovedItem(const engine::Vec2& /*point*/) {}
  // A tap: released without a drag.
  virtual void onTouchEndedItem(const engine::Vec2& /*point*/) {}

 private:
  engine::Size item_size_;
};

}  // namespace game
