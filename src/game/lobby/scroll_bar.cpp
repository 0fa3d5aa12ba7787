/*
 * Looks the picture up in the shared frame cache and fails init when none is found, so a created
 * bar has a picture.
 */
#include "game/lobby/scroll_bar.h"

#include "engine/sprite/sprite_frame.h"

namespace game {

bool ScrollBar::init(const char* frame) {
  auto picture = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame ? frame : "");
  if (!picture || !initWithSpriteFrame(std::move(picture))) return false;
  setAnchorPoint({0, 0});
  return true;
}

}  // namespace game
