// The thumb picture of a scroll list, anchored at its bottom-left corner, that a scroll view may tell of its moves; it
// does nothing with them. No screen of this build uses it.
#pragma once

#include "engine/sprite/sprite.h"
#include "engine/ui/scroll_view.h"

namespace game {

class ScrollBar final : public engine::Sprite {
 public:
  // A frame of the sprite-frame cache; null when the cache has no such frame.
  static ScrollBar* create(const char* frame) { return engine::Create<ScrollBar>(frame); }
  using Sprite::init;
  virtual bool init(const char* frame);

  virtual void scrollViewDidScroll(engine::ScrollView* /*view*/) {}
  virtual void scrollViewDidZoom(engine::ScrollView* /*view*/) {}
};

}  // namespace game
